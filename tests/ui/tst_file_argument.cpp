/*
 * Checks what happens when the main window is handed a file name at start-up, by calling
 * open_file_argument on files written into the test's own folder. Each test builds a fresh
 * TestWindow holding one note and one task, then compares the session, the visible rows, the
 * stored settings and the bytes on disk. The extension picks the mode, and the content decides
 * whether the user is asked first. Dialog replies are scripted, so an answer has to be queued
 * before the call that raises the question. Cases come from the _data slots, whose column names
 * must match the QFETCH names.
 */
#include "../common/test_window.h"
#include "ui/task_panel.h"
#include "widget_by_name.h"

#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// A database named on the command line (halvedon ~/work.hvdt).
class TestFileArgument : public QObject {
    Q_OBJECT
  private slots:
    void opens_in_the_mode_of_its_extension_data();
    void opens_in_the_mode_of_its_extension();
    void relative_name_is_stored_absolute();
    void missing_file_is_reported_and_changes_nothing();
    void file_unlike_a_database_follows_the_answer_data();
    void file_unlike_a_database_follows_the_answer();
};

namespace {

// Fixed so that day counts don't depend on when the test runs.
const QDate today(2020, 3, 5);
const QString note = "~^~^~^~old note";
// The tenth field after the second marker is the number of days left: 10 from 5 March to 15 March.
const QString task = "~^~^~^~pay rent~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,";
const QString work_task = "~^~^~^~quarterly report~-~-~-~20200320,,,0,0,0,0,0,0,10,,,,,,";

} // namespace

void TestFileArgument::opens_in_the_mode_of_its_extension_data() {
    QTest::addColumn<Mode>("start_mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("record");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("keys");
    QTest::addRow("tasks file in notes mode")
        << Mode::Notes << "work.hvdt" << work_task << Mode::Tasks << "hvdt_path"
        << "quarterly report";
    // Same file in capitals: the extension has to be compared without regard to case.
    QTest::addRow("tasks file, upper-case extension")
        << Mode::Notes << "WORK.HVDT" << work_task << Mode::Tasks << "hvdt_path"
        << "quarterly report";
    QTest::addRow("notes file in tasks mode") << Mode::Tasks << "ideas.hvdn"
                                              << "~^~^~^~garden ideas" << Mode::Notes << "hvdn_path"
                                              << "garden ideas";
    // The content starts with a record marker, so this .txt opens without a question, unlike
    // letter.txt further down.
    QTest::addRow("unknown extension: notes") << Mode::Tasks << "ideas.txt"
                                              << "~^~^~^~garden ideas" << Mode::Notes << "hvdn_path"
                                              << "garden ideas";
    // No mode switch takes place here, so the new path and rows must not depend on one.
    QTest::addRow("tasks file in tasks mode")
        << Mode::Tasks << "work.hvdt" << work_task << Mode::Tasks << "hvdt_path"
        << "quarterly report";
}

void TestFileArgument::opens_in_the_mode_of_its_extension() {
    QFETCH(Mode, start_mode);
    QFETCH(QString, name);
    QFETCH(QString, record);
    QFETCH(Mode, mode);
    QFETCH(QString, key);
    QFETCH(QString, keys);
    TestWindow win({note, "n"}, {task}, start_mode, today);
    const QString path = win.path(name);
    write_bytes(path, crlf({record, "body"}));
    win.w->open_file_argument(path);

    QCOMPARE(win.w.session().mode, mode);
    QCOMPARE(win.w.session().current_path(), path);
    // The path is expected in the settings straight after opening, without closing the window.
    QCOMPARE(win.stored("Path", key), path);
    QCOMPARE(win.row_keys(), QStringList{keys});
    QCOMPARE(widget<QLineEdit>(*win.w, "keywords_edit")->text(), keys);
    QCOMPARE(win.w->windowTitle(), "Halvedon 1.03      " + path);
    QCOMPARE(widget<TaskPanel>(*win.w, "task_panel")->isVisible(), mode == Mode::Tasks);
    QVERIFY(win.dialogs.shown.isEmpty());
    QVERIFY(!win.modified());
    // Opening must not write back. In the task rows the stored count is 10 although 20 March is 15
    // days after today, so a rewrite with a fresh count would show up here.
    QCOMPARE(read_bytes(path), crlf({record, "body"}));
}

void TestFileArgument::relative_name_is_stored_absolute() {
    TestWindow win({note, "n"}, {task}, Mode::Notes, today);
    // A relative name is resolved against the process's current directory, so this has to come
    // before the open.
    QDir::setCurrent(win.dir.path());
    write_bytes(win.path("work.hvdt"), crlf({work_task}));
    win.w->open_file_argument("work.hvdt");
    QCOMPARE(win.w.session().tasks.path, win.path("work.hvdt"));
    QCOMPARE(win.stored("Path", "hvdt_path"), win.path("work.hvdt"));
    // The current directory belongs to the whole process, so it is moved out of the test's folder
    // before win goes away.
    QDir::setCurrent(QDir::tempPath());
}

void TestFileArgument::missing_file_is_reported_and_changes_nothing() {
    TestWindow win({note, "n"}, {task}, Mode::Notes, today);
    const QString path = win.path("gone.hvdt");
    win.w->open_file_argument(path);
    QCOMPARE(win.dialogs.shown, QStringList{"The file \"" + path + "\" does not exist."});
    // The .hvdt extension would ask for Tasks, so an unchanged mode shows that existence is
    // checked before the switch.
    QCOMPARE(win.w.session().mode, Mode::Notes);
    QCOMPARE(win.w.session().tasks.path, win.path("tasks.hvdt"));
    QCOMPARE(win.row_keys(), QStringList{"old note"});
    QCOMPARE(win.stored("Path", "hvdt_path"), QStringLiteral("<none>"));
    QVERIFY(!QFileInfo::exists(path));
}

void TestFileArgument::file_unlike_a_database_follows_the_answer_data() {
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addRow("yes opens it") << Dialogs::Answer::Yes << true;
    QTest::addRow("no keeps the database") << Dialogs::Answer::No << false;
    // Closing the question without a choice counts as No.
    QTest::addRow("closed keeps the database") << Dialogs::Answer::Closed << false;
}

// A text file named on the command line: the question is a real one, and
// either answer is honoured.
void TestFileArgument::file_unlike_a_database_follows_the_answer() {
    QFETCH(Dialogs::Answer, answer);
    QFETCH(bool, opened);
    TestWindow win({note, "n"}, {task}, Mode::Tasks, today);
    const QString path = win.path("letter.txt");
    write_bytes(path, crlf({"Dear Anna,", "see you on Monday."}));
    win.dialogs.answers << answer;
    win.w->open_file_argument(path);

    QCOMPARE(win.dialogs.shown.size(), 1);
    QVERIFY(win.dialogs.shown[0].contains(path));
    // The window starts in Tasks and .txt means Notes, so the mode tells the two outcomes apart.
    QCOMPARE(win.w.session().mode, opened ? Mode::Notes : Mode::Tasks);
    QCOMPARE(win.w.session().notes.path, opened ? path : win.path("notes.hvdn"));
    QCOMPARE(win.stored("Path", "hvdn_path"), opened ? path : QStringLiteral("<none>"));
    if (!opened)
        QCOMPARE(win.row_keys(), QStringList{"pay rent"});
    QCOMPARE(read_bytes(path), crlf({"Dear Anna,", "see you on Monday."}));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here for
// the test to link.
QTEST_MAIN(TestFileArgument)
#include "tst_file_argument.moc"
