#include "../common/coloured_tasks.h"
#include "../common/test_window.h"
#include "ui/options_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

// What a screen reader or a switch device does with the window: it acts
// through the accessibility interface, not with clicks, and it names what it
// finds by the names the widgets give.
class TestAssistiveActions : public QObject {
    Q_OBJECT
  private slots:
    void toggling_a_filter_filters_data();
    void toggling_a_filter_filters();
    void toggling_the_active_filter_off_keeps_it();
    void toggling_search_text_searches_the_text();
    void everything_named_has_a_real_name();
};

namespace {

const QDate today = coloured_tasks_today;
const QStringList& tasks = coloured_tasks;
const QStringList notes = {"~^~^~^~garden", "roses", "~^~^~^~kitchen", "blue tiles"};

// The accessibility action "Toggle", as AT-SPI's DoAction delivers it.
void toggle(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface && iface->actionInterface());
    const QString toggle_action = QAccessibleActionInterface::toggleAction();
    QVERIFY2(iface->actionInterface()->actionNames().contains(toggle_action),
             qPrintable(iface->actionInterface()->actionNames().join(", ")));
    iface->actionInterface()->doAction(toggle_action);
    QCoreApplication::processEvents();
}

template <typename W> W* named(QWidget* window, const char* name) {
    auto* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no widget named %s", name);
    return w;
}

bool needs_a_name(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ColumnHeader:
    case QAccessible::Grip:
    case QAccessible::Separator:
    case QAccessible::Splitter:
    case QAccessible::EditableText:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Accessible objects whose name is missing, blank or padded with spaces.
void unnamed(QAccessibleInterface* iface, const QString& path, QStringList& faults, int depth = 0) {
    if (!iface || depth > 12)
        return;
    const QString name = iface->text(QAccessible::Name);
    const bool shown = !iface->state().invisible;
    if (shown && (needs_a_name(iface->role()) || !name.isEmpty()) &&
        (name.trimmed().isEmpty() || name != name.trimmed()))
        faults << QStringLiteral("%1 (role %2): \"%3\"")
                      .arg(path)
                      .arg(int(iface->role()), 0, 16)
                      .arg(name);
    // The list's cells are its rows' texts; their headers are what matters.
    if (iface->role() == QAccessible::Table) {
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface* child = iface->child(i);
                child && child->role() == QAccessible::ColumnHeader)
                unnamed(child, path + "/header", faults, depth + 1);
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        QString step = child && child->object() ? child->object()->objectName() : QString();
        unnamed(child, path + "/" + (step.isEmpty() ? QString::number(i) : step), faults,
                depth + 1);
    }
}

} // namespace

void TestAssistiveActions::toggling_a_filter_filters_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows");
    QTest::addRow("white") << "white_filter_button" << QStringList{"water plants"};
    QTest::addRow("yellow") << "yellow_filter_button" << QStringList{"tax return"};
    QTest::addRow("red") << "red_filter_button" << QStringList{"pay rent"};
    QTest::addRow("green") << "green_filter_button" << QStringList{"book flights"};
}

void TestAssistiveActions::toggling_a_filter_filters() {
    QFETCH(QString, button);
    QFETCH(QStringList, rows);
    TestWindow win(notes, tasks, Mode::Tasks, today);
    QCOMPARE(win.row_keys().size(), 4);
    auto* filter = win.w->findChild<QToolButton*>(button);
    QVERIFY(filter);
    toggle(filter);
    QVERIFY(filter->isChecked());
    QCOMPARE(win.row_keys(), rows);
    // Back to every colour the same way; the one before lets go.
    auto* all = named<QToolButton>(win.w.get(), "all_filter_button");
    toggle(all);
    QVERIFY(all->isChecked());
    QVERIFY(!filter->isChecked());
    QCOMPARE(win.row_keys().size(), 4);
}

// The filters are one choice: the active one cannot be switched off, as a
// click on it changes nothing.
void TestAssistiveActions::toggling_the_active_filter_off_keeps_it() {
    TestWindow win(notes, tasks, Mode::Tasks, today);
    auto* red = named<QToolButton>(win.w.get(), "red_filter_button");
    toggle(red);
    QCOMPARE(win.row_keys(), QStringList{"pay rent"});
    toggle(red);
    QVERIFY(red->isChecked());
    QCOMPARE(win.row_keys(), QStringList{"pay rent"});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(red);
    QVERIFY(iface->state().checked);
    // What the README tells screen reader users they will meet.
    QCOMPARE(iface->role(), QAccessible::CheckBox);
}

void TestAssistiveActions::toggling_search_text_searches_the_text() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    auto* search = named<QLineEdit>(win.w.get(), "search_edit");
    auto* body_search = named<QCheckBox>(win.w.get(), "body_search_box");
    QVERIFY(search && body_search);
    search->setText("tiles");
    QVERIFY(!win.row_keys().contains("kitchen"));
    toggle(body_search);
    QVERIFY(body_search->isChecked());
    QVERIFY2(win.row_keys().contains("kitchen"), qPrintable(win.row_keys().join(", ")));
    toggle(body_search);
    QVERIFY(!body_search->isChecked());
    QVERIFY2(!win.row_keys().contains("kitchen"), qPrintable(win.row_keys().join(", ")));
}

// Every control, column header, splitter handle and picture in the window and
// in the Options dialog has a name a screen reader can read out.
void TestAssistiveActions::everything_named_has_a_real_name() {
    TestWindow win(notes, tasks, Mode::Tasks, today);
    win.w->resize(700, 500); // small enough for the tool bar's extension button
    QCoreApplication::processEvents();
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    QStringList faults;
    unnamed(QAccessible::queryAccessibleInterface(win.w.get()), "MainWindow", faults);
    unnamed(QAccessible::queryAccessibleInterface(options), "OptionsDialog", faults);
    options->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestAssistiveActions)
#include "tst_assistive_actions.moc"
