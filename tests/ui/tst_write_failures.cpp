#include "../common/test_window.h"
#include "store/db_stamp.h"
#include "widget_by_name.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

const QDate today(2024, 3, 10);
const QStringList notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1"};
const QStringList tasks{"~^~^~^~pay rent~-~-~-~20240315,,,0,0,0,0,0,0,5,,,,,,", "soon"};

// Buttons of the question about changes that could not be written.
enum Choice { TryAgain = 0, SaveElsewhere = 1, Discard = 2, Cancel = 3, Closed = -1 };

// The window over databases kept in a folder of their own, which a test can
// replace by a plain file so that every write there fails, and put back.
struct Window {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    StartedWindow w;

    explicit Window(Mode mode = Mode::Notes, int autosave = 0) {
        QDir(dir.path()).mkdir("db");
        write_bytes(notes_path(), crlf(notes));
        write_bytes(tasks_path(), crlf(tasks));
        write_bytes(path("hvd.ini"),
                    "[Misc]\r\ntask_mode=" + QByteArray::number(stored_mode(mode)) +
                        "\r\nautosave=" + QByteArray::number(autosave) +
                        "\r\n[Path]\r\nhvdn_path=" + notes_path().toUtf8() +
                        "\r\nhvdt_path=" + tasks_path().toUtf8() + "\r\n");
        w = start_form(dir.path(), dialogs, today, QSize(1280, 1024), &desktop);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString notes_path() const { return path("db/notes.hvdn"); }
    QString tasks_path() const { return path("db/tasks.hvdt"); }
    QString stored(const QString& key) const {
        return stored_setting(path("hvd.ini"), QStringLiteral("Path"), key);
    }
    // Every write into the databases' folder fails from now on.
    void break_folder() {
        QVERIFY(QDir(path("db")).removeRecursively());
        write_bytes(path("db"), "a file where the folder was");
    }
    void mend_folder() {
        QVERIFY(QFile::remove(path("db")));
        QVERIFY(QDir(dir.path()).mkdir("db"));
    }
    void add(const QString& keys) {
        widget<QLineEdit>(*w, "keywords_edit")->setText(keys);
        widget<QTextEdit>(*w, "body_edit")->setPlainText(keys + " body");
        widget<QToolButton>(*w, "add_button")->click();
    }
    bool save_enabled() const { return widget<QToolButton>(*w, "save_button")->isEnabled(); }
    bool menu_save_enabled() const { return widget<QAction>(*w, "save_action")->isEnabled(); }
    // The window's close, as the close button, Ctrl+Q and Exit ask for it.
    bool close() { return w->close(); }
};

bool mentions(const QStringList& shown, const QString& part) {
    for (const QString& text : shown)
        if (text.contains(part))
            return true;
    return false;
}

} // namespace

class TestWriteFailures : public QObject {
    Q_OBJECT
  private slots:
    void failed_write_keeps_save_enabled_and_save_retries_data();
    void failed_write_keeps_save_enabled_and_save_retries();
    void close_with_unwritten_changes_asks_data();
    void close_with_unwritten_changes_asks();
    void failed_save_in_close_prompt_keeps_window_open_data();
    void failed_save_in_close_prompt_keeps_window_open();
    void unanswered_change_on_disk_is_kept_for_close();
    void record_added_to_unreadable_database_is_kept_for_close();
    void open_over_unwritten_changes_asks();
    void save_as_or_new_onto_unwritable_path_keeps_everything_data();
    void save_as_or_new_onto_unwritable_path_keeps_everything();
    void existing_file_is_replaced_only_after_asking_data();
    void existing_file_is_replaced_only_after_asking();
    void change_after_the_replace_question_is_noticed_data();
    void change_after_the_replace_question_is_noticed();
};

void TestWriteFailures::failed_write_keeps_save_enabled_and_save_retries_data() {
    QTest::addColumn<QString>("command");
    QTest::addRow("add") << "add";
    QTest::addRow("save") << "save";
    QTest::addRow("delete") << "delete";
}

// After a failed write the list in memory is ahead of its file: Save stays
// on (button and menu), a mode switch there and back keeps it on, and Save
// writes the list once the folder is back.
void TestWriteFailures::failed_write_keeps_save_enabled_and_save_retries() {
    QFETCH(QString, command);
    Window win;
    const QString shown_keys = win.w.session().on_show.keys;
    win.break_folder();
    if (command == "add") {
        win.add("gamma");
    } else if (command == "save") {
        widget<QTextEdit>(*win.w, "body_edit")->setPlainText("a2");
        widget<QToolButton>(*win.w, "save_button")->click();
    } else {
        win.dialogs.answers = {Dialogs::Answer::Yes};
        widget<QToolButton>(*win.w, "delete_button")->click();
    }
    QVERIFY2(mentions(win.dialogs.shown, "notes.hvdn"), qPrintable(win.dialogs.shown.join('|')));
    QVERIFY(win.save_enabled());
    QVERIFY(win.menu_save_enabled());
    widget<QToolButton>(*win.w, "mode_button")->click();
    QVERIFY(!win.save_enabled()); // the tasks were all written
    widget<QToolButton>(*win.w, "mode_button")->click();
    QVERIFY(win.save_enabled());

    win.mend_folder();
    const qsizetype shown = win.dialogs.shown.size();
    widget<QAction>(*win.w, "save_action")->trigger();
    QCOMPARE(win.dialogs.shown.size(), shown);
    QCOMPARE(QString::fromUtf8(read_bytes(win.notes_path())),
             win.w.session().notes.lines().join("\r\n") + "\r\n");
    const QByteArray written = read_bytes(win.notes_path());
    QCOMPARE(written.contains("gamma"), command == "add");
    QCOMPARE(written.contains("a2"), command == "save");
    QCOMPARE(written.contains(shown_keys.toUtf8()), command != "delete");
    QVERIFY(!win.save_enabled());
    QVERIFY(win.close());
    QCOMPARE(win.dialogs.unanswered, QStringList());
}

void TestWriteFailures::close_with_unwritten_changes_asks_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<bool>("mend");       // the folder is back before the choice
    QTest::addColumn<bool>("other_mode"); // the change is in the mode not on show
    QTest::addColumn<bool>("via_exit");   // File > Exit rather than the close button
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("in_file"); // the added record reached the file
    QTest::addRow("try again, written")
        << QList<int>{TryAgain} << true << false << false << true << true;
    QTest::addRow("try again fails, then cancel")
        << QList<int>{TryAgain, Cancel} << false << false << false << false << false;
    QTest::addRow("discard") << QList<int>{Discard} << false << false << true << true << false;
    QTest::addRow("cancel") << QList<int>{Cancel} << false << false << false << false << false;
    QTest::addRow("box closed") << QList<int>{Closed} << false << false << true << false << false;
    QTest::addRow("other mode, try again")
        << QList<int>{TryAgain} << true << true << false << true << true;
    QTest::addRow("other mode, cancel")
        << QList<int>{Cancel} << false << true << false << false << false;
}

void TestWriteFailures::close_with_unwritten_changes_asks() {
    QFETCH(QList<int>, choices);
    QFETCH(bool, mend);
    QFETCH(bool, other_mode);
    QFETCH(bool, via_exit);
    QFETCH(bool, closes);
    QFETCH(bool, in_file);
    Window win;
    win.break_folder();
    win.add("gamma");
    if (other_mode)
        widget<QToolButton>(*win.w, "mode_button")->click();
    if (mend)
        win.mend_folder();
    win.dialogs.shown.clear();
    win.dialogs.choices = choices;
    if (via_exit)
        widget<QAction>(*win.w, "exit_action")->trigger();
    else
        win.close();
    QCOMPARE(win.w->isVisible(), !closes);
    QVERIFY(!win.dialogs.shown.isEmpty());
    QVERIFY2(win.dialogs.shown[0].contains(win.notes_path()), qPrintable(win.dialogs.shown[0]));
    QCOMPARE(win.dialogs.choices, QList<int>());
    QCOMPARE(read_bytes(win.notes_path()).contains("gamma"), in_file);
    if (!closes) {
        QVERIFY(win.save_enabled() || win.w.session().mode == Mode::Tasks);
        QVERIFY(win.w.session().notes.lines().contains("~^~^~^~gamma"));
    }
}

void TestWriteFailures::failed_save_in_close_prompt_keeps_window_open_data() {
    QTest::addColumn<int>("autosave");
    QTest::addRow("answered yes") << 0;
    QTest::addRow("autosave on") << 1;
}

// The close prompt's own save fails: the window does not go; it asks what to
// do with the change, and Cancel leaves everything as it was.
void TestWriteFailures::failed_save_in_close_prompt_keeps_window_open() {
    QFETCH(int, autosave);
    Window win(Mode::Notes, autosave);
    widget<QTextEdit>(*win.w, "body_edit")->setPlainText("a2 typed");
    win.break_folder();
    if (autosave == 0)
        win.dialogs.answers = {Dialogs::Answer::Yes};
    win.dialogs.choices = {Cancel};
    QVERIFY(!win.close());
    QVERIFY(win.w->isVisible());
    QCOMPARE(win.dialogs.choices, QList<int>());
    QVERIFY(win.w.session().notes.lines().contains("a2 typed"));
    QVERIFY(win.save_enabled());
    // The folder back, Try again writes the change and the window closes.
    win.mend_folder();
    win.dialogs.choices = {TryAgain};
    QVERIFY(win.close());
    QVERIFY(read_bytes(win.notes_path()).contains("a2 typed"));
    QCOMPARE(win.dialogs.unanswered, QStringList());
}

// A change-on-disk question (a file that cannot be merged) closed without an
// answer leaves the change in memory: closing asks about it.
void TestWriteFailures::unanswered_change_on_disk_is_kept_for_close() {
    Window win;
    write_bytes(win.notes_path(), "no database any more\r\n");
    win.add("gamma"); // the change-on-disk question goes unanswered
    QVERIFY(mentions(win.dialogs.unanswered, win.notes_path()));
    QVERIFY(win.save_enabled());
    win.dialogs.choices = {Cancel};
    QVERIFY(!win.close());
    win.dialogs.choices = {Discard};
    QVERIFY(win.close());
    QVERIFY(!read_bytes(win.notes_path()).contains("gamma"));
}

// A database that could not be read at start is never written over; a record
// added to it stays in memory and closing asks about it. Save as keeps it.
void TestWriteFailures::record_added_to_unreadable_database_is_kept_for_close() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("notes.hvdn")); // a folder where the file should be
    ScriptedDialogs dialogs;
    auto w = start_form(dir.path(), dialogs, today, QSize(1280, 1024));
    QTRY_VERIFY(mentions(dialogs.shown, "cannot be read"));
    widget<QLineEdit>(*w, "keywords_edit")->setText("kept");
    widget<QToolButton>(*w, "add_button")->click();
    QVERIFY(widget<QToolButton>(*w, "save_button")->isEnabled());
    const QString elsewhere = dir.filePath("elsewhere.hvdn");
    dialogs.choices = {SaveElsewhere};
    dialogs.file_names = {elsewhere};
    QVERIFY(w->close());
    QVERIFY(read_bytes(elsewhere).contains("~^~^~^~kept"));
    QCOMPARE(stored_setting(dir.filePath("hvd.ini"), "Path", "hvdn_path"), elsewhere);
    QCOMPARE(dialogs.unanswered, QStringList());
}

// Opening another file would drop the change not written: it asks first.
void TestWriteFailures::open_over_unwritten_changes_asks() {
    Window win;
    win.break_folder();
    win.add("gamma");
    const QString other = win.path("other.hvdn");
    write_bytes(other, crlf({"~^~^~^~other"}));
    win.dialogs.choices = {Cancel};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.w.session().notes.path, win.notes_path());
    QVERIFY(win.w.session().notes.lines().contains("~^~^~^~gamma"));
    QCOMPARE(win.dialogs.unanswered, QStringList());
    win.dialogs.choices = {Discard};
    win.dialogs.file_names = {other};
    widget<QAction>(*win.w, "open_action")->trigger();
    QCOMPARE(win.w.session().notes.path, other);
    QVERIFY(!win.save_enabled());
    QVERIFY(win.close());
}

void TestWriteFailures::save_as_or_new_onto_unwritable_path_keeps_everything_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<Mode>("mode");
    for (const char* command : {"new", "save as"})
        for (const Mode mode : {Mode::Notes, Mode::Tasks})
            QTest::addRow("%s, %s", command, mode == Mode::Tasks ? "tasks" : "notes")
                << command << mode;
}

// The chosen file cannot be written: the mode keeps its path (in the window,
// its caption and the settings file), its list and its file.
void TestWriteFailures::save_as_or_new_onto_unwritable_path_keeps_everything() {
    QFETCH(QString, command);
    QFETCH(Mode, mode);
    Window win(mode);
    const QString old_path = mode == Mode::Tasks ? win.tasks_path() : win.notes_path();
    const QString key = mode == Mode::Tasks ? "hvdt_path" : "hvdn_path";
    const QString caption = win.w->windowTitle();
    const QStringList rows = row_keys(win.w.session().result_rows);
    const QStringList list = win.w.session().current_db();
    const QByteArray on_disk = read_bytes(old_path);
    win.dialogs.file_names = {win.path("no such folder/fresh")};
    (command == "new" ? widget<QAction>(*win.w, "new_action")
                      : widget<QAction>(*win.w, "save_as_action"))
        ->trigger();

    QVERIFY2(mentions(win.dialogs.shown, "fresh"), qPrintable(win.dialogs.shown.join('|')));
    QCOMPARE(win.w.session().current_path(), old_path);
    QCOMPARE(win.stored(key), old_path);
    QCOMPARE(win.w->windowTitle(), caption);
    QCOMPARE(win.w.session().current_db(), list);
    QCOMPARE(row_keys(win.w.session().result_rows), rows);
    QCOMPARE(read_bytes(old_path), on_disk);
    // Nothing is left unwritten: the list still matches its own file.
    QVERIFY(!win.save_enabled());
    QVERIFY(win.close());
    QCOMPARE(win.stored(key), old_path);
}

void TestWriteFailures::existing_file_is_replaced_only_after_asking_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("replace");
    for (const char* command : {"new", "save as"})
        for (const bool replace : {false, true})
            QTest::addRow("%s, %s", command, replace ? "yes" : "no") << command << replace;
}

// The name typed has no extension and a folder of that name exists, so the
// dialog had nothing to confirm; the file with the extension added does exist.
void TestWriteFailures::existing_file_is_replaced_only_after_asking() {
    QFETCH(QString, command);
    QFETCH(bool, replace);
    Window win;
    QVERIFY(QDir(win.dir.path()).mkdir("work"));
    const QString target = win.path("work.hvdn");
    const QByteArray theirs = crlf({"~^~^~^~someone's notes", "keep me"});
    write_bytes(target, theirs);
    win.dialogs.file_names = {win.path("work")};
    win.dialogs.answers = {replace ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    (command == "new" ? widget<QAction>(*win.w, "new_action")
                      : widget<QAction>(*win.w, "save_as_action"))
        ->trigger();

    QCOMPARE(win.dialogs.shown.value(0), "\"" + target + "\" already exists. Replace it?");
    QCOMPARE(win.dialogs.answers, QList<Dialogs::Answer>());
    QCOMPARE(read_bytes(target) == theirs, !replace);
    QCOMPARE(win.w.session().notes.path, replace ? target : win.notes_path());
    QCOMPARE(win.stored("hvdn_path"), replace ? target : win.notes_path());
    if (replace)
        QVERIFY(read_bytes(target).contains(command == "new" ? "keyword1" : "alpha"));
    QCOMPARE(read_bytes(win.notes_path()), crlf(notes));
}

void TestWriteFailures::change_after_the_replace_question_is_noticed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("replace_anyway");
    for (const char* command : {"new", "save as"})
        for (const bool anyway : {false, true})
            QTest::addRow("%s, %s", command, anyway ? "replace anyway" : "keep theirs")
                << command << anyway;
}

// Another program writes the file while the replace question is up: the
// write does not silently put the list over it.
void TestWriteFailures::change_after_the_replace_question_is_noticed() {
    QFETCH(QString, command);
    QFETCH(bool, replace_anyway);
    Window win;
    const QString target = win.path("work.hvdn");
    write_bytes(target, crlf({"~^~^~^~old"}));
    const QByteArray theirs = crlf({"~^~^~^~written meanwhile"});
    win.dialogs.on_show = [&](const QString& text) {
        if (text.contains("already exists"))
            write_bytes(target, theirs);
    };
    win.dialogs.file_names = {target};
    win.dialogs.answers = {Dialogs::Answer::Yes,
                           replace_anyway ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    (command == "new" ? widget<QAction>(*win.w, "new_action")
                      : widget<QAction>(*win.w, "save_as_action"))
        ->trigger();

    QCOMPARE(win.dialogs.shown.size(), 2);
    QVERIFY2(win.dialogs.shown[1].contains(target) &&
                 win.dialogs.shown[1].contains("changed by another program"),
             qPrintable(win.dialogs.shown[1]));
    QCOMPARE(read_bytes(target) == theirs, !replace_anyway);
    QCOMPARE(win.w.session().notes.path, replace_anyway ? target : win.notes_path());
}

QTEST_MAIN(TestWriteFailures)
#include "tst_write_failures.moc"
