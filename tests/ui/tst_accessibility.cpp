/*
 * Checks the window's accessible names, states, status texts and palette colours against a fixed
 * date and fixed lists of notes and tasks. Each test builds its own TestWindow, finds widgets by
 * object name, and compares what QAccessible reports with what the model or widget itself holds.
 * Tests with a _data partner run once per row of it. The theme tests change the palette of the
 * whole application, which is state shared between tests, so cleanup() resets it after each run.
 */
#include "../common/coloured_tasks.h"
#include "../common/test_window.h"
#include "search/result_list_model.h"
#include "ui/about_box.h"
#include "ui/options_dialog.h"
#include "widget_by_name.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

// What assistive technology and people who do not see colours get from the
// window, and the editor under a dark theme.
class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void task_rows_say_their_status_data();
    void task_rows_say_their_status();
    void notes_rows_have_no_status();
    void late_tasks_say_how_late_data();
    void late_tasks_say_how_late();
    void active_filter_is_checked_not_disabled();
    void reachable_controls_have_names_of_their_own();
    void default_editor_colours_follow_the_theme();
    void chosen_editor_background_is_kept();
    void search_field_has_placeholder();
    void options_samples_look_like_the_editor_data();
    void options_samples_look_like_the_editor();
};

namespace {

const QDate today = coloured_tasks_today;
const QStringList& tasks = coloured_tasks;
// One record: the line with the ~^~^~^~ mark holds the keywords, and the next line is its text.
// The list shows the keywords without the mark.
const QStringList notes = {"~^~^~^~garden ideas", "roses"};

// Gives null when the view has no accessible object or no table interface, so callers check the
// result before reading texts from it.
QAccessibleInterface* cell(QTableView* list, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    return table && table->tableInterface() ? table->tableInterface()->cellAt(row, column)
                                            : nullptr;
}

// Starts from the application's palette and replaces only the roles listed, so every other role
// keeps its current colour. The theme tests compare against the same two literals, 0x202024 and
// 0xE8E8E8; change them together.
QPalette dark_palette() {
    QPalette p = QApplication::palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, QColor(0x20, 0x20, 0x24));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(0xE8, 0xE8, 0xE8));
    return p;
}

// Names of the widgets a person can reach (by keyboard or pointer) in
// `window`, as a screen reader reads them; a spin box's own line edit is
// the spin box.
QStringList reachable_names(QWidget* window) {
    QStringList names;
    // The search is recursive and also returns widgets inside dialogs that are children of this
    // window. The window() test below drops those, so a dialog's controls are counted with the
    // dialog alone.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would show if the window did, so the answer does
        // not depend on the window being on screen.
        if (w->window() != window || !w->isVisibleTo(window) || w->focusPolicy() == Qt::NoFocus ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // A widget without an accessible object adds an empty name instead of being passed over,
        // and duplicates() then reports it.
        names << (iface ? iface->text(QAccessible::Name) : QString());
    }
    return names;
}

// The names given to widgets that are not plain text labels.
QStringList given_names(QWidget* window) {
    // Unlike reachable_names(), this looks at neither focus nor visibility, so a repeated name on
    // a hidden or unfocusable widget is found too.
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && !w->accessibleName().isEmpty() && !qobject_cast<QLabel*>(w))
            names << w->accessibleName();
    return names;
}

// Returns what is wrong with a list of names: a repeated name once, and an entry for each empty
// one. For {"A", "A", "A", ""} the second A is reported, the third only goes into the set again,
// and the result is {"A", "<no name>"}. An empty result means that all names are present and
// distinct.
QStringList duplicates(const QStringList& names) {
    QStringList twice;
    QSet<QString> seen;
    for (const QString& n : names)
        if (n.isEmpty() || (seen.contains(n) && !twice.contains(n)))
            twice << (n.isEmpty() ? QStringLiteral("<no name>") : n);
        else
            seen.insert(n);
    return twice;
}

} // namespace

// QTest calls this after each test function and each data row, also when one fails, so a dark
// palette set by one test cannot reach the next.
void TestAccessibility::cleanup() {
    QApplication::setPalette(QPalette());
}

void TestAccessibility::task_rows_say_their_status_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("words");
    QTest::addRow("white") << "water plants"
                           << "White task: no warning date reached yet";
    QTest::addRow("yellow") << "tax return"
                            << "Yellow task: time to begin work";
    QTest::addRow("red") << "pay rent"
                         << "Red task: needs attention";
    QTest::addRow("green") << "book flights"
                           << "Green task: completed";
}

// The status in words on every cell of the row: the screen reader's
// description, and a tool tip under the pointer.
void TestAccessibility::task_rows_say_their_status() {
    QFETCH(QString, keys);
    QFETCH(QString, words);
    TestWindow win(notes, tasks, Mode::Tasks, today);
    const QList<int> rows = win.rows_of(keys);
    // Exactly one match is required here, which also makes rows[0] valid below.
    QCOMPARE(rows.size(), 1);
    for (int column : {int(ResultListModel::ColumnKeywords), int(ResultListModel::ColumnSecond)}) {
        QAccessibleInterface* c = cell(widget<QTableView>(*win.w, "result_list"), rows[0], column);
        QVERIFY(c);
        QCOMPARE(c->text(QAccessible::Description), words);
        // The model supplies the tool tip, so it is read there, without a mouse event.
        QCOMPARE(win.w->result_model()->index(rows[0], column).data(Qt::ToolTipRole).toString(),
                 words);
    }
    // The name stays the bare keywords; the status belongs in the description and must not be
    // mixed into it.
    QCOMPARE(
        cell(widget<QTableView>(*win.w, "result_list"), rows[0], ResultListModel::ColumnKeywords)
            ->text(QAccessible::Name),
        keys);
}

void TestAccessibility::notes_rows_have_no_status() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    QAccessibleInterface* c =
        cell(widget<QTableView>(*win.w, "result_list"), 0, ResultListModel::ColumnKeywords);
    QVERIFY(c);
    QCOMPARE(c->text(QAccessible::Name), QStringLiteral("garden ideas"));
    QVERIFY(c->text(QAccessible::Description).isEmpty());
    // An invalid value means no tool tip at all; an empty string would be valid and fail here.
    QVERIFY(!win.w->result_model()->index(0, 1).data(Qt::ToolTipRole).isValid());
}

void TestAccessibility::late_tasks_say_how_late_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("words");
    QTest::addRow("three days late") << "call plumber"
                                     << "\u22123"
                                     << "Red task: needs attention. 3 days overdue";
    QTest::addRow("one day late") << "renew passport"
                                  << "\u22121"
                                  << "Red task: needs attention. 1 day overdue";
    QTest::addRow("due today") << "feed cat"
                               << "0"
                               << "Red task: needs attention";
    // A completed task shows a word in place of the number and gets no overdue text, although its
    // date has passed.
    QTest::addRow("done, date past") << "book flights"
                                     << "completed"
                                     << "Green task: completed";
}

// The file keeps 0 days left for a late task; the list says how late it is,
// and the rating order stays that of the stored figure.
void TestAccessibility::late_tasks_say_how_late() {
    QFETCH(QString, keys);
    QFETCH(QString, column);
    QFETCH(QString, words);
    // The dates are read against 5 March 2020, the day "feed cat" is due. "call plumber" on
    // 20200302 is 3 days late and "renew passport" on 20200304 is 1 day late, yet both hold 0 days
    // left. "water plants" on 20200401 is 27 days ahead and holds 27.
    const QStringList late = {
        "~^~^~^~water plants~-~-~-~20200401,,,0,0,0,0,0,0,27,,,,,,",
        "~^~^~^~call plumber~-~-~-~20200302,,,0,0,1,1,0,2,0,,,,,,",
        "~^~^~^~feed cat~-~-~-~20200305,,,0,0,1,1,0,2,0,,,,,,",
        "~^~^~^~renew passport~-~-~-~20200304,,,0,0,1,1,0,2,0,,,,,,",
        "~^~^~^~book flights~-~-~-~20200303,,,10,2,1,1,1,3,0,,,,,,",
    };
    TestWindow win(notes, late, Mode::Tasks, today);
    // Late or due today, all rate as 0 days left: equal ratings in descending
    // collation order, then the days left, completed last.
    QCOMPARE(win.row_keys(), QStringList({"renew passport", "feed cat", "call plumber",
                                          "water plants", "book flights"}));
    // The record still ends in the stored 0, so the negative figure exists in the display only.
    QVERIFY(win.tasks().contains("call plumber~-~-~-~20200302,,,0,0,1,1,0,2,0,"));
    // With no match, value() gives -1 and the next check fails cleanly, where rows[0] would read
    // past an empty list.
    const int row = win.rows_of(keys).value(0, -1);
    QVERIFY(row >= 0);
    const QModelIndex days = win.w->result_model()->index(row, ResultListModel::ColumnSecond);
    QCOMPARE(days.data(Qt::DisplayRole).toString(), column);
    QCOMPARE(days.data(Qt::ToolTipRole).toString(), words);
    QCOMPARE(cell(widget<QTableView>(*win.w, "result_list"), row, ResultListModel::ColumnKeywords)
                 ->text(QAccessible::Description),
             words);
}

void TestAccessibility::active_filter_is_checked_not_disabled() {
    TestWindow win(notes, tasks, Mode::Tasks, today);
    MainWindow& f = *win.w;
    // Exactly one button may be checked, and `active` is its place in the names below: 2 is red, 4
    // is all. The widget and its accessible state are tested separately because a screen reader
    // sees only the second.
    auto check = [&](int active) {
        for (int filter = 0; filter <= 4; ++filter) {
            static const char* const names[] = {"white_filter_button", "yellow_filter_button",
                                                "red_filter_button", "green_filter_button",
                                                "all_filter_button"};
            QToolButton* b = widget<QToolButton>(f, names[filter]);
            QVERIFY(b->isEnabled());
            QVERIFY(b->isCheckable());
            QCOMPARE(b->isChecked(), filter == active);
            const QAccessible::State state = QAccessible::queryAccessibleInterface(b)->state();
            QVERIFY(!state.disabled);
            QVERIFY(state.checkable);
            QCOMPARE(bool(state.checked), filter == active);
        }
    };
    check(4);
    widget<QToolButton>(f, "red_filter_button")->click();
    QCOMPARE(win.session().color_filter, ColourFilter::Red);
    QCOMPARE(win.row_keys(), QStringList{"pay rent"});
    check(2);
    // The active one pressed again stays pressed and changes nothing.
    widget<QTextEdit>(f, "body_edit")->setPlainText("edited");
    // The unsaved edit above gives this press something to disturb: if it counted as a change of
    // filter, the save question would appear, as it does for the "all" button below.
    widget<QToolButton>(f, "red_filter_button")->click();
    check(2);
    QVERIFY(win.dialogs.shown.isEmpty());
    QVERIFY(win.modified());
    widget<QToolButton>(f, "all_filter_button")->click();
    QCOMPARE(win.dialogs.shown.size(), 1); // the save question of a real change of filter
    check(4);
}

void TestAccessibility::reachable_controls_have_names_of_their_own() {
    TestWindow win(notes, tasks, Mode::Tasks, today);
    OptionsDialog* options = win.w->options_dialog();
    AboutBox* about = win.w->about_box();
    options->show();
    about->show();
    // Names must differ within one window only; the same name may occur in two of them.
    for (QWidget* window : {static_cast<QWidget*>(win.w.get()), static_cast<QWidget*>(options),
                            static_cast<QWidget*>(about)}) {
        const QStringList reachable = reachable_names(window);
        // Without this, a search that found no controls would pass the duplicate checks below with
        // nothing compared.
        QVERIFY(!reachable.isEmpty());
        QVERIFY2(duplicates(reachable).isEmpty(),
                 qPrintable(window->objectName() + ": " + duplicates(reachable).join(", ")));
        QVERIFY2(
            duplicates(given_names(window)).isEmpty(),
            qPrintable(window->objectName() + ": " + duplicates(given_names(window)).join(", ")));
    }
    options->hide();
    about->hide();
}

// No colours in the settings: the editor is the theme's, and stays so when
// the theme changes; the settings keep their default words.
void TestAccessibility::default_editor_colours_follow_the_theme() {
    // Set before the window is built, so the editor starts out under the dark theme; the second
    // setPalette() below tests a change while it is open.
    QApplication::setPalette(dark_palette());
    TestWindow win(notes, tasks, Mode::Notes, today);
    QTextEdit* editor = widget<QTextEdit>(*win.w, "body_edit");
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x24));
    QCOMPARE(editor->palette().color(QPalette::Text), QColor(0xE8, 0xE8, 0xE8));
    QApplication::setPalette(QPalette(Qt::white));
    QApplication::processEvents(); // the change reaches widgets as a posted event
    QCOMPARE(editor->palette().color(QPalette::Base), QPalette(Qt::white).color(QPalette::Base));
    QVERIFY(win.w->close());
    // 16777215 is 0xFFFFFF, white, and 0 is black. The dark theme's 0x202024 and 0xE8E8E8 must not
    // be saved as if the user had chosen them.
    QCOMPARE(win.stored("Editor", "BGColor"), QStringLiteral("16777215"));
    QCOMPARE(win.stored("Editor", "Color"), QStringLiteral("0"));
}

// A background the user chose stays under a dark theme, with text readable on it.
void TestAccessibility::chosen_editor_background_is_kept() {
    QApplication::setPalette(dark_palette());
    TestWindow win(notes, tasks, Mode::Notes, today);
    write_bytes(win.ini(), "[Editor]\r\nBGColor=12648447\r\n"); // 0xC0FFFF: pale yellow
    // The old window has to go first: in a plain assignment the new one would be built on the same
    // folder while the old one was still alive.
    win.w.reset();
    win.w = start_form(win.dir.path(), win.dialogs, today, QSize(1280, 1024));
    QTextEdit* editor = widget<QTextEdit>(*win.w, "body_edit");
    // The setting keeps red in the lowest byte. 0xC0FFFF therefore reads as red FF, green FF, blue
    // C0, the reverse of the order QColor takes.
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    // The dark theme's own text colour, 0xE8E8E8, would hardly show on pale yellow, so black is
    // expected even though the settings name no text colour.
    QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestAccessibility::search_field_has_placeholder() {
    TestWindow win(notes, tasks, Mode::Notes, today);
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->placeholderText(),
             QStringLiteral("Type keywords…"));
}

void TestAccessibility::options_samples_look_like_the_editor_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addRow("default colours") << QByteArray();
    QTest::addRow("chosen background") << QByteArray("[Editor]\r\nBGColor=12648447\r\n");
    // With red in the lowest byte, 255 is pure red text; the background is left unset.
    QTest::addRow("chosen text colour") << QByteArray("[Editor]\r\nColor=255\r\n");
}

// The Options samples show the body editor's colours and a readable search
// sample, under a dark theme too.
void TestAccessibility::options_samples_look_like_the_editor() {
    QFETCH(QByteArray, ini);
    QApplication::setPalette(dark_palette());
    TestWindow win(notes, tasks, Mode::Notes, today);
    // The row without settings keeps the first window. The others need a restart, so that the new
    // window starts with the settings just written.
    if (!ini.isEmpty()) {
        write_bytes(win.ini(), ini);
        win.w.reset();
        win.w = start_form(win.dir.path(), win.dialogs, today, QSize(1280, 1024));
    }
    // Expected colours come from the live editor, not from literals, so the same checks serve all
    // the rows.
    const QPalette editor = widget<QTextEdit>(*win.w, "body_edit")->palette();
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    for (QLabel* sample :
         {widget<QLabel>(*options, "LabelFontArt"), widget<QLabel>(*options, "LabelColor")})
        QCOMPARE(sample->palette().color(QPalette::Window), editor.color(QPalette::Base));
    QCOMPARE(widget<QLabel>(*options, "LabelFontArt")->palette().color(QPalette::WindowText),
             editor.color(QPalette::Text));
    // The search sample is measured against the result list, not the editor: colours chosen for
    // the editor must not show up in it.
    const QPalette search = widget<QLabel>(*options, "LabelFontSearch")->palette();
    QCOMPARE(search.color(QPalette::WindowText),
             widget<QTableView>(*win.w, "result_list")->palette().color(QPalette::Text));
    QCOMPARE(search.color(QPalette::Window),
             widget<QTableView>(*win.w, "result_list")->palette().color(QPalette::Base));
    options->hide();
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
