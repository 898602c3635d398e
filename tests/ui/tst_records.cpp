/*
 * Checks adding, saving and deleting notes and tasks, and the date controls of the task panel, by
 * working the window's own widgets. A test builds a Window from lines of notes and tasks, opens a
 * record, fills in the fields and clicks a button; it then compares the stored file, the session,
 * the dialogs shown and the panel. An answer to a question has to be set before the click that
 * raises it. Dates and days left are all worked out from the fixed `today`, so changing it means
 * recomputing the expected option lines.
 */
#include "../common/test_window.h"
#include "search/rating.h"
#include "ui/task_panel.h"
#include "widget_by_name.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QDate today(2024, 3, 10); // a Sunday

// The shared test window, started on this file's today.
struct Window : TestWindow {
    // Notes mode is the default, so a test of the task panel has to ask for Mode::Tasks.
    Window(const QStringList& notes, const QStringList& tasks, Mode mode = Mode::Notes)
        : TestWindow(notes, tasks, mode, today) {}
    // `which` tells records with equal keywords apart, counted from 0 among the rows that
    // rows_of() gives for them.
    void open(const QString& keys, int which = 0) {
        const QList<int> rows = rows_of(keys);
        // A failed check returns here, before `rows` is indexed out of range.
        QVERIFY(which < rows.size());
        w->open_row(rows[which]);
    }
    // Replaces both fields whole and saves nothing: the change stays pending until a button is
    // clicked or save_or_ask() runs.
    void edit(const QString& keys, const QString& body) {
        widget<QLineEdit>(*w, "keywords_edit")->setText(keys);
        widget<QTextEdit>(*w, "body_edit")->setPlainText(body);
    }
    TaskPanel* panel() const { return widget<TaskPanel>(*w, "task_panel"); }
    // The label shows the task's state by its background, so the Window role is read and not the
    // text colour.
    QColor label_colour() const {
        return widget<QLabel>(*panel(), "status_label")->palette().color(QPalette::Window);
    }
};

// Chooses `date` in a picker's calendar and closes it with Return, as the user does.
void pick(QDateEdit* picker, QDate date) {
    QCalendarWidget* calendar = picker->calendarWidget();
    calendar->setSelectedDate(date);
    // The key goes to the table inside the calendar, which handles the calendar's keys; the
    // calendar itself is the fallback. Tests have to come this way, since a date changed by
    // keyboard in the picker does not run the panel's corrections.
    QWidget* view = calendar->findChild<QTableView*>();
    QTest::keyClick(view ? view : calendar, Qt::Key_Return);
}

// Blank lines separate the records, but the last one has none after it; the expected files below
// depend on that.
const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                              "~^~^~^~gamma", "g1"};
// Due on 20 March, 10 days after today. Counting the option fields from 0, field 3 is the yellow
// days (2), field 4 the red days (1) and field 9 the days left (10).
const QString task_t0 = "~^~^~^~t0~-~-~-~20240320,,,2,1,0,0,0,0,10,,,,,,";

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
  private slots:
    void add_note();
    void add_task();
    void add_sets_past_completion_picker_to_today();
    void pasted_days_text_keeps_sixteen_fields();
    void save_renames_and_moves_to_end();
    void save_out_of_search_leaves_no_row_open();
    void refused_keywords_data();
    void refused_keywords();
    void delete_asks_first();
    void delete_only_record_seeds_data();
    void delete_only_record_seeds();
    void equal_keywords_never_cross();
    void keywords_line_breaks_become_blanks();
    void indented_header_is_a_record_of_its_own_data();
    void indented_header_is_a_record_of_its_own();
    void header_without_task_marker_in_tasks_mode_data();
    void header_without_task_marker_in_tasks_mode();
    void untouched_separator_lines_kept_byte_for_byte();
    void monthly_day_kept_at_a_short_month_end_data();
    void monthly_day_kept_at_a_short_month_end();
    void completed_weekly_task_shows_next_date();
    void completion_picked_in_past_is_corrected();
    void yellow_and_red_picks_stay_before_completion();
    void days_edit_keys();
    void days_edit_with_empty_list_only_corrects();
    void tab_release_in_days_edit_is_no_edit();
    void weekly_and_monthly_exclusive();
    void picker_keyboard_edit_runs_no_handler();
    void failed_write_reported_and_kept();
};

void TestRecords::add_note() {
    Window win(three_notes, {task_t0});
    win.open("beta");
    // The blanks around the keywords and the empty lines at the end of the body are to be dropped,
    // while the empty and blank lines inside the body stay.
    win.edit("  new note ", "x\n\n  \ny\n\n");
    widget<QToolButton>(*win.w, "add_button")->click();
    // The add leaves "beta", which was open, as it was: the new record goes to the end behind one
    // separating blank line.
    QCOMPARE(win.notes(),
             crlf(three_notes + QStringList{"", "~^~^~^~new note", "x", "", "  ", "y"}));
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("new note"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("new note"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("x\n\n  \ny"));
    QVERIFY(!win.modified());
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestRecords::add_task() {
    // Nine days overdue, yet field 9 holds 0: the days left do not go below zero.
    const QString red_task = "~^~^~^~r0~-~-~-~20240301,,,0,0,1,1,0,2,0,,,,,,";
    Window win(three_notes, {task_t0, red_task}, Mode::Tasks);
    // Turned on first so that the add has a filter to reset; "r0" is red and stays in the list.
    widget<QToolButton>(*win.w, "red_filter_button")->click();
    win.open("r0");
    // The new task takes its options from the panel, which still shows those of "r0".
    win.edit("t1", "body");
    widget<QCheckBox>(*win.panel(), "monthly_box")->setChecked(true);
    widget<QToolButton>(*win.w, "add_button")->click();
    // Field 0 keeps the overdue date; the monthly day is today's.
    QCOMPARE(win.tasks(), crlf({task_t0, red_task, "",
                                "~^~^~^~t1~-~-~-~20240301,,10,0,0,1,1,0,2,0,,,,,,", "body"}));
    // The add goes back to showing all tasks, so the new one is listed whatever its colour; both
    // buttons must follow the session.
    QCOMPARE(win.w.session().color_filter, ColourFilter::All);
    QVERIFY(widget<QToolButton>(*win.w, "all_filter_button")->isChecked());
    QVERIFY(!widget<QToolButton>(*win.w, "red_filter_button")->isChecked());
    QCOMPARE(win.w.session().result_rows.size(), 3);
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("t1"));
    QVERIFY(widget<QCheckBox>(*win.panel(), "monthly_box")->isChecked());
    QVERIFY(!win.modified());
}

// The picker is corrected before the file is written, so a box reporting a
// failed write already shows today; field 0 keeps the date as picked.
void TestRecords::add_sets_past_completion_picker_to_today() {
    Window win(three_notes, {task_t0, "~^~^~^~r0~-~-~-~20240301,,,0,0,1,1,0,2,0,,,,,,"},
               Mode::Tasks);
    win.open("r0");
    QCOMPARE(widget<QDateEdit>(*win.panel(), "completion_date_edit")->date(), QDate(2024, 3, 1));
    // Makes the write fail and so brings up a box; this needs a user whom the file permissions
    // bind.
    QFile::setPermissions(win.w.session().tasks.path, QFile::ReadOwner);
    QDate picker_during_box;
    // Runs while the box is up, which is the only moment that shows whether the picker was
    // corrected before or after the write.
    win.dialogs.on_show = [&](const QString&) {
        picker_during_box = widget<QDateEdit>(*win.panel(), "completion_date_edit")->date();
    };
    win.edit("t1", "body");
    widget<QToolButton>(*win.w, "add_button")->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QCOMPARE(picker_during_box, today);
    // The session keeps the new task although the file could not take it.
    QVERIFY(
        win.w.session().tasks.lines().contains("~^~^~^~t1~-~-~-~20240301,,,0,0,1,1,0,2,0,,,,,,"));
}

// A paste raises no key release, so a days edit can hold a blank or a comma;
// the stored options still split into 16 fields.
void TestRecords::pasted_days_text_keeps_sixteen_fields() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0");
    QApplication::clipboard()->setText("1, 2");
    // Selecting all first makes the paste replace the old "2" instead of adding to it.
    widget<QLineEdit>(*win.panel(), "yellow_days_edit")->selectAll();
    widget<QLineEdit>(*win.panel(), "yellow_days_edit")->paste();
    QCOMPARE(widget<QLineEdit>(*win.panel(), "yellow_days_edit")->text(), QStringLiteral("1, 2"));
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("b");
    widget<QToolButton>(*win.w, "save_button")->click();
    // The quotes keep the comma inside field 3. Without them everything behind it would move one
    // place, and field 9 would read 0 instead of 10.
    QCOMPARE(win.tasks(), crlf({"~^~^~^~t0~-~-~-~20240320,,,\"1, 2\",1,0,0,0,0,10,,,,,,", "b"}));
    QCOMPARE(win.w.session().result_rows.size(), 1);
    QCOMPARE(win.w.session().result_rows[0].days_left, QStringLiteral("10"));
    QCOMPARE(widget<QLineEdit>(*win.panel(), "yellow_days_edit")->text(),
             QStringLiteral("0")); // not digits: counts 0
}

void TestRecords::save_renames_and_moves_to_end() {
    Window win(three_notes, {task_t0});
    win.open("beta");
    // Both the keywords and the body are trimmed by the save: the blanks around "beta two" and the
    // empty line at the end do not reach the file.
    win.edit(" beta two ", "b2\n\n");
    QVERIFY(win.modified());
    widget<QToolButton>(*win.w, "save_button")->click();
    // The old lines of "beta" are taken out and the record is written again at the end, so a
    // rename leaves no copy under the old keywords.
    QCOMPARE(win.notes(),
             crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", "", "~^~^~^~beta two", "b2"}));
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("beta two"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("b2"));
    QVERIFY(!win.modified());
    QVERIFY(win.dialogs.shown.isEmpty());

    win.edit("Alpha", "a2"); // another case is other keywords
    widget<QToolButton>(*win.w, "save_button")->click();
    QVERIFY(win.dialogs.shown.isEmpty());
    QVERIFY(win.notes().endsWith("~^~^~^~Alpha\r\na2\r\n"));
}

void TestRecords::save_out_of_search_leaves_no_row_open() {
    Window win(three_notes, {task_t0});
    // Typing in the search field is enough to open the first match; no row is clicked.
    widget<QLineEdit>(*win.w, "search_edit")->setText("alp");
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("alpha"));
    // The new keywords no longer match "alp", so after the save the record is not in the list that
    // is searched again.
    win.edit("zeta", "z1");
    widget<QToolButton>(*win.w, "save_button")->click();
    QCOMPARE(win.notes(),
             crlf({"~^~^~^~beta", "b1", "", "~^~^~^~gamma", "g1", "", "~^~^~^~zeta", "z1"}));
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->text(), QStringLiteral("alp"));
    // The search text stays but is selected, so the next key typed replaces it.
    QCOMPARE(widget<QLineEdit>(*win.w, "search_edit")->selectedText(), QStringLiteral("alp"));
    QVERIFY(widget<QLineEdit>(*win.w, "keywords_edit")->text().isEmpty());
    QVERIFY(widget<QTextEdit>(*win.w, "body_edit")->toPlainText().isEmpty());
    // Emptying the fields is the window's own doing and must not count as an edit.
    QVERIFY(!win.modified());
}

void TestRecords::refused_keywords_data() {
    // `add` chooses the button, and `modified_after` tells whether the refused edits are still
    // pending.
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("modified_after");
    const QString too_short = "Keyword must contain at least two characters";
    // The length is judged after trimming: " a " has three characters but counts as one.
    QTest::addRow("add, one character") << true << " a " << too_short << true;
    QTest::addRow("add, existing")
        << true << "gamma"
        << "The note \"gamma\" is already exists. Change keywords." << true;
    // Saving "beta" under the keywords of another record is refused just like adding a duplicate,
    // and the blanks around "gamma" do not get it through.
    QTest::addRow("save, existing")
        << false << " gamma "
        << "The note \"gamma\" is already exists. Change keywords." << true;
    const QString markers = "Keywords cannot hold \"~^~^~^~\" or \"~-~-~-~\": they mark "
                            "records in the file. Change keywords.";
    QTest::addRow("add, header marker") << true << "a ~^~^~^~b" << markers << true;
    QTest::addRow("save, task marker") << false << "a~-~-~-~b" << markers << true;
    // One character more than the limit that the message names.
    const QString long_keys(1000, u'k');
    const QString too_long = "The keywords are too long: 1000 characters, at most 999 fit in "
                             "the header line. Change keywords.";
    QTest::addRow("add, 1000 characters") << true << long_keys << too_long << true;
    QTest::addRow("save, 1000 characters") << false << long_keys << too_long << true;
    // The save drops the edits it refuses for their length.
    QTest::addRow("save, one character") << false << "b" << too_short << false;
}

void TestRecords::refused_keywords() {
    QFETCH(bool, add);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(bool, modified_after);
    Window win(three_notes, {task_t0});
    const QByteArray before = win.notes();
    win.open("beta");
    win.edit(keys, "changed");
    (add ? widget<QToolButton>(*win.w, "add_button") : widget<QToolButton>(*win.w, "save_button"))
        ->click();
    // Compared as a whole list, so a second box for the same refusal would fail the test.
    QCOMPARE(win.dialogs.shown, QStringList{message});
    QCOMPARE(win.notes(), before);
    QCOMPARE(win.modified(), modified_after);
    // The text stays in the field in each case, even after the one-character save, where
    // modified() is already false.
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("changed"));
}

void TestRecords::delete_asks_first() {
    Window win(three_notes, {task_t0});
    const QByteArray before = win.notes();
    win.open("beta");
    win.edit("beta edited", "b9");
    win.dialogs.answers = {Dialogs::Answer::No};
    widget<QToolButton>(*win.w, "delete_button")->click();
    // The question names the record as it is stored, not the edited keywords in the field, because
    // the stored one is what will go.
    QCOMPARE(win.dialogs.shown, QStringList{"Delete the note \"beta\" ?"});
    QCOMPARE(win.notes(), before);
    // Answering No keeps the pending edits as well as the record.
    QVERIFY(win.modified());
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("beta edited"));

    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    // With "beta" gone the file ends in a blank line, which it did not have before.
    QCOMPARE(win.notes(), crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", ""}));
    // The first row becomes the open one, and the record on show has to agree with it.
    QCOMPARE(win.w.session().cur_lv_ind, 0);
    QCOMPARE(win.w.session().on_show.keys, win.w.session().result_rows[0].keys);
    QVERIFY(!win.modified());
}

void TestRecords::delete_only_record_seeds_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("seed");
    QTest::addRow("note") << Mode::Notes << "Delete the note \"only\" ?"
                          << "~^~^~^~keyword1 keyword2";
    // The sample task is due today with no warning days, so its date changes along with `today`.
    QTest::addRow("task") << Mode::Tasks << "Delete the task \"only\" ?"
                          << "~^~^~^~keyword1 keyword2~-~-~-~20240310,,,0,0,0,0,0,0,0,,,,,,";
}

void TestRecords::delete_only_record_seeds() {
    QFETCH(Mode, mode);
    QFETCH(QString, question);
    QFETCH(QString, seed);
    // No record is opened by hand: the window starts with the only one on show, as the question
    // about "only" confirms. The task has 22 days left, from 10 March to 1 April.
    Window win({"~^~^~^~only", "n"}, {"~^~^~^~only~-~-~-~20240401,,,0,0,0,0,0,0,22,,,,,,", "t"},
               mode);
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    QCOMPARE(win.dialogs.shown, QStringList{question});
    // A collection is not left empty: the sample record takes the place of the deleted one and is
    // put on show.
    QCOMPARE(mode == Mode::Tasks ? win.tasks() : win.notes(), crlf({seed}));
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("keyword1 keyword2"));
}

// Records with equal keywords (from the prompt, autosave or Import) each
// keep their own lines through saves and deletes.
void TestRecords::equal_keywords_never_cross() {
    // The twins stand on both sides of "other", so lines taken from the wrong one would show up in
    // the expected file.
    Window win({"~^~^~^~same", "first", "", "~^~^~^~other", "o", "", "~^~^~^~same", "second"},
               {task_t0});
    // The second of the two, whose body is "second".
    win.open("same", 1);
    win.edit("other", "second edited");
    widget<QToolButton>(*win.w, "save_button")->click(); // another record's keywords are refused
    QCOMPARE(win.dialogs.shown,
             QStringList{"The note \"other\" is already exists. Change keywords."});
    // Keeping the keywords it was opened with is no duplicate, twin or not.
    win.edit("same", "second edited");
    widget<QToolButton>(*win.w, "save_button")->click();
    // Still the one box from the refused save above, so this save raised none.
    QCOMPARE(win.dialogs.shown.size(), 1);
    // The record was last already, so moving it to the end changes only its body.
    QCOMPARE(win.notes(), crlf({"~^~^~^~same", "first", "", "~^~^~^~other", "o", "", "~^~^~^~same",
                                "second edited"}));

    win.open("same", 0);
    win.edit("same", "first edited");
    // With autosave on, save_or_ask() saves without a question.
    win.w.session().autosave = 1;
    win.w->save_or_ask(); // the prompt's save as well
    // The save moves "first edited" behind its twin, which swaps the numbers by which open() tells
    // the two apart.
    QCOMPARE(win.notes(), crlf({"~^~^~^~other", "o", "", "~^~^~^~same", "second edited", "",
                                "~^~^~^~same", "first edited"}));

    win.open("same", 0); // "second edited"
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    QCOMPARE(win.notes(), crlf({"~^~^~^~other", "o", "", "~^~^~^~same", "first edited", ""}));
}

// A line break pasted into the keywords would end the header line in the file.
void TestRecords::keywords_line_breaks_become_blanks() {
    Window win(three_notes, {task_t0});
    win.open("beta");
    QApplication::clipboard()->setText("new\nkeys\r\nhere");
    widget<QLineEdit>(*win.w, "keywords_edit")->selectAll();
    widget<QLineEdit>(*win.w, "keywords_edit")->paste();
    // A line break becomes one blank whether it is "\n" or the pair "\r\n", so "keys" and "here"
    // are not left two blanks apart.
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), QStringLiteral("new keys here"));
    QVERIFY(win.modified());
    widget<QToolButton>(*win.w, "save_button")->click();
    QCOMPARE(win.notes(), crlf({"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", "",
                                "~^~^~^~new keys here", "b1"}));
}

// "  ~^~^~^~second" starts a record for the editor as it does for the save.
void TestRecords::indented_header_is_a_record_of_its_own_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("expected");
    // The indented header keeps its two blanks, since only the record being saved is written anew.
    QTest::addRow("save the record before it")
        << "first" << true << QStringList{"  ~^~^~^~second", "s1", "", "~^~^~^~third", "t1", "",
                                          "~^~^~^~first",    "+f1"};
    // Written anew, the header loses its indentation. The blank line after "s1" goes with the old
    // lines of "second", so "f1" is now directly followed by "third".
    QTest::addRow("save the indented one")
        << "second" << true
        << QStringList{"~^~^~^~first", "f1", "~^~^~^~third", "t1", "", "~^~^~^~second", "+s1"};
    QTest::addRow("delete the record before it")
        << "first" << false << QStringList{"  ~^~^~^~second", "s1", "", "~^~^~^~third", "t1", ""};
    QTest::addRow("delete the indented one")
        << "second" << false << QStringList{"~^~^~^~first", "f1", "~^~^~^~third", "t1", ""};
}

void TestRecords::indented_header_is_a_record_of_its_own() {
    QFETCH(QString, keys);
    QFETCH(bool, save);
    QFETCH(QStringList, expected);
    Window win({"~^~^~^~first", "f1", "  ~^~^~^~second", "s1", "", "~^~^~^~third", "t1"},
               {task_t0});
    win.open(keys);
    // The body of "first" ends before the indented header; it does not run on into "second".
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(),
             QString(keys == "first" ? "f1" : "s1"));
    if (save) {
        // Ctrl+Home puts the caret at the very start, so the "+" lands in front of the text: "s1"
        // becomes "+s1".
        QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(widget<QTextEdit>(*win.w, "body_edit"), Qt::Key_Plus);
        widget<QToolButton>(*win.w, "save_button")->click();
    } else {
        win.dialogs.answers = {Dialogs::Answer::Yes};
        widget<QToolButton>(*win.w, "delete_button")->click();
    }
    QCOMPARE(win.notes(), crlf(expected));
}

// An imported notes file gives tasks without options: they are kept.
void TestRecords::header_without_task_marker_in_tasks_mode_data() {
    QTest::addColumn<bool>("save");
    QTest::addRow("save") << true;
    QTest::addRow("delete") << false;
}

void TestRecords::header_without_task_marker_in_tasks_mode() {
    QFETCH(bool, save);
    Window win(three_notes, {task_t0, "", "~^~^~^~plain", "p1"}, Mode::Tasks);
    win.open("plain");
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("p1"));
    if (!save) {
        win.dialogs.answers = {Dialogs::Answer::Yes};
        widget<QToolButton>(*win.w, "delete_button")->click();
        // Deleting needs no options in the header; the blank line that stood before the record now
        // ends the file and is not doubled.
        QCOMPARE(win.tasks(), crlf({task_t0, ""}));
        return;
    }
    win.edit("plain", "p2");
    widget<QToolButton>(*win.w, "save_button")->click();
    // The user is told because the save adds options that the record never had.
    QCOMPARE(win.dialogs.shown,
             QStringList{"The task \"plain\" had no task options. It is stored as a task due "
                         "today, with no warning days and no repetition; change its options if "
                         "they should differ."});
    // The header now holds the full set of options, with 10 March as the date and 0 days left.
    QCOMPARE(win.tasks(),
             crlf({task_t0, "", "~^~^~^~plain~-~-~-~20240310,,,0,0,1,1,0,2,0,,,,,,", "p2"}));
    QCOMPARE(widget<QDateEdit>(*win.panel(), "completion_date_edit")->date(), today);
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("plain"));
}

// The editor shows a line holding U+2029 or U+2028 as two lines; when the
// record is saved for a change elsewhere the line goes back as it was.
void TestRecords::untouched_separator_lines_kept_byte_for_byte() {
    const QStringList record{"~^~^~^~sep", QString::fromUtf8("a\u2029b"),
                             QString::fromUtf8("c\u2028d"), "x",
                             QString::fromUtf8("e\u2029f\u2028g")};
    Window win(record, {task_t0});
    win.open("sep");
    // U+2029 can make two blocks out of one line, so the block is looked up by its text; a block
    // number need not match the line number in the file.
    QTextBlock x = widget<QTextEdit>(*win.w, "body_edit")->document()->begin();
    while (x.isValid() && x.text() != "x")
        x = x.next();
    QVERIFY(x.isValid());
    // Inserts into this one block only. Setting the whole text would replace the separator lines
    // too, which have to stay untouched.
    QTextCursor(x).insertText("changed ");
    widget<QToolButton>(*win.w, "save_button")->click();
    QStringList expected = record;
    // Entry 0 is the header, which makes "x" entry 3.
    expected[3] = "changed x";
    QCOMPARE(win.notes(), crlf(expected));
}

// A task repeating on the 31st that sits on 30 April is done and saved: it
// keeps coming back on the month's last day.
void TestRecords::monthly_day_kept_at_a_short_month_end_data() {
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("stored");
    // An invalid date means that nothing is picked. Field 2 keeps 31 although the date is the
    // 30th, and the done box turns field 7 into 1 and field 8 into 3; 30 April is 51 days away.
    QTest::addRow("date kept") << QDate() << "~^~^~^~rent~-~-~-~20240430,,31,0,0,0,0,1,3,51,,,,,,";
    // A picked date sets the monthly day anew: 15 April gives 15 in field 2 and 36 days left.
    QTest::addRow("another day picked")
        << QDate(2024, 4, 15) << "~^~^~^~rent~-~-~-~20240415,,15,0,0,0,0,1,3,36,,,,,,";
}

void TestRecords::monthly_day_kept_at_a_short_month_end() {
    QFETCH(QDate, picked);
    QFETCH(QString, stored);
    Window win(three_notes, {"~^~^~^~rent~-~-~-~20240430,,31,0,0,0,0,0,0,51,,,,,,", "r"},
               Mode::Tasks);
    win.open("rent");
    QVERIFY(widget<QCheckBox>(*win.panel(), "monthly_box")->isChecked());
    if (picked.isValid())
        pick(widget<QDateEdit>(*win.panel(), "completion_date_edit"), picked);
    widget<QCheckBox>(*win.panel(), "done_box")->click();
    widget<QToolButton>(*win.w, "save_button")->click();
    QCOMPARE(win.tasks(), crlf({stored, "r"}));
}

void TestRecords::completed_weekly_task_shows_next_date() {
    // 4 March 2024 is a Monday, six days before today; the filled field 1 is what ticks the weekly
    // box.
    const QString monday_task = "~^~^~^~wk~-~-~-~20240304,1,,0,0,1,1,0,2,0,,,,,,";
    Window win(three_notes, {monday_task, "b"}, Mode::Tasks);
    win.open("wk");
    QVERIFY(widget<QCheckBox>(*win.panel(), "weekly_box")->isChecked());
    widget<QCheckBox>(*win.panel(), "done_box")->click();
    // Set by the click and cleared again by the save, so a later save does not take the task for
    // freshly done.
    QVERIFY(win.w.session().done_toggled);
    QVERIFY(win.modified());
    widget<QToolButton>(*win.w, "save_button")->click();
    // The file keeps the old date and records only that the task is done, with 1 in field 7 and 3
    // in field 8.
    QCOMPARE(win.tasks(), crlf({"~^~^~^~wk~-~-~-~20240304,1,,0,0,1,1,1,3,0,,,,,,", "b"}));
    QVERIFY(!win.w.session().done_toggled);
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("wk"));
    // The panel already shows the next turn, the first Monday after today, with the done box clear
    // for it.
    QCOMPARE(widget<QDateEdit>(*win.panel(), "completion_date_edit")->date(), QDate(2024, 3, 11));
    QVERIFY(!widget<QCheckBox>(*win.panel(), "done_box")->isChecked());
}

void TestRecords::completion_picked_in_past_is_corrected() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0"); // completes 20 March, yellow 2 and red 1 day before
    // A date before today is moved up to today, and the warning dates are then counted from the
    // corrected date: 10 March less 2 and less 1 day.
    pick(widget<QDateEdit>(*win.panel(), "completion_date_edit"), QDate(2024, 2, 1));
    QCOMPARE(widget<QDateEdit>(*win.panel(), "completion_date_edit")->date(), today);
    QCOMPARE(widget<QDateEdit>(*win.panel(), "yellow_date_edit")->date(), QDate(2024, 3, 8));
    QCOMPARE(widget<QDateEdit>(*win.panel(), "red_date_edit")->date(), QDate(2024, 3, 9));
    // The yellow date has come as well, but red takes precedence.
    QCOMPARE(win.label_colour(), QColor(254, 192, 192)); // red: the red date has come
    QVERIFY(win.modified());

    // The numbers of warning days survive the correction: 1 April less 2 days is 30 March, and no
    // warning is due yet.
    pick(widget<QDateEdit>(*win.panel(), "completion_date_edit"), QDate(2024, 4, 1));
    QCOMPARE(widget<QDateEdit>(*win.panel(), "yellow_date_edit")->date(), QDate(2024, 3, 30));
    QVERIFY(win.label_colour() != QColor(254, 192, 192));
}

void TestRecords::yellow_and_red_picks_stay_before_completion() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0");
    // Later than the completion on 20 March, so it is pulled back to that day, which leaves 0 red
    // days.
    pick(widget<QDateEdit>(*win.panel(), "red_date_edit"), QDate(2024, 3, 25));
    QCOMPARE(widget<QDateEdit>(*win.panel(), "red_date_edit")->date(), QDate(2024, 3, 20));
    QCOMPARE(widget<QLineEdit>(*win.panel(), "red_days_edit")->text(), QStringLiteral("0"));
    QVERIFY(win.modified());

    // The day count is free to go beyond three digits.
    pick(widget<QDateEdit>(*win.panel(), "yellow_date_edit"), QDate(2024, 3, 20).addDays(-1200));
    QCOMPARE(widget<QLineEdit>(*win.panel(), "yellow_days_edit")->text(), QStringLiteral("1200"));
    // The yellow date is long past, while the red one, 20 March, is still ahead.
    QCOMPARE(win.label_colour(), QColor(253, 253, 192)); // yellow
}

void TestRecords::days_edit_keys() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0");
    const QColor before = win.label_colour();
    QLineEdit* yellow = widget<QLineEdit>(*win.panel(), "yellow_days_edit");
    // Clearing from code is no key press, so the yellow date still rests on the 2 days it had.
    yellow->clear();
    QTest::keyClicks(yellow, "x");
    // A letter is not taken into the field, and the key changes neither the date nor the modified
    // state.
    QCOMPARE(yellow->text(), QString());
    QCOMPARE(widget<QDateEdit>(*win.panel(), "yellow_date_edit")->date(), QDate(2024, 3, 18));
    QCOMPARE(win.label_colour(), before);
    QVERIFY(!win.modified());

    QTest::keyClicks(yellow, "15");
    // 20 March less 15 days is 5 March, which has already come, hence the yellow label below.
    QCOMPARE(widget<QDateEdit>(*win.panel(), "yellow_date_edit")->date(), QDate(2024, 3, 5));
    QCOMPARE(win.label_colour(), QColor(253, 253, 192));
    QVERIFY(win.modified());
}

void TestRecords::days_edit_with_empty_list_only_corrects() {
    Window win(three_notes, {"~^~^~^~late~-~-~-~20240301,,,0,0,1,1,0,2,0,,,,,,"}, Mode::Tasks);
    win.open("late");
    // Leaves the panel showing "late" while the result list has no row that an edit could belong
    // to.
    widget<QLineEdit>(*win.w, "search_edit")->setText("zzz"); // no task matches
    QVERIFY(win.w.session().result_rows.isEmpty());
    QTest::keyClicks(widget<QLineEdit>(*win.panel(), "red_days_edit"), "3");
    // The key press still corrects the overdue completion date to today.
    QCOMPARE(widget<QDateEdit>(*win.panel(), "completion_date_edit")->date(), today);
    // The red date is not recounted: 3 days before the corrected date would be 7 March. The "3"
    // only joins the "0" already in the field, giving "03".
    QCOMPARE(widget<QDateEdit>(*win.panel(), "red_date_edit")->date(), QDate(2024, 3, 1));
    QCOMPARE(widget<QLineEdit>(*win.panel(), "red_days_edit")->text(), QStringLiteral("03"));
    QVERIFY(!win.modified());
}

// Tabbing into a days edit delivers there the release of a key pressed in
// the control before it; only keys that went down in the edit count.
void TestRecords::tab_release_in_days_edit_is_no_edit() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0");
    QLineEdit* yellow = widget<QLineEdit>(*win.panel(), "yellow_days_edit");
    QTest::keyRelease(yellow, Qt::Key_Tab);
    QVERIFY(!win.modified());
    // Pressed and released in the edit, even an arrow key counts as an edit although the text
    // stays the same.
    QTest::keyClick(yellow, Qt::Key_Right);
    QVERIFY(win.modified());
}

void TestRecords::weekly_and_monthly_exclusive() {
    // Field 2 is filled and field 1 is empty, so the task opens as monthly.
    Window win(three_notes, {"~^~^~^~m~-~-~-~20240320,,20,0,0,0,0,0,0,10,,,,,,"}, Mode::Tasks);
    win.open("m");
    QCheckBox* weekly = widget<QCheckBox>(*win.panel(), "weekly_box");
    QCheckBox* monthly = widget<QCheckBox>(*win.panel(), "monthly_box");
    QVERIFY(monthly->isChecked());
    // click() acts like the user's own click and so runs the handler that clears the other box.
    weekly->click();
    QVERIFY(weekly->isChecked());
    QVERIFY(!monthly->isChecked());
    QVERIFY(win.modified());
    monthly->click();
    QVERIFY(monthly->isChecked());
    QVERIFY(!weekly->isChecked());
    monthly->click(); // unticking leaves the other as it is
    QVERIFY(!monthly->isChecked());
    QVERIFY(!weekly->isChecked());
}

void TestRecords::picker_keyboard_edit_runs_no_handler() {
    Window win(three_notes, {task_t0}, Mode::Tasks);
    win.open("t0");
    const QColor before = win.label_colour();
    QDateEdit* completed = widget<QDateEdit>(*win.panel(), "completion_date_edit");
    completed->setFocus();
    // Steps the date inside the picker without opening its calendar.
    QTest::keyClick(completed, Qt::Key_Down);
    QVERIFY(completed->date() != QDate(2024, 3, 20));
    // Still 2 days before the old completion date: only a date chosen in the calendar moves the
    // warning dates, the label and the modified state.
    QCOMPARE(widget<QDateEdit>(*win.panel(), "yellow_date_edit")->date(), QDate(2024, 3, 18));
    QCOMPARE(win.label_colour(), before);
    QVERIFY(!win.modified());
}

void TestRecords::failed_write_reported_and_kept() {
    Window win(three_notes, {task_t0});
    const QByteArray before = win.notes();
    // The file stays readable, so the test can still compare its bytes after the failed write.
    QFile::setPermissions(win.w.session().notes.path, QFile::ReadOwner);
    win.open("beta");
    win.edit("delta", "d1");
    widget<QToolButton>(*win.w, "add_button")->click();
    QCOMPARE(win.dialogs.shown.size(), 1);
    // The box has to tell the user which file could not be written.
    QVERIFY(win.dialogs.shown[0].contains(win.w.session().notes.path));
    QCOMPARE(win.notes(), before);
    QCOMPARE(win.w.session().on_show.keys, QStringLiteral("delta")); // on show from memory

    // Gives the write permission back, so the next change can reach the disk.
    QFile::setPermissions(win.w.session().notes.path, QFile::ReadOwner | QFile::WriteOwner);
    win.open("alpha");
    win.dialogs.answers = {Dialogs::Answer::Yes};
    widget<QToolButton>(*win.w, "delete_button")->click();
    // The delete writes all records held in memory, so "delta", whose own write failed, now gets
    // into the file along with the removal of "alpha".
    QCOMPARE(win.notes(),
             crlf({"~^~^~^~beta", "b1", "", "~^~^~^~gamma", "g1", "", "~^~^~^~delta", "d1", ""}));
}

// Runs each test slot once, or once for every row of its _data slot, and provides the application
// object that the widgets and the clipboard need.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
