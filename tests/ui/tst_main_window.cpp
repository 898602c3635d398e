#include "../common/result_rows.h"
#include "../common/test_window.h"
#include "app/settings_file.h"
#include "search/rating.h"
#include "search/result_list_model.h"
#include "ui/main_window.h"
#include "ui/task_panel.h"
#include "widget_by_name.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The day the window takes as today, so the tasks' days left do not change with the clock. The
// fixture's last filled option agrees with it: alpha, due 20260320, has 5 and beta, due 20260316,
// has 1.
const QDate fixed_today(2026, 3, 15);

// The number of empty lines after a body matters: cat food ends in one and catalog in two, which
// opening_drops_one_last_empty_line tells apart. Only the keywords of the first two records
// contain "ca", and "ship" occurs only in boat's body, so tests can count on these matches.
QByteArray notes_fixture() {
    return "~^~^~^~cat food\r\nfeed twice\r\n\r\n"
           "~^~^~^~catalog\r\nCat and catalog\r\n\r\n\r\n"
           "~^~^~^~dog\r\nwalk\r\n"
           "~^~^~^~boat\r\nShipping list\r\n";
}

// 16 options: completion, weekly, monthly, yellow days, red days, flags, done, status, days.
QByteArray tasks_fixture() {
    // The days counts decide the colours: beta has 1 day left and 2 red days, so it is red, while
    // alpha's 5 days left are inside its 10 yellow days but outside its 2 red ones. Gamma is done
    // and has 1500 yellow days to exercise the cap at load; short has 3 fields in place of 16.
    return "~^~^~^~alpha~-~-~-~20260320,,,10,2,1,0,0,1,5,,,,,,\r\nfirst\r\n"
           "~^~^~^~beta~-~-~-~20260316,,,10,2,1,1,0,2,1,,,,,,\r\nsecond\r\n"
           "~^~^~^~gamma~-~-~-~20260301,,,1500,2,0,0,1,3,0,,,,,,\r\nthird\r\n"
           "~^~^~^~short~-~-~-~20260401,,\r\nbroken options\r\n";
}

} // namespace

// One object serves all the tests, so the members below live on from test to test and init has to
// put them back to a known state.
class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Handed to the window by start(). It is declared before form, and members are destroyed in
    // reverse order, so the window goes first.
    ScriptedDialogs dialogs;
    // Holds the running window. Tests that look at the files of a second start reset it by hand in
    // between.
    StartedWindow form;
    Session& session() const { return form.session(); }

    // The reference returned is good until form is reset or assigned again. The right side is
    // built before the old form is replaced, so a test that starts twice resets form first to keep
    // two windows from sharing the folder.
    MainWindow& start(QSize screen = {1920, 1080}) {
        form = start_form(dir.path(), dialogs, fixed_today, screen);
        return *form;
    }
    // Reads the editor and not the session, so a comparison with it covers what the user sees.
    QString shown_keys() const { return widget<QLineEdit>(*form, "keywords_edit")->text(); }
    // Sends one key per character, so the window reacts to the text after each of them. The text
    // already there stays: type("ca") and then type("talog") searches for "catalog".
    void type(const QString& text) {
        QTest::keyClicks(widget<QLineEdit>(*form, "search_edit"), text);
    }

  private slots:
    // removeRecursively deletes the folder itself too, so it must be made again before the
    // fixtures are written. Dropping the whole folder also drops hvd.ini and backups, which gives
    // the next start default settings; the new ScriptedDialogs drops answers left unused and texts
    // already shown.
    void init() {
        QVERIFY(dir.isValid());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        dialogs = ScriptedDialogs();
        write_bytes(dir.filePath("notes.hvdn"), notes_fixture());
        write_bytes(dir.filePath("tasks.hvdt"), tasks_fixture());
    }
    // Runs after a failed test as well. The window has to be gone before the next init deletes the
    // folder under it.
    void cleanup() { form.reset(); }

    void first_start_geometry_data();
    void first_start_geometry();
    void close_writes_settings_and_no_database();
    void typing_rerates_and_opens_row_zero();
    void comma_is_removed_from_the_search();
    void double_click_empties_search_and_drops_hint();
    void opening_drops_one_last_empty_line();
    void clicking_and_keys_open_rows();
    void equal_keywords_open_the_row_chosen_data();
    void equal_keywords_open_the_row_chosen();
    void save_prompt_answers_data();
    void save_prompt_answers();
    void autosave_saves_without_asking();
    void close_prompt_cancel_keeps_window();
    void program_changes_leave_save_disabled();
    void keywords_hint_goes_after_first_change();
    void modes_keep_their_search_text();
    void colour_filters_and_row_colours();
    void task_panel_filled_from_options();
    void search_text_highlights_words();
    void controls_are_named_and_tab_runs_through_them();
    void system_colours_apply_and_are_written_back();
    void list_columns_fill_the_list_data();
    void list_columns_fill_the_list();
};

// The same window on a large and a small screen. The position and the width of the last column
// checked do not depend on the screen, so they are not in the table.
void TestMainWindow::first_start_geometry_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("hlinesw");
    QTest::addColumn<int>("keysw");
    QTest::addRow("1920x1080") << QSize(1920, 1080) << 933 << 771 << 440 << 280;
    QTest::addRow("1024x768") << QSize(1024, 768) << 857 << 658 << 360 << 200;
}

// No hvd.ini exists here, so these are the defaults a first start works out from the screen. The
// window comes up in notes mode, hence the hidden task panel, and with row 0 already opened,
// although nothing was typed.
void TestMainWindow::first_start_geometry() {
    QFETCH(QSize, screen);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, hlinesw);
    QFETCH(int, keysw);
    MainWindow& f = start(screen);
    QCOMPARE(f.width(), width);
    QCOMPARE(f.height(), height);
    QCOMPARE(f.pos(), QPoint(10, 10));
    QCOMPARE(widget<QWidget>(f, "list_panel")->width(), hlinesw);
    QCOMPARE(widget<QTableView>(f, "result_list")->columnWidth(1), keysw);
    QCOMPARE(widget<QTableView>(f, "result_list")->columnWidth(2), 50);
    QVERIFY(!widget<TaskPanel>(f, "task_panel")->isVisible());
    QVERIFY(widget<QToolButton>(f, "all_filter_button")->isChecked());
    QVERIFY(widget<QLineEdit>(f, "search_edit")->text().isEmpty());
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
    QCOMPARE(session().cur_lv_ind, 0);
    QVERIFY(!shown_keys().isEmpty());
}

// Starts with neither database there and shows that closing writes the settings but does not
// create an empty database. The path of the notes file is still stored, though no such file
// exists.
void TestMainWindow::close_writes_settings_and_no_database() {
    QFile::remove(dir.filePath("notes.hvdn"));
    QFile::remove(dir.filePath("tasks.hvdt"));
    MainWindow& f = start();
    type("zz");
    f.resize(900, f.height());
    QVERIFY(f.close());
    QVERIFY(!QFile::exists(dir.filePath("notes.hvdn")));
    QVERIFY(!QFile::exists(dir.filePath("tasks.hvdt")));
    const SettingsFile s(dir.filePath("hvd.ini"));
    // The width is stored as tasks mode would have it: 900 in notes mode plus the 167 that the
    // task panel adds gives 1067. The same 167 is checked in modes_keep_their_search_text.
    QCOMPARE(s.read_int(u"Position", u"widtht", 0), 1067);
    QCOMPARE(s.read_int(u"Position", u"HLinesW", 0), 440);
    QCOMPARE(s.read_int(u"Position", u"KeysW", 0), 280);
    QCOMPARE(s.read_text(u"Misc", u"filtern", {}), QStringLiteral("zz"));
    // The fallback of -1 tells a missing key from a stored 0, which is notes mode.
    QCOMPARE(s.read_int(u"Misc", u"task_mode", -1), 0);
    QCOMPARE(s.read_text(u"Editor", u"FontName", {}), QStringLiteral("Ariel"));
    QCOMPARE(s.read_int(u"Editor", u"BGColor", 0), 0xFFFFFF);
    QCOMPARE(s.read_text(u"Path", u"hvdn_path", {}), dir.filePath("notes.hvdn"));
    QVERIFY(dialogs.shown.isEmpty());
    // The next start in tasks mode opens 1067 wide; the search starts empty.
    form.reset();
    // Written after form.reset(), so the old window can no longer write its own mode over it.
    SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"task_mode", 1);
    MainWindow& again = start();
    QCOMPARE(again.width(), 1067);
    QVERIFY(widget<QLineEdit>(again, "search_edit")->text().isEmpty());
}

// Follows one search as it narrows: "ca" leaves cat food and catalog, "catalog" leaves one row,
// "catalogx" none. With no rows the editors are emptied, so a record that no longer matches does
// not stay on show.
void TestMainWindow::typing_rerates_and_opens_row_zero() {
    MainWindow& f = start();
    type("ca");
    QCOMPARE(session().search_words, QStringList{"ca"});
    QCOMPARE(session().result_rows.size(), 2);
    QCOMPARE(f.result_model()->rowCount(), 2);
    QCOMPARE(session().cur_lv_ind, 0);
    // The order of the two rows depends on their rating, so the test asks the model which record
    // is in row 0 and does not name one.
    QCOMPARE(shown_keys(), f.result_model()->index(0, 1).data().toString());
    type("talog");
    QCOMPARE(shown_keys(), QStringLiteral("catalog"));
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), QStringLiteral("Cat and catalog\n"));
    type("x");
    QCOMPARE(f.result_model()->rowCount(), 0);
    QVERIFY(shown_keys().isEmpty());
    QVERIFY(widget<QTextEdit>(f, "body_edit")->toPlainText().isEmpty());
}

// A text set in one go loses its first comma only: "x,y,z" becomes "xy,z", and the comma left
// splits it into the words "xy" and "z". The cursor has to end behind the last of the 4 characters
// with nothing selected, or the next key would land in the wrong place or replace text.
void TestMainWindow::comma_is_removed_from_the_search() {
    MainWindow& f = start();
    widget<QLineEdit>(f, "search_edit")->setText(QStringLiteral("x,y,z"));
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->text(), QStringLiteral("xy,z"));
    QCOMPARE(session().search_words, (QStringList{"xy", "z"}));
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->cursorPosition(), 4);
    QVERIFY(!widget<QLineEdit>(f, "search_edit")->hasSelectedText());
}

// All 4 notes of the fixture come back once the search is empty, and the tool tip that explains
// the double click is gone after its first use.
void TestMainWindow::double_click_empties_search_and_drops_hint() {
    MainWindow& f = start();
    type("dog");
    QCOMPARE(session().result_rows.size(), 1);
    QTest::mouseDClick(widget<QLineEdit>(f, "search_edit"), Qt::LeftButton);
    QVERIFY(widget<QLineEdit>(f, "search_edit")->text().isEmpty());
    QCOMPARE(session().result_rows.size(), 4);
    QVERIFY(widget<QLineEdit>(f, "search_edit")->toolTip().isEmpty());
}

// One empty line at the end of a body separates records and is not shown. Cat food has one, so its
// text ends at "feed twice"; catalog has two, so one line break is left.
void TestMainWindow::opening_drops_one_last_empty_line() {
    MainWindow& f = start();
    type("cat");
    // Finds cat food's row by its keywords, as the rating decides the order; with two rows the
    // other one is 1 - food.
    const int food = f.result_model()->index(0, 1).data().toString() == "cat food" ? 0 : 1;
    f.open_row(food);
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), QStringLiteral("feed twice"));
    f.open_row(1 - food);
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), QStringLiteral("Cat and catalog\n"));
    // An index past the rows opens nothing and keeps the record's names.
    const QString keys = session().on_show.keys;
    f.open_row(7);
    QCOMPARE(session().cur_lv_ind, 7);
    QCOMPARE(session().on_show.keys, keys);
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), QStringLiteral("Cat and catalog\n"));
}

// Covers the ways to open a row from the list: a click, a single key and a held key. The release
// of the key is what opens the row, not the press.
void TestMainWindow::clicking_and_keys_open_rows() {
    MainWindow& f = start();
    QTableView* list = widget<QTableView>(f, "result_list");
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    const QRect second = list->visualRect(f.result_model()->index(1, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(session().cur_lv_ind, 1);
    QCOMPARE(shown_keys(), f.result_model()->index(1, 1).data().toString());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(session().cur_lv_ind, 2);
    QCOMPARE(shown_keys(), f.result_model()->index(2, 1).data().toString());
    QVERIFY(dialogs.shown.isEmpty());
    // A held key: its repeated releases open nothing, the last one opens the
    // row reached.
    f.open_row(0);
    // QTest::keyClick cannot mark an event as a repeat, so the events are made by hand. sendEvent
    // delivers at once, which is why an event on the stack is enough.
    auto down = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(list, &event);
    };
    // From row 0 the first press moves the list to row 1, but the release marked as a repeat opens
    // nothing, so cur_lv_ind is still 0. The second press moves on to row 2, and the real release
    // opens that one.
    down(QEvent::KeyPress, false);
    down(QEvent::KeyRelease, true);
    QCOMPARE(session().cur_lv_ind, 0);
    down(QEvent::KeyPress, true);
    down(QEvent::KeyRelease, false);
    QCOMPARE(session().cur_lv_ind, 2);
    QCOMPARE(shown_keys(), f.result_model()->index(2, 1).data().toString());
}

void TestMainWindow::equal_keywords_open_the_row_chosen_data() {
    QTest::addColumn<int>("shown");  // header line of the twin on show
    QTest::addColumn<int>("chosen"); // header line of the twin chosen
    QTest::addColumn<bool>("by_key");
    QTest::addColumn<int>("edit"); // 0 none, 1 edited and answered No, 2 edited with autosave
    QTest::addRow("click the second") << 0 << 2 << false << 0;
    QTest::addRow("click the first") << 2 << 0 << false << 0;
    QTest::addRow("arrow key") << 0 << 2 << true << 0;
    QTest::addRow("click after No") << 0 << 2 << false << 1;
    QTest::addRow("click after autosave") << 0 << 2 << false << 2;
    QTest::addRow("arrow key after autosave") << 0 << 2 << true << 2;
    QTest::addRow("click an earlier twin after autosave") << 2 << 0 << false << 2;
    // The record clicked is the one being edited: answering No must bring its stored text back,
    // not leave the edit on show.
    QTest::addRow("click the row on show after No") << 0 << 0 << false << 1;
}

// Two records with the same keywords: the row chosen is the one that opens,
// also after a save in the prompt has moved the saved record to the end.
void TestMainWindow::equal_keywords_open_the_row_chosen() {
    QFETCH(int, shown);
    QFETCH(int, chosen);
    QFETCH(bool, by_key);
    QFETCH(int, edit);
    write_bytes(dir.filePath("notes.hvdn"), "~^~^~^~twin\r\nfirst twin\r\n"
                                            "~^~^~^~twin\r\nsecond twin\r\n"
                                            "~^~^~^~other\r\nthird\r\n");
    // Has to be in the file before start(), so that the window comes up with autosave on.
    if (edit == 2)
        SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"autosave", 1);
    MainWindow& f = start();
    type("twin");
    QCOMPARE(session().result_rows.size(), 2);
    // Gives the row, 0 or 1, of the twin whose header is at the given line. It reads the rows at
    // the time of the call, so it holds only before the edit is saved: a save moves the record to
    // the end of the file and shifts the lines.
    auto row_of = [&](int line) { return session().result_rows.at(0).line == line ? 0 : 1; };
    const QString chosen_body =
        chosen == 0 ? QStringLiteral("first twin") : QStringLiteral("second twin");
    f.open_row(row_of(shown));
    // Makes the record count as changed, so leaving it asks or, with autosave, saves.
    if (edit > 0)
        QTest::keyClicks(widget<QTextEdit>(f, "body_edit"), "edited ");
    if (edit == 1)
        dialogs.answers << Dialogs::Answer::No;
    QTableView* list = widget<QTableView>(f, "result_list");
    if (by_key) {
        list->setFocus();
        // The search leaves just the two twins, so they are neighbours and one arrow key reaches
        // the other.
        QTest::keyClick(list, row_of(chosen) > row_of(shown) ? Qt::Key_Down : Qt::Key_Up);
    } else {
        const QRect rect = list->visualRect(f.result_model()->index(row_of(chosen), 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), chosen_body);
    QCOMPARE(shown_keys(), QStringLiteral("twin"));
    QCOMPARE(dialogs.shown.size(), edit == 1 ? 1 : 0);
    QFile file(dir.filePath("notes.hvdn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The edit gets to the disk with autosave only; after No it must be in neither the window nor
    // the file.
    QCOMPARE(file.readAll().contains("edited"), edit == 2);
}

// Pairs the answers that do not save with the ways to leave a record. Closing the box counts like
// No. The answer is carried as an int and cast back in the test.
void TestMainWindow::save_prompt_answers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("action");
    QTest::addRow("typing, No") << int(Dialogs::Answer::No) << "type";
    QTest::addRow("typing, closed box") << int(Dialogs::Answer::Closed) << "type";
    QTest::addRow("mode switch, No") << int(Dialogs::Answer::No) << "mode";
    QTest::addRow("mode switch, closed box") << int(Dialogs::Answer::Closed) << "mode";
    QTest::addRow("Search Text, No") << int(Dialogs::Answer::No) << "search text";
    QTest::addRow("row click, closed box") << int(Dialogs::Answer::Closed) << "click";
}

// Leaving an edited record asks with its opened keywords; either answer
// drops the edit, the action goes on, and the record it opens has Save off.
void TestMainWindow::save_prompt_answers() {
    QFETCH(int, answer);
    QFETCH(QString, action);
    MainWindow& f = start();
    // Taken before the edit, since the question must name the record by the keywords it was opened
    // with and not by the text now in the editor.
    const QString opened = shown_keys();
    QTest::keyClicks(widget<QLineEdit>(f, "keywords_edit"), "changed ");
    QVERIFY(widget<QToolButton>(f, "save_button")->isEnabled());
    QVERIFY(widget<QAction>(f, "save_action")->isEnabled());
    // Queued before the action, because the question comes up in the middle of it.
    dialogs.answers << Dialogs::Answer(answer);
    QString expected_keys = QStringLiteral("dog");
    if (action == u"type") {
        // Three keys, but the list compared below holds a single question: the first key drops the
        // edit and the other two find nothing left to ask about.
        type("dog");
    } else if (action == u"mode") {
        widget<QToolButton>(f, "mode_button")->click();
        QCOMPARE(session().mode, Mode::Tasks);
        // Read after the switch, when the rows are those of the tasks.
        expected_keys = session().result_rows.at(0).keys;
    } else if (action == u"search text") {
        // Turning body search on runs the search again and opens the same record, now with its
        // stored keywords in place of the edited ones.
        widget<QCheckBox>(f, "body_search_box")->click();
        QVERIFY(widget<QCheckBox>(f, "body_search_box")->isChecked());
        expected_keys = opened;
    } else {
        QTableView* list = widget<QTableView>(f, "result_list");
        const QRect second = list->visualRect(f.result_model()->index(1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        expected_keys = session().result_rows.at(1).keys;
    }
    QCOMPARE(dialogs.shown, QStringList{QStringLiteral("Save changes in \"%1\" ?").arg(opened)});
    QCOMPARE(shown_keys(), expected_keys);
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
    QFile file(dir.filePath("notes.hvdn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("changed"));
}

// With autosave on, a search key that leaves an edited record writes it to the file and shows no
// dialog.
void TestMainWindow::autosave_saves_without_asking() {
    SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"autosave", 1);
    MainWindow& f = start();
    type("dog");
    widget<QTextEdit>(f, "body_edit")->setPlainText(QStringLiteral("walk the dog"));
    QVERIFY(widget<QToolButton>(f, "save_button")->isEnabled());
    // The search becomes "dogx", which matches nothing, so the edited record is left and has to be
    // on disk by the time the key is handled.
    type("x");
    QVERIFY(dialogs.shown.isEmpty());
    QFile file(dir.filePath("notes.hvdn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("walk the dog"));
    // The save on the first key leaves the search text as typed, not
    // selected for the next key to replace.
    widget<QLineEdit>(f, "search_edit")->clear();
    widget<QTextEdit>(f, "body_edit")->setPlainText(QStringLiteral("edited again"));
    // The save happens on "d". Were the text selected afterwards, "o" would replace it and the
    // search would read "o" and not "do".
    type("do");
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->text(), QStringLiteral("do"));
    QCOMPARE(shown_keys(), QStringLiteral("dog"));
}

// Cancel must stop the close before anything is stored: the window, the edit and the settings stay
// as they were. No then lets the same close go through.
void TestMainWindow::close_prompt_cancel_keeps_window() {
    MainWindow& f = start();
    widget<QTextEdit>(f, "body_edit")->setPlainText(QStringLiteral("edited"));
    dialogs.answers << Dialogs::Answer::Cancel;
    QVERIFY(!f.close());
    QVERIFY(f.isVisible());
    QCOMPARE(widget<QTextEdit>(f, "body_edit")->toPlainText(), QStringLiteral("edited"));
    // Opens the file anew at each call, so it sees what is on disk at that moment; -1 means the
    // key is not there.
    auto left_written = [&] {
        return SettingsFile(dir.filePath("hvd.ini")).read_int(u"Position", u"left", -1) != -1;
    };
    QVERIFY(!left_written());
    // The edit is still there after Cancel, so the second close asks again and needs an answer of
    // its own.
    dialogs.answers << Dialogs::Answer::No;
    QVERIFY(f.close());
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(left_written());
}

// Filling the editors from a record raises the same change signals as typing does. This walks
// through search, modes and a filter to show that such changes do not count as edits; if they did,
// Save would light up and the next step would ask.
void TestMainWindow::program_changes_leave_save_disabled() {
    MainWindow& f = start();
    type("cat");
    widget<QCheckBox>(f, "body_search_box")->click();
    widget<QToolButton>(f, "mode_button")->click();
    widget<QToolButton>(f, "red_filter_button")->click();
    widget<QToolButton>(f, "mode_button")->click();
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
    QVERIFY(!widget<QAction>(f, "save_action")->isEnabled());
    // Typing in the body with no rows is not tracked.
    type("nothingmatches");
    // The search has left no record on show, so there is nothing the typed character could be
    // saved to.
    QTest::keyClicks(widget<QTextEdit>(f, "body_edit"), "x");
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
    QVERIFY(dialogs.shown.isEmpty());
}

// The tool tip is a hint for a field not yet used, so the first typed character removes it.
void TestMainWindow::keywords_hint_goes_after_first_change() {
    MainWindow& f = start();
    QCOMPARE(widget<QLineEdit>(f, "keywords_edit")->toolTip(), QStringLiteral("Keywords editor"));
    QTest::keyClicks(widget<QLineEdit>(f, "keywords_edit"), "a");
    QVERIFY(widget<QLineEdit>(f, "keywords_edit")->toolTip().isEmpty());
    QTest::keyClick(widget<QToolButton>(f, "undo_button"),
                    Qt::Key_Space); // the body's undo leaves Save on
    QVERIFY(widget<QToolButton>(f, "save_button")->isEnabled());
}

// The two modes have a search text each, and a switch brings back the one last typed there: "cat"
// for notes, "be" for tasks. The window grows by 167 for the task panel and shrinks by as much on
// the way back.
void TestMainWindow::modes_keep_their_search_text() {
    MainWindow& f = start();
    const int notes_width = f.width();
    const int list_width = widget<QWidget>(f, "list_panel")->width();
    const int left = f.pos().x();
    // The trip between the modes reads and writes no file.
    const QStringList files = {"hvd.ini", "notes.hvdn", "tasks.hvdt"};
    // The bytes are read after start() and compared at the end, so a write made by the switches
    // shows up and one made earlier by the start does not.
    QByteArrayList before;
    for (const QString& name : files)
        before << read_bytes(dir.filePath(name));
    type("cat");
    widget<QToolButton>(f, "mode_button")->click();
    // The switch leaves resize and layout events pending; the widths below are settled only after
    // these have run.
    QApplication::processEvents();
    QCOMPARE(session().mode, Mode::Tasks);
    QCOMPARE(f.width(), notes_width + 167);
    // The panel takes the new room on the right; the list keeps its width.
    QCOMPARE(f.pos().x(), left);
    QCOMPARE(widget<QWidget>(f, "list_panel")->width(), list_width);
    QCOMPARE(widget<QTableView>(f, "result_list")->columnWidth(1), 280);
    QVERIFY(widget<TaskPanel>(f, "task_panel")->isVisible());
    QCOMPARE(widget<QToolButton>(f, "mode_button")->toolTip(), QStringLiteral("Switch to notes"));
    QCOMPARE(f.result_model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Days left"));
    // Nothing has been typed in tasks mode yet, so "cat" must not carry over.
    QVERIFY(widget<QLineEdit>(f, "search_edit")->text().isEmpty());
    type("be");
    widget<QToolButton>(f, "mode_button")->click();
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->text(), QStringLiteral("cat"));
    QCOMPARE(session().result_rows.size(), 2);
    QApplication::processEvents();
    QCOMPARE(f.width(), notes_width);
    QCOMPARE(widget<QWidget>(f, "list_panel")->width(), list_width);
    // After a trip through tasks mode this column is 90 wide in notes mode, not the 50 that
    // first_start_geometry finds.
    QCOMPARE(widget<QTableView>(f, "result_list")->columnWidth(2), 90);
    widget<QToolButton>(f, "mode_button")->click();
    QCOMPARE(widget<QLineEdit>(f, "search_edit")->text(), QStringLiteral("be"));
    QCOMPARE(shown_keys(), QStringLiteral("beta"));
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(read_bytes(dir.filePath(files[i])), before[i]);
}

// Starts in tasks mode, where rows have colours and the filter buttons act. Beta is the one red
// task: 1 day left, which is within its 2 red days.
void TestMainWindow::colour_filters_and_row_colours() {
    SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"task_mode", 1);
    MainWindow& f = start();
    QCOMPARE(session().result_rows.size(), 4);
    widget<QToolButton>(f, "red_filter_button")->click();
    QCOMPARE(session().color_filter, ColourFilter::Red);
    QVERIFY(widget<QToolButton>(f, "red_filter_button")->isChecked());
    QVERIFY(!widget<QToolButton>(f, "all_filter_button")->isChecked());
    QCOMPARE(session().result_rows.size(), 1);
    QCOMPARE(shown_keys(), QStringLiteral("beta"));
    QCOMPARE(f.result_model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(),
             QColor(254, 192, 192));
    // The filter survives a trip through notes mode.
    widget<QToolButton>(f, "mode_button")->click();
    // Notes have no colour, so the model gives an empty value and the view paints its own
    // background.
    QCOMPARE(f.result_model()->index(0, 1).data(Qt::BackgroundRole), QVariant());
    widget<QToolButton>(f, "mode_button")->click();
    QCOMPARE(session().result_rows.size(), 1);
    QVERIFY(widget<QToolButton>(f, "red_filter_button")->isChecked());
    widget<QToolButton>(f, "all_filter_button")->click();
    QCOMPARE(session().result_rows.size(), 4);
    QVERIFY(widget<QToolButton>(f, "all_filter_button")->isChecked());
    // The -1 stands for a record not found. No row has that number, so the keywords check fails
    // and nothing is read out of range.
    const int last = rows_of(session().result_rows, QStringLiteral("short")).value(0, -1);
    // Options that are not 16 fields: the window colour.
    QCOMPARE(f.result_model()->index(last, 1).data().toString(), QStringLiteral("short"));
    QCOMPARE(f.result_model()->index(last, 1).data(Qt::BackgroundRole).value<QColor>(),
             widget<QTableView>(f, "result_list")->palette().color(QPalette::Base));
}

// Checks the panel with three kinds of options: those the load pass has corrected, raw ones handed
// straight to the panel, and a list too short to use.
void TestMainWindow::task_panel_filled_from_options() {
    SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"task_mode", 1);
    MainWindow& f = start();
    TaskPanel* p = widget<TaskPanel>(f, "task_panel");
    type("gamma");
    QCOMPARE(widget<QDateEdit>(*p, "completion_date_edit")->date(), QDate(2026, 3, 1));
    QVERIFY(widget<QCheckBox>(*p, "done_box")->isChecked());
    QCOMPARE(widget<QLineEdit>(*p, "yellow_days_edit")->text(),
             QStringLiteral("0")); // the load pass capped 1500
    // Goes around the load pass, so the panel gets the 1500 that loading turns into 0. It shows
    // the number as given, but the yellow date stays at the completion date and is not moved 1500
    // days back.
    p->fill_from_options(u"20260301,,,1500,2,0,0,1,3,0,,,,,,", fixed_today);
    QCOMPARE(widget<QLineEdit>(*p, "yellow_days_edit")->text(), QStringLiteral("1500"));
    QCOMPARE(widget<QDateEdit>(*p, "yellow_date_edit")->date(),
             widget<QDateEdit>(*p, "completion_date_edit")->date());
    // Without this the next keys would extend the search to "gammashort", which matches nothing.
    widget<QLineEdit>(f, "search_edit")->clear();
    type("short");
    // With 3 fields in place of 16 nothing of the record is used, not even its own date 20260401.
    // The dates show 1 January 2020, the days fields that date as a number, and the boxes are off.
    QCOMPARE(widget<QDateEdit>(*p, "completion_date_edit")->date(), QDate(2020, 1, 1));
    QCOMPARE(widget<QLineEdit>(*p, "yellow_days_edit")->text(), QStringLiteral("20200101"));
    QCOMPARE(widget<QLineEdit>(*p, "red_days_edit")->text(), QStringLiteral("20200101"));
    QCOMPARE(widget<QDateEdit>(*p, "red_date_edit")->date(), QDate(2020, 1, 1));
    QVERIFY(!widget<QCheckBox>(*p, "weekly_box")->isChecked() &&
            !widget<QCheckBox>(*p, "monthly_box")->isChecked() &&
            !widget<QCheckBox>(*p, "done_box")->isChecked());
    // Filling the panel, whether from a record or by the direct call, must not count as an edit.
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
}

// Both search words are marked in the body "Cat and catalog". "cat" occurs at 0 and at 8, whatever
// the case, and the selection ends up on the one at 8.
void TestMainWindow::search_text_highlights_words() {
    MainWindow& f = start();
    widget<QCheckBox>(f, "body_search_box")->click();
    type("ca cat");
    f.open_row(rows_of(session().result_rows, QStringLiteral("catalog")).value(0, -1));
    QCOMPARE(shown_keys(), QStringLiteral("catalog"));
    QTextCursor c = widget<QTextEdit>(f, "body_edit")->textCursor();
    QCOMPARE(c.selectionStart(), 8);
    QCOMPARE(c.selectedText(), QStringLiteral("cat"));
    // charFormat describes the character before the cursor, so the cursor goes one past pos. Text
    // with no background gives an invalid colour, which differs from any real one.
    auto background_at = [&](int pos) {
        QTextCursor probe(widget<QTextEdit>(f, "body_edit")->document());
        probe.setPosition(pos + 1);
        const QTextCharFormat format = probe.charFormat();
        return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color()
                                                                : QColor();
    };
    QCOMPARE(background_at(0), QColor(255, 255, 0));
    QCOMPARE(background_at(8), QColor(255, 255, 0));
    // Position 4 is the "a" of "and", which no search word matches, so it must stay unmarked.
    QVERIFY(background_at(4) != QColor(255, 255, 0));
    QVERIFY(!widget<QToolButton>(f, "save_button")->isEnabled());
    // With body search, "ship" finds the note whose body says Shipping.
    widget<QLineEdit>(f, "search_edit")->setText(QStringLiteral("ship"));
    QCOMPARE(shown_keys(), QStringLiteral("boat"));
}

// Screen readers and UI automation find every control by its name; Tab walks
// the window from the search field down and across, never stuck in a control.
void TestMainWindow::controls_are_named_and_tab_runs_through_them() {
    // Tasks mode shows the task panel, so its fields are part of the checks and of the walk.
    SettingsFile(dir.filePath("hvd.ini")).write_int(u"Misc", u"task_mode", 1);
    MainWindow& f = start();
    const QList<QWidget*> widgets = f.findChildren<QWidget*>();
    QStringList control_names;
    for (QWidget* w : widgets) {
        // Labels take no focus but are read out, so they need names as well. Widgets whose names
        // begin with "qt_" are inner parts that Qt makes itself and are left out.
        const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(w);
        if (!control || !w->isVisible() || w->objectName().startsWith(u"qt_"))
            continue;
        QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        // Only controls that take the focus go into the check for unique names; a label may share
        // its name with the field it describes.
        if (w->focusPolicy() != Qt::NoFocus)
            control_names << w->accessibleName();
    }
    for (QWidget* w : widgets) // containers that automation walks through
        if (w->objectName().startsWith(u"Panel"))
            control_names << w->accessibleName();
    // If removing duplicates shortens the list, two controls have the same name and automation
    // could not tell them apart.
    const qsizetype all = control_names.size();
    control_names.removeDuplicates();
    QCOMPARE(control_names.size(), all);
    // focusWidget() gives null while no window of the program is active, so the checks below need
    // an active window first.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The first show and each mode switch leave the focus in the result list.
    QCOMPARE(QApplication::focusWidget(), widget<QTableView>(f, "result_list"));
    // Two switches end in tasks mode again, which the Tab walk below relies on for the panel's
    // fields.
    for (int i = 0; i < 2; ++i) {
        widget<QLineEdit>(f, "search_edit")->setFocus();
        widget<QToolButton>(f, "mode_button")->click();
        QCOMPARE(QApplication::focusWidget(), widget<QTableView>(f, "result_list"));
    }
    widget<QLineEdit>(f, "search_edit")->setFocus();
    QStringList order;
    // The walk ends when it is back at the search field; the limit of 40 stops it if some control
    // keeps the focus. On an empty list value(-1) gives an empty string, so the first pass needs
    // no special case.
    for (int i = 0; i < 40 && order.value(order.size() - 1) != u"search_edit"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (w->objectName().startsWith(u"qt_")) // a date picker's own edit line
            w = w->parentWidget();
        // Tab walks a date's day, month and year first; Save is in the walk
        // only while enabled, and the days edits act on any key release.
        if (w->objectName() != order.value(order.size() - 1) &&
            w != widget<QToolButton>(f, "save_button"))
            order << w->objectName();
    }
    // Starts with the control after the search field and ends with the search field itself, as the
    // walk adds a name once the key has moved the focus.
    const QStringList expected = {
        "body_search_box",     "result_list",          "keywords_edit",
        "body_edit",           "completion_date_edit", "weekly_box",
        "monthly_box",         "yellow_date_edit",     "yellow_days_edit",
        "red_date_edit",       "red_days_edit",        "done_box",
        "open_button",         "undo_button",          "paste_button",
        "add_button",          "delete_button",        "mode_button",
        "white_filter_button", "yellow_filter_button", "red_filter_button",
        "green_filter_button", "all_filter_button",    "search_edit"};
    QCOMPARE(order, expected);
    // The body editor must pass Tab on and not take it as text.
    QVERIFY(widget<QTextEdit>(f, "body_edit")->toPlainText().indexOf(u'\t') < 0);
}

// Colours with the high bit set name system colours: the body shows the
// palette's colours for them, and the same words go back at close.
void TestMainWindow::system_colours_apply_and_are_written_back() {
    {
        // The inner block ends this object before the window opens the same file.
        SettingsFile s(dir.filePath("hvd.ini"));
        s.write_int(u"Editor", u"BGColor", int(0x80000005u)); // window
        s.write_int(u"Editor", u"Color", int(0x80000008u));   // window text
    }
    MainWindow& f = start();
    const QPalette body = widget<QTextEdit>(f, "body_edit")->palette();
    QCOMPARE(body.color(QPalette::Base), f.palette().color(QPalette::Base));
    QCOMPARE(body.color(QPalette::Text), f.palette().color(QPalette::Text));
    QVERIFY(f.close());
    const SettingsFile s(dir.filePath("hvd.ini"));
    // The same words read as signed 32-bit numbers: 0x80000005 is -2147483648 + 5, that is
    // -2147483643. Writing back the colour they were resolved to would cut the tie to the system's
    // colours.
    QCOMPARE(s.read_int(u"Editor", u"BGColor", 0), -2147483643);
    QCOMPARE(s.read_int(u"Editor", u"Color", 0), -2147483640);
}

// Two screens, as the list and its columns get other widths on each.
void TestMainWindow::list_columns_fill_the_list_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addRow("1920x1080") << QSize(1920, 1080);
    QTest::addRow("1024x768") << QSize(1024, 768);
}

// With more rows than fit, the empty last column gives way to the vertical
// scroll bar: the grid fills the list and no horizontal scroll bar appears.
void TestMainWindow::list_columns_fill_the_list() {
    // The 80 records are more than the list can show at either size, which makes the vertical
    // scroll bar appear.
    QFETCH(QSize, screen);
    QByteArray many;
    for (int i = 0; i < 80; ++i)
        many += "~^~^~^~note" + QByteArray::number(i) + "\r\nbody\r\n";
    write_bytes(dir.filePath("notes.hvdn"), many);
    MainWindow& f = start(screen);
    // The scroll bar takes its room when the layout events run, so the widths are compared after
    // them.
    QApplication::processEvents();
    QTableView* list = widget<QTableView>(f, "result_list");
    QVERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // The viewport's width already leaves out the scroll bar. A longer header would bring up the
    // horizontal scroll bar, a shorter one would leave a gap at the right.
    QCOMPARE(list->horizontalHeader()->length(), list->viewport()->width());
}

// Makes the main function with a QApplication and runs the test slots. The moc output is included
// below because the class with Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
