/*
 * Exercises the file commands of the main window (new, open, save as, import, export), plus the
 * options dialog and help, through the same actions and buttons a user would press. Each test
 * starts its own Window on temporary databases and queues the replies of the file, font, colour
 * and question dialogs before triggering the command that consumes them. The checks then compare
 * three places that may rightly differ: the session in memory, the bytes on disk and the stored
 * settings. Database paths reach the settings at once, while fonts and colours wait until the
 * window closes.
 */
#include "../common/test_window.h"
#include "search/rating.h"
#include "ui/options_dialog.h"
#include "widget_by_name.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QDate today(2020, 3, 5); // a Thursday
const QString bar(70, QLatin1Char('='));
// The record a new or empty database shows, with two placeholder keywords and no body.
const QString seed_note = "~^~^~^~keyword1 keyword2";

// The shared test window, started on this file's today.
struct Window : TestWindow {
    Window(const QStringList& notes, const QStringList& tasks, Mode mode = Mode::Notes)
        : TestWindow(notes, tasks, mode, today) {}
    // Reads the listing that export leaves in the data folder; a second export replaces the first,
    // so call it after the export under test.
    QString listing() const { return QString::fromUtf8(read_bytes(path("hvdtmp.txt"))); }
};

// A repeating task dated 1 March, four days before today. Opening it on 5 March should turn it
// into moved_weekly: the date becomes Monday 9 March, the eighth and ninth fields go back to 0 and
// the tenth, the days left, becomes 4.
const QString done_weekly = "~^~^~^~gym~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,";
const QString moved_weekly = "~^~^~^~gym~-~-~-~20200309,1,,0,0,0,0,0,0,4,,,,,,";
const QString open_task = "~^~^~^~pay rent~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,";

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
  private slots:
    void new_in_both_modes_data();
    void new_in_both_modes();
    void new_cancelled_changes_nothing();
    void open_empty_file_shows_seed_without_writing();
    void open_tasks_moves_passed_repeating_tasks();
    void open_missing_file_is_reported_and_kept();
    void save_as_leaves_pending_edits_pending();
    void import_twice_then_into_itself();
    void import_notes_file_in_tasks_mode();
    void export_with_and_without_search_words();
    void export_of_seed_only_database();
    void export_write_failure_is_reported();
    void options_changes_reach_settings_at_close();
    void font_colours_apply_and_reach_settings_at_close();
    void help_opens_chm_or_html_page();
};

void TestFiles::new_in_both_modes_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("seed");
    QTest::addRow("notes") << Mode::Notes << "fresh.hvdn"
                           << "hvdn_path" << seed_note;
    // A seed task is dated today, 20200305, so its days left are 0.
    QTest::addRow("tasks") << Mode::Tasks << "fresh.hvdt"
                           << "hvdt_path" << seed_note + "~-~-~-~20200305,,,0,0,0,0,0,0,0,,,,,,";
}

void TestFiles::new_in_both_modes() {
    QFETCH(Mode, mode);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, seed);
    Window win({"~^~^~^~old note", "n"}, {open_task}, mode);
    // Remembered so the test can show that a new database in one mode leaves the other mode's
    // database open.
    const QString other_path =
        mode == Mode::Tasks ? win.w.session().notes.path : win.w.session().tasks.path;
    // Left in the search field on purpose: the new database must clear it, or its seed record
    // would be filtered by an old word.
    widget<QLineEdit>(*win.w, "search_edit")->setText("old");
    // Given without an extension; the program has to add the one that fits the mode, giving
    // fresh.hvdn or fresh.hvdt.
    win.dialogs.file_names = {win.path("fresh")};
    widget<QAction>(*win.w, "new_action")->trigger();

    const QString path = win.path(name);
    QCOMPARE(win.w.session().current_path(), path);
    QCOMPARE(win.stored("Path", key), path);
    // Unlike opening an empty file, New writes the seed record to disk immediately.
    QCOMPARE(read_bytes(path), crlf({seed}));
    // The dialog receives the suffix without its dot: the last four characters of "fresh.hvdn" are
    // "hvdn".
    QCOMPARE(win.dialogs.save_suffixes, QStringList{name.right(4)});
    QCOMPARE(win.w->windowTitle(), "Halvedon 1.03      " + path);
    QCOMPARE(win.row_keys(), QStringList{"keyword1 keyword2"});
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(),
             QStringLiteral("keyword1 keyword2"));
    QVERIFY(widget<QLineEdit>(*win.w, "search_edit")->text().isEmpty());
    QCOMPARE(mode == Mode::Tasks ? win.w.session().notes.path : win.w.session().tasks.path,
             other_path);
    QVERIFY(!win.modified());
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestFiles::new_cancelled_changes_nothing() {
    Window win({"~^~^~^~old note", "n"}, {open_task});
    // Creates a pending edit, so New has to ask about it before it can replace the database.
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("typed");
    QVERIFY(win.modified());
    win.dialogs.answers = {Dialogs::Answer::No};
    // A null name stands for a cancelled file dialog.
    win.dialogs.file_names = {QString()};
    widget<QAction>(*win.w, "new_action")->trigger();
    QCOMPARE(win.dialogs.shown, QStringList{"Save changes in \"old note\" ?"});
    QCOMPARE(win.w.session().notes.path, win.path("notes.hvdn"));
    QCOMPARE(read_bytes(win.path("notes.hvdn")), crlf({"~^~^~^~old note", "n"}));
    QCOMPARE(win.stored("Path", "hvdn_path"), QStringLiteral("<none>"));
    // Answering No drops the typed text even though New is then cancelled, so no edit is pending
    // afterwards.
    QVERIFY(!win.modified());
}

void TestFiles::open_empty_file_shows_seed_without_writing() {
    Window win({"~^~^~^~old note", "n"}, {open_task});
    const QString path = win.path("empty.hvdn");
    write_bytes(path, "");
    win.dialogs.file_names = {path};
    widget<QToolButton>(*win.w, "open_button")->click();
    QCOMPARE(win.row_keys(), QStringList{"keyword1 keyword2"});
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(),
             QStringLiteral("keyword1 keyword2"));
    // The seed record exists in memory only; the opened file stays at zero bytes.
    QCOMPARE(read_bytes(path), QByteArray());
    QCOMPARE(win.stored("Path", "hvdn_path"), path);
    QCOMPARE(win.w->windowTitle(), "Halvedon 1.03      " + path);
    QVERIFY(!win.modified());
}

void TestFiles::open_tasks_moves_passed_repeating_tasks() {
    Window win({seed_note}, {open_task}, Mode::Tasks);
    const QString path = win.path("week.hvdt");
    write_bytes(path, crlf({done_weekly, "go running"}));
    win.dialogs.file_names = {path};
    widget<QAction>(*win.w, "open_action")->trigger();
    // The list ends with an empty string because the file's last line is terminated too. The extra
    // parentheses keep the commas inside the braces from being read as further arguments of the
    // QCOMPARE macro.
    QCOMPARE(win.w.session().tasks.lines(), (QStringList{moved_weekly, "go running", ""}));
    QCOMPARE(win.w.session().result_rows.size(), 1);
    const ResultRow row = win.w.session().result_rows[0];
    // From 5 March to 9 March is 4 days.
    QCOMPARE(row.days_left, QStringLiteral("4"));
    QVERIFY(row.options.startsWith("20200309,1,"));
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->toPlainText(), QStringLiteral("go running"));
    // The moved date is held in memory; opening alone leaves the old date in the file.
    QCOMPARE(read_bytes(path), crlf({done_weekly, "go running"}));
}

void TestFiles::open_missing_file_is_reported_and_kept() {
    Window win({"~^~^~^~old note", "n"}, {open_task});
    const QString missing = win.path("gone.hvdn");
    win.dialogs.file_names = {missing};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QVERIFY(win.dialogs.shown[0].contains(missing));
    QCOMPARE(win.w.session().notes.path, win.path("notes.hvdn"));
    QCOMPARE(win.row_keys(), QStringList{"old note"});
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(win.stored("Path", "hvdn_path"), QStringLiteral("<none>"));
}

void TestFiles::save_as_leaves_pending_edits_pending() {
    Window win({"~^~^~^~old note", "n"}, {open_task});
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("changed");
    QVERIFY(win.modified());
    win.dialogs.file_names = {win.path("copy")};
    widget<QAction>(*win.w, "save_as_action")->trigger();
    const QString path = win.path("copy.hvdn");
    // The copy holds the record as last saved, with "n" and not "changed". The in-memory list's
    // trailing empty string is written as a line of its own, hence the extra "" here.
    QCOMPARE(read_bytes(path), crlf({"~^~^~^~old note", "n", ""}));
    QCOMPARE(win.w->windowTitle(), "Halvedon 1.03      " + path);
    QCOMPARE(win.stored("Path", "hvdn_path"), path);
    QCOMPARE(win.w.session().tasks.path, win.path("tasks.hvdt"));
    // Save as copies the database but does not commit the editor, so the edit must still be
    // pending.
    QVERIFY(win.modified());
    QVERIFY(win.dialogs.shown.isEmpty());

    widget<QToolButton>(*win.w, "save_button")
        ->click(); // the pending edit now goes to the new file
    QCOMPARE(read_bytes(path), crlf({"~^~^~^~old note", "changed"}));
    // After Save as the old file is no longer the target, so the later save must not touch it.
    QCOMPARE(read_bytes(win.path("notes.hvdn")), crlf({"~^~^~^~old note", "n"}));
}

void TestFiles::import_twice_then_into_itself() {
    Window win({"~^~^~^~alpha", "a"}, {open_task});
    const QString other = win.path("other.hvdn");
    write_bytes(other, crlf({"~^~^~^~ALPHA", "imported"}));
    // Matches no record, so the imported ones would stay hidden if import did not clear the
    // search.
    widget<QLineEdit>(*win.w, "search_edit")->setText("zzz");
    win.dialogs.file_names = {other, other};
    widget<QAction>(*win.w, "import_action")->trigger();
    widget<QAction>(*win.w, "import_action")->trigger();
    // Keywords are compared without regard to case, and a clash gets a "+" until the name is free.
    // ALPHA clashes with alpha and becomes ALPHA+; on the second import ALPHA and ALPHA+ are both
    // taken, which gives ALPHA++. An empty line separates the records.
    QCOMPARE(read_bytes(win.path("notes.hvdn")),
             crlf({"~^~^~^~alpha", "a", "", "~^~^~^~ALPHA+", "imported", "", "~^~^~^~ALPHA++",
                   "imported"}));
    QVERIFY(widget<QLineEdit>(*win.w, "search_edit")->text().isEmpty());
    QCOMPARE(win.row_keys().size(), 3);
    // The first row of the refreshed list is also the record open in the editor.
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), win.row_keys().value(0));

    // Importing the open database must take in the three records it had at the start and stop
    // there, not chase its own additions.
    win.dialogs.file_names = {win.path("notes.hvdn")};
    widget<QAction>(*win.w, "import_action")->trigger();
    const QStringList keys = win.row_keys();
    // Traced in file order: alpha finds alpha, ALPHA+ and ALPHA++ taken and becomes alpha+++.
    // ALPHA+ then also meets that new name and becomes ALPHA++++, and ALPHA++ ends as ALPHA+++++.
    // Compared as a set, since the order of the rows is not the point here.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
             (QSet<QString>{"alpha", "ALPHA+", "ALPHA++", "alpha+++", "ALPHA++++", "ALPHA+++++"}));
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestFiles::import_notes_file_in_tasks_mode() {
    Window win({seed_note}, {open_task}, Mode::Tasks);
    const QString notes = win.path("notes.hvdn");
    win.dialogs.file_names = {notes};
    widget<QAction>(*win.w, "import_action")->trigger();
    // The note is appended as it stands, after an empty line, without gaining a date part.
    QCOMPARE(read_bytes(win.path("tasks.hvdt")), crlf({open_task, "", seed_note}));
    QVERIFY(win.dialogs.shown.isEmpty());
}

void TestFiles::export_with_and_without_search_words() {
    Window win({"~^~^~^~beta one", "b1", "", "~^~^~^~alpha two", "a1", "", "~^~^~^~gamma", "g"},
               {open_task});
    widget<QAction>(*win.w, "export_action")->trigger();
    // With no search words, all records are listed in file order, each as bar, keywords, empty
    // line, body, empty line.
    QCOMPARE(win.listing(), QStringList({bar, "beta one", "", "b1", "", bar, "alpha two", "", "a1",
                                         "", bar, "gamma", "", "g", ""})
                                    .join("\r\n") +
                                "\r\n");
    QCOMPARE(win.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(win.path("hvdtmp.txt"))});

    // A record matches if it holds either word: "one" finds beta one, "two" finds alpha two, and
    // gamma drops out. The listing keeps beta before alpha although the search names "two" first.
    widget<QLineEdit>(*win.w, "search_edit")->setText("two one");
    QCOMPARE(win.row_keys().size(), 2);
    widget<QAction>(*win.w, "export_action")->trigger();
    QCOMPARE(
        win.listing(),
        QStringList({bar, "beta one", "", "b1", "", bar, "alpha two", "", "a1", ""}).join("\r\n") +
            "\r\n");
}

void TestFiles::export_of_seed_only_database() {
    Window win({}, {});
    widget<QAction>(*win.w, "export_action")->trigger();
    // The seed has no body line, so just the two empty lines around the missing body follow the
    // keywords.
    QCOMPARE(win.listing(), QStringList({bar, "keyword1 keyword2", "", ""}).join("\r\n") + "\r\n");
}

void TestFiles::export_write_failure_is_reported() {
    Window win({"~^~^~^~alpha", "a"}, {open_task});
    // A directory under the listing's name makes opening it for writing fail, whatever rights the
    // test runs with.
    QVERIFY(QDir(win.dir.path()).mkdir("hvdtmp.txt"));
    widget<QAction>(*win.w, "export_action")->trigger();
    QCOMPARE(win.dialogs.shown.size(), 1);
    QVERIFY2(win.dialogs.shown[0].contains("hvdtmp.txt"), qPrintable(win.dialogs.shown[0]));
    // A listing that could not be written must not be handed to the desktop, which would show
    // nothing or something stale.
    QVERIFY(win.desktop.opened.isEmpty());
}

void TestFiles::options_changes_reach_settings_at_close() {
    Window win({"~^~^~^~alpha", "a"}, {open_task});
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    QFont chosen(QStringLiteral("Courier"), 14);
    chosen.setItalic(true);
    // Replies are used up in click order: the editor button below takes Courier, the search button
    // takes Serif.
    win.dialogs.fonts = {chosen, QFont(QStringLiteral("Serif"), 11)};
    win.dialogs.colours = {QColor(0x10, 0x20, 0x30)};
    widget<QCheckBox>(*options, "autosave_box")->click();
    widget<QPushButton>(*options, "editor_font_button")->click();
    QVERIFY(!win.modified()); // a font change is no edit of the record
    widget<QPushButton>(*options, "editor_background_button")->click();
    QVERIFY(!win.modified());
    widget<QPushButton>(*options, "search_font_button")->click();
    widget<QPushButton>(*options, "close_button")->click();
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->font().family(), QStringLiteral("Courier"));
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->font().family(),
             QStringLiteral("Courier"));
    // The keywords field follows the editor font's family but not its italic style.
    QVERIFY(!widget<QLineEdit>(*win.w, "keywords_edit")->font().italic());
    // The font already shows in the window, but the settings stay untouched until close.
    QCOMPARE(win.stored("Editor", "FontName"), QStringLiteral("<none>"));

    win.w->close();
    QCOMPARE(win.stored("Misc", "autosave"), QStringLiteral("1"));
    QCOMPARE(win.stored("Editor", "FontName"), QStringLiteral("Courier"));
    QCOMPARE(win.stored("Editor", "Size"), QStringLiteral("14"));
    QCOMPARE(win.stored("Editor", "Style"), QStringLiteral("2"));
    // Colours are stored as a decimal number with blue in the high byte and red in the low one:
    // red 0x10, green 0x20 and blue 0x30 give 0x302010, which is stored as 3153936.
    QCOMPARE(win.stored("Editor", "BGColor"), QString::number(0x302010));
    QCOMPARE(win.stored("Search", "FontName"), QStringLiteral("Serif"));
    QCOMPARE(win.stored("Search", "Size"), QStringLiteral("11"));
}

// The font dialog has no colour: each font has a colour button of its own.
void TestFiles::font_colours_apply_and_reach_settings_at_close() {
    Window win({"~^~^~^~alpha", "a"}, {open_task});
    OptionsDialog* options = win.w->options_dialog();
    options->show();
    // Taken in click order: the search font gets the first colour, the editor font the second, and
    // nullopt makes the third dialog a cancelled one.
    win.dialogs.colours = {QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60), std::nullopt};
    widget<QPushButton>(*options, "search_font_colour_button")->click();
    widget<QPushButton>(*options, "editor_font_colour_button")->click();
    QVERIFY(!win.modified());
    widget<QPushButton>(*options, "editor_font_colour_button")
        ->click(); // cancelled: nothing changes
    widget<QPushButton>(*options, "close_button")->click();
    QCOMPARE(widget<QTextEdit>(*win.w, "body_edit")->palette().color(QPalette::Text),
             QColor(0x40, 0x50, 0x60));
    QCOMPARE(widget<QTableView>(*win.w, "result_list")->palette().color(QPalette::Text),
             QColor(0x10, 0x20, 0x30));
    // The sample label in the options dialog follows the editor's font colour, not the search
    // list's.
    QCOMPARE(widget<QLabel>(*options, "LabelFontArt")->palette().color(QPalette::WindowText),
             QColor(0x40, 0x50, 0x60));
    QCOMPARE(win.stored("Editor", "Color"), QStringLiteral("<none>"));

    win.w->close();
    QCOMPARE(win.stored("Search", "Color"), QString::number(0x302010));
    QCOMPARE(win.stored("Editor", "Color"), QString::number(0x605040));
    // No background was chosen in this test, yet closing writes one: white, the same number in
    // either byte order.
    QCOMPARE(win.stored("Editor", "BGColor"), QString::number(0xFFFFFF));
}

void TestFiles::help_opens_chm_or_html_page() {
    Window win({"~^~^~^~alpha", "a"}, {open_task});
    write_bytes(win.path("halvedon_help.html"), "<html></html>");
    widget<QAction>(*win.w, "help_action")->trigger();
    // The HTML page is still there, so the second trigger shows that the .chm is preferred when
    // both exist, and that the lookup is made anew each time.
    write_bytes(win.path("halvedon_eng.chm"), "chm");
    widget<QAction>(*win.w, "help_action")->trigger();
    // The list keeps both openings in order: the HTML page from the first trigger, the .chm from
    // the second.
    QCOMPARE(win.desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(win.path("halvedon_help.html")),
                                              QUrl::fromLocalFile(win.path("halvedon_eng.chm"))}));
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
