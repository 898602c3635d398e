#include "../common/test_window.h"
#include "ui/task_panel.h"
#include "ui/translations.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolBar>

// The window on a small screen and in every shipped language: every control
// reachable, nothing cut by its panel, nothing lying over something else.
class TestWindowFit : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void everything_fits_data();
    void everything_fits();
    void keywords_column_after_narrowing_data();
    void keywords_column_after_narrowing();
};

namespace {

const QStringList tasks = {
    "~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,",
    "~^~^~^~pay rent~-~-~-~20200306,,,10,2,1,1,0,2,1,,,,,,",
};

// Our own controls; Qt's parts of a control (a spin box's line edit, scroll
// bars, viewports) are the control's business.
bool ours(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_") &&
           !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
}

bool inside_scroll_area(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// A caption wider than its control is cut off on screen.
bool caption_fits(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w))
        return w->sizeHint().width() <= w->width();
    return true;
}

QString where(const QWidget* w) {
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Problems with the window as it is on show: a control outside the window
// or its panel (other than in a scroll area, where scrolling reaches it), a
// caption cut off, two controls on top of each other.
QStringList layout_faults(QWidget* window) {
    QStringList faults;
    const QRect window_rect = window->rect();
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && ours(w))
            shown << w;
    for (QWidget* w : shown) {
        const QRect in_window(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside_scroll_area(w)) {
            if (!window_rect.contains(in_window))
                faults << where(w) + " leaves the window";
            QWidget* parent = w->parentWidget();
            if (parent && parent != window && !parent->rect().contains(w->geometry()))
                faults << where(w) + " is cut by " + parent->objectName();
        }
        if (!caption_fits(w))
            faults << where(w) + " has its caption cut";
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->parentWidget() == shown[j]->parentWidget() &&
                shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << where(shown[i]) + " overlaps " + where(shown[j]);
    return faults;
}

// Captions of the list's columns that are cut (elided) or scrolled out of
// the list's sight.
QStringList cut_column_captions(const QTableView* list) {
    QStringList faults;
    const QHeaderView* header = list->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
        if (caption.isEmpty())
            continue;
        const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
        const int width = header->sectionSize(column);
        const int right = header->sectionViewportPosition(column) + width;
        if (width < needed)
            faults << QStringLiteral("\"%1\" is %2 wide, needs %3")
                          .arg(caption)
                          .arg(width)
                          .arg(needed);
        if (right > list->viewport()->width())
            faults << QStringLiteral("\"%1\" ends at %2, outside the list's %3")
                          .arg(caption)
                          .arg(right)
                          .arg(list->viewport()->width());
    }
    // The grid ends at the list's edge: no scroll bar for an empty column.
    if (header->length() > list->viewport()->width())
        faults << QStringLiteral("the columns take %1 of the list's %2")
                      .arg(header->length())
                      .arg(list->viewport()->width());
    return faults;
}

} // namespace

void TestWindowFit::everything_fits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    // A 800x600 screen less a 32 px panel and the window's title bar.
    for (const char* locale : {"en_US", "de_DE", "ru_RU"}) {
        QTest::addRow("%s 800x600", locale) << QString::fromLatin1(locale) << QSize(800, 538);
        QTest::addRow("%s 1024x768", locale) << QString::fromLatin1(locale) << QSize(1024, 706);
    }
}

void TestWindowFit::everything_fits() {
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    QLocale::setDefault(QLocale(locale));
    const Translations translations;
    TestWindow win({"~^~^~^~garden", "roses"}, tasks, Mode::Tasks, QDate(2020, 3, 5));
    MainWindow& f = *win.w;
    f.resize(size);
    QTest::qWait(50);
    QCoreApplication::processEvents();

    const QString shots = QDir::temp().filePath(QStringLiteral("halvedon_window_fit"));
    QDir().mkpath(shots);
    const QString shot =
        QStringLiteral("%1/%2_%3x%4.png").arg(shots, locale).arg(size.width()).arg(size.height());
    QVERIFY(f.grab().save(shot));
    qInfo("screenshot: %s", qPrintable(shot));

    const QStringList faults = layout_faults(&f);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // The list's captions read whole, and the editor keeps room to write in.
    const QStringList cut = cut_column_captions(widget<QTableView>(f, "result_list"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    const int editor_width = widget<QWidget>(f, "body_edit")->width();
    QVERIFY2(editor_width >= 300, qPrintable(QString::number(editor_width)));

    // The filters are on the tool bar itself, not behind its extension button.
    auto* tool_bar = f.findChild<QToolBar*>(QStringLiteral("tool_bar"));
    QVERIFY(tool_bar);
    auto* more = tool_bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(!more || !more->isVisible());
    for (const char* name : {"white_filter_button", "yellow_filter_button", "red_filter_button",
                             "green_filter_button", "all_filter_button", "mode_button"}) {
        auto* button = f.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isVisible(), name);
        QVERIFY2(f.rect().contains(QRect(button->mapTo(&f, QPoint(0, 0)), button->size())), name);
    }

    // The last of the task options can be brought on show.
    auto* done = f.findChild<QCheckBox*>(QStringLiteral("done_box"));
    QVERIFY(done);
    if (auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("task_panel_scroll")))
        scroll->ensureWidgetVisible(done);
    QCoreApplication::processEvents();
    const QRect done_in_window(done->mapTo(&f, QPoint(0, 0)), done->size());
    QVERIFY2(f.rect().contains(done_in_window), qPrintable(where(done)));
    QWidget* panel = f.findChild<QWidget*>(QStringLiteral("task_panel"));
    QVERIFY(QRect(panel->mapTo(&f, QPoint(0, 0)), panel->size()).contains(done_in_window));
}

void TestWindowFit::keywords_column_after_narrowing_data() {
    QTest::addColumn<bool>("closed_while_small");
    QTest::addRow("window grows again") << false;
    QTest::addRow("window closed while small") << true;
}

// The keywords column narrows with the window and takes its chosen width
// again when the window grows; a close while the window is small keeps the
// width chosen, not the narrowed one.
void TestWindowFit::keywords_column_after_narrowing() {
    QFETCH(bool, closed_while_small);
    TestWindow win({"~^~^~^~garden", "roses"}, tasks, Mode::Tasks, QDate(2020, 3, 5));
    MainWindow& f = *win.w;
    auto* list = widget<QTableView>(f, "result_list");
    QCoreApplication::processEvents();
    const int chosen = list->columnWidth(1);
    const QSize wide = f.size();
    f.resize(800, 538);
    QCoreApplication::processEvents();
    QVERIFY2(list->columnWidth(1) < chosen, qPrintable(QString::number(list->columnWidth(1))));
    if (closed_while_small) {
        QVERIFY(f.close());
        QCOMPARE(win.stored("Position", "KeysW"), QString::number(chosen));
        return;
    }
    f.resize(wide);
    QCoreApplication::processEvents();
    QCOMPARE(list->columnWidth(1), chosen);
}

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
