/*
 * Exercises the New, Open, Save as and plain write commands on a session whose files live in a
 * temporary folder. A typed name goes through save_target, which adds the mode's extension and
 * stamps the file found there; that target then goes to new_database or save_database_as, while
 * write_current_db writes to the path the mode already has. The results are compared in up to
 * three places: the session's lists and paths, the settings file, and the bytes on disk. Order
 * matters in the setup: files must be written before they are stamped, or the next checked write
 * reports ChangedOnDisk.
 */
#include "../common/test_files.h"
#include "app/file_commands.h"
#include "app/settings_file.h"
#include "store/db_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Handed to the commands in place of the clock, so expected dates can be written out: a new task
// list starts with 20200305, and a repeating task moves on relative to this day.
const QDate today(2020, 3, 5); // a Thursday

// The value of a key as the settings file on disk holds it now.
QString stored(const QString& ini, const char* key) {
    return stored_setting(ini, QStringLiteral("path"), QString::fromLatin1(key));
}

// The members depend on their order: ini is built from dir and settings from ini, and members are
// initialized in the order they are declared. Destruction runs the other way, so the folder goes
// last. The two database files are not created here; the lists exist in memory only, and a test
// that needs a file on disk writes it and stamps it.
struct Fixture {
    QTemporaryDir dir;
    QString ini = dir.filePath("hvd.ini");
    SettingsFile settings{ini};
    Session session;
    Fixture(Mode mode) {
        session.mode = mode;
        session.notes.path = dir.filePath("notes.hvdn");
        session.tasks.path = dir.filePath("tasks.hvdt");
        // The empty last string is a line of its own, so this list is written as "~^~^~^~old
        // note\r\nbody\r\n\r\n", with a blank line at the end.
        session.notes.replace_lines({"~^~^~^~old note", "body", ""});
        session.tasks.replace_lines({"~^~^~^~old task~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", ""});
        // Both search texts start out non-empty, so that a command which clears one of them can be
        // told from a command which keeps both.
        session.filtern = "n";
        session.filtert = "t";
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without that ending, which then runs once per
// row and reads its values with QFETCH. Column names and types must match those in QFETCH.
class TestFileCommands : public QObject {
    Q_OBJECT
  private slots:
    void default_extension_data();
    void default_extension();
    void new_database_in_both_modes_data();
    void new_database_in_both_modes();
    void failed_new_or_save_as_keeps_the_mode_data();
    void failed_new_or_save_as_keeps_the_mode();
    void asks_before_replacing_data();
    void asks_before_replacing();
    void target_changed_since_stamped_is_not_written_over();
    void unwritten_state_follows_each_write_data();
    void unwritten_state_follows_each_write();
    void open_empty_file_shows_seed_without_writing();
    void open_tasks_moves_passed_repeating_tasks_in_memory();
    void open_missing_or_unreadable_keeps_everything();
    void save_as_writes_the_list_under_the_new_path();
    void a_new_path_lifts_the_unreadable_guard_of_its_mode_only();
};

void TestFileCommands::default_extension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addRow("none") << "/d/work"
                          << "/d/work.hvdn";
    QTest::addRow("own extension") << "/d/work.hvdn"
                                   << "/d/work.hvdn";
    // A name that already has some extension is kept, even if it is not the mode's own.
    QTest::addRow("other extension") << "/d/work.txt"
                                     << "/d/work.txt";
    // Only the part after the last slash counts. Looking for a dot in the whole path would take
    // ".dir/work" for an extension and add nothing.
    QTest::addRow("dot in folder only") << "/d/my.dir/work"
                                        << "/d/my.dir/work.hvdn";
    // An empty name must stay empty; adding the extension would turn a cancelled choice into a
    // file called ".hvdn".
    QTest::addRow("cancelled") << ""
                               << "";
}

void TestFileCommands::default_extension() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(with_default_extension(typed, u"hvdn"), expected);
}

void TestFileCommands::new_database_in_both_modes_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("content");
    QTest::addRow("notes") << Mode::Notes << "hvdn_path"
                           << QByteArray("~^~^~^~keyword1 keyword2\r\n");
    // The seed record of a task list has today's date in its options, which is why the test passes
    // a fixed day to new_database.
    QTest::addRow("tasks") << Mode::Tasks << "hvdt_path"
                           << QByteArray("~^~^~^~keyword1 keyword2~-~-~-~20200305,,,0,0,0,0,0,0,0,"
                                         ",,,,,\r\n");
}

void TestFileCommands::new_database_in_both_modes() {
    QFETCH(Mode, mode);
    QFETCH(QString, key);
    QFETCH(QByteArray, content);
    Fixture f(mode);
    // Copies of the other mode's list and path are taken before the command, to show afterwards
    // that New touched one mode only.
    const QStringList other_db =
        mode == Mode::Tasks ? f.session.notes.lines() : f.session.tasks.lines();
    const QString other_path = mode == Mode::Tasks ? f.session.notes.path : f.session.tasks.path;

    // Both marks are set first. If they started out cleared, the checks below could not show that
    // New clears its own mode's mark and leaves the other one.
    f.session.notes.set_unwritten(true);
    f.session.tasks.set_unwritten(true);
    const SaveTarget target = save_target(f.dir.filePath("fresh"), mode);
    const QString path = f.dir.filePath(mode == Mode::Tasks ? "fresh.hvdt" : "fresh.hvdn");
    QCOMPARE(target.path, path);
    // Nothing exists under the fresh name, so no question is due even though the last argument
    // says a new list is to be written.
    QVERIFY(!replaces_a_file(f.session, target, true));

    QVERIFY(new_database(f.session, f.settings, target, today).ok());
    QCOMPARE(f.session.current_path(), path);
    QCOMPARE(stored(f.ini, key.toLatin1()), path);
    QCOMPARE(read_bytes(path), content);
    // Lines are held without their line ends, so joining them with CRLF and adding a final one
    // must give exactly the bytes of the file.
    QCOMPARE(f.session.current_db().join("\r\n").toUtf8() + "\r\n", content);
    QVERIFY(!f.session.database(mode).unwritten());
    QVERIFY(f.session.database(other_mode(mode))
                .unwritten()); // the other mode's list is still ahead of its file
    QCOMPARE(mode == Mode::Tasks ? f.session.notes.lines() : f.session.tasks.lines(), other_db);
    QCOMPARE(mode == Mode::Tasks ? f.session.notes.path : f.session.tasks.path, other_path);
    QCOMPARE(f.session.filtern, QStringLiteral("n")); // New keeps the remembered search texts
    QCOMPARE(f.session.filtert, QStringLiteral("t"));
}

void TestFileCommands::failed_new_or_save_as_keeps_the_mode_data() {
    QTest::addColumn<bool>("new_file");
    QTest::addColumn<bool>("unwritten");
    QTest::addRow("new") << true << false;
    QTest::addRow("save as") << false << false;
    QTest::addRow("save as, list ahead of its file") << false << true;
}

// The chosen file cannot be written: path, setting, list, encoding, stamp and
// unwritten state all stay as they were.
void TestFileCommands::failed_new_or_save_as_keeps_the_mode() {
    QFETCH(bool, new_file);
    QFETCH(bool, unwritten);
    Fixture f(Mode::Notes);
    // The three high bytes are not valid UTF-8, as 0xec would have to be followed by a byte from
    // 0x80 to 0xbf. The list is therefore decoded with a named encoding, which gives the test a
    // codec other than UTF-8 that could get lost.
    const QByteArray legacy = "~^~^~^~\xec\xe8\xf0\r\n";
    write_bytes(f.session.notes.path, legacy);
    f.session.notes.replace_lines(LineStore::from_bytes(legacy, "windows-1251"));
    f.session.notes.stamp = take_db_stamp(f.session.notes.path);
    f.session.notes.set_unwritten(unwritten);
    const QStringList list = f.session.notes.lines();
    // The folder "gone" is not created, so the write fails on disk and not in a check made before
    // it.
    const SaveTarget target = save_target(f.dir.filePath("gone/fresh"), Mode::Notes);
    const DbWriteResult result = new_file ? new_database(f.session, f.settings, target, today)
                                          : save_database_as(f.session, f.settings, target);
    QCOMPARE(result.status, WriteStatus::Failed);
    // The message has to name the file with its added extension, not the name as typed.
    QVERIFY2(result.error.contains("fresh.hvdn"), qPrintable(result.error));
    QCOMPARE(f.session.notes.lines(), list);
    QCOMPARE(f.session.notes.path, f.dir.filePath("notes.hvdn"));
    QCOMPARE(f.session.notes.lines().codec(), QByteArray("windows-1251"));
    QCOMPARE(f.session.notes.stamp.path, f.session.notes.path);
    QCOMPARE(f.session.notes.unwritten(), unwritten);
    QCOMPARE(stored(f.ini, "hvdn_path"), QStringLiteral("<none>"));
    // The mode still writes its own file.
    f.session.notes.append({"more"});
    // This write uses the default check, so it passes only if path and stamp still belong to the
    // file written at the top of the test.
    QVERIFY(write_current_db(f.session).ok());
    QVERIFY(read_bytes(f.session.notes.path).contains("more"));
}

void TestFileCommands::asks_before_replacing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("new_file");
    QTest::addColumn<bool>("own_unreadable");
    QTest::addColumn<bool>("asks");
    QTest::addRow("missing file") << "fresh" << false << false << false;
    // The name is typed without an extension; it becomes other.hvdn, which exists. Checking the
    // bare name would miss that file.
    QTest::addRow("other file, extension added") << "other" << false << false << true;
    QTest::addRow("other file, new") << "other.hvdn" << true << false << true;
    // Saving a list to its own file is an ordinary write, so there is nothing to ask.
    QTest::addRow("own file, save as") << "notes" << false << false << false;
    // New puts a seed list in place of the records, so even the mode's own file is asked about.
    QTest::addRow("own file, new") << "notes.hvdn" << true << false << true;
    // When the own file could not be read, the list in memory does not come from it, and saving
    // would replace content the user has not seen.
    QTest::addRow("own file unreadable at start") << "notes" << false << true << true;
}

void TestFileCommands::asks_before_replacing() {
    QFETCH(QString, name);
    QFETCH(bool, new_file);
    QFETCH(bool, own_unreadable);
    QFETCH(bool, asks);
    Fixture f(Mode::Notes);
    write_bytes(f.session.notes.path, "~^~^~^~mine\r\n");
    write_bytes(f.dir.filePath("other.hvdn"), "~^~^~^~theirs\r\n");
    stamp_databases(f.session);
    if (own_unreadable)
        f.session.unreadable_paths = {f.session.notes.path};
    const SaveTarget target = save_target(f.dir.filePath(name), Mode::Notes);
    QCOMPARE(replaces_a_file(f.session, target, new_file), asks);
    // The question is built from the path alone, so its text is checked in every row, also where
    // it would not be asked.
    QCOMPARE(replace_question(target.path), "\"" + target.path + "\" already exists. Replace it?");
}

// The user agreed to replace the file as it was when asked; a change made
// after that is not written over unless the user says so again.
void TestFileCommands::target_changed_since_stamped_is_not_written_over() {
    for (const bool new_file : {false, true}) {
        Fixture f(Mode::Notes);
        const QString path = f.dir.filePath("other.hvdn");
        write_bytes(path, "~^~^~^~theirs\r\n");
        const SaveTarget target = save_target(path, Mode::Notes);
        // The change must come after save_target, which took the stamp. Written before it, the new
        // bytes would be part of the stamped state and the first attempt would succeed.
        write_bytes(path, "~^~^~^~theirs, changed\r\n");
        // Both attempts use the same outdated target, so it is the Overwrite argument alone that
        // lets the second one through.
        const auto write = [&](WriteCheck check) {
            return new_file ? new_database(f.session, f.settings, target, today, check)
                            : save_database_as(f.session, f.settings, target, check);
        };
        QCOMPARE(write(WriteCheck::IfUnchanged).status, WriteStatus::ChangedOnDisk);
        QCOMPARE(read_bytes(path), QByteArray("~^~^~^~theirs, changed\r\n"));
        QCOMPARE(f.session.notes.path, f.dir.filePath("notes.hvdn"));
        QCOMPARE(f.session.notes.lines().value(0), QStringLiteral("~^~^~^~old note"));
        QVERIFY(!f.session.notes.unwritten()); // Save as and New leave the list as it was
        QVERIFY(write(WriteCheck::Overwrite).ok());
        // Comparing with the list as it is now covers both commands: Save as writes the old note,
        // while New has replaced the list with the seed.
        QCOMPARE(read_bytes(path), crlf(f.session.notes.lines()));
        QCOMPARE(f.session.notes.path, path);
    }
}

void TestFileCommands::unwritten_state_follows_each_write_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addRow("notes") << Mode::Notes;
    QTest::addRow("tasks") << Mode::Tasks;
}

// Every write that does not put the list in its file marks the mode's list
// as ahead of it; a write that does, or an open, clears the mark. The other
// mode's mark never moves.
void TestFileCommands::unwritten_state_follows_each_write() {
    QFETCH(Mode, mode);
    Fixture f(mode);
    // The database gets a subfolder of its own, so that it can be removed later to make a write
    // fail while the settings file stays in place.
    QVERIFY(QDir(f.dir.path()).mkdir("db"));
    const QString path = f.dir.filePath(mode == Mode::Tasks ? "db/tasks.hvdt" : "db/notes.hvdn");
    (mode == Mode::Tasks ? f.session.tasks.path : f.session.notes.path) = path;
    // File, list and stamp agree from here on, so the first write has no reason to be refused.
    write_bytes(path, crlf(f.session.current_db()));
    stamp_databases(f.session);
    QVERIFY(write_current_db(f.session).ok());
    QVERIFY(!f.session.database(mode).unwritten());

    write_bytes(path, "~^~^~^~changed elsewhere\r\n");
    QCOMPARE(write_current_db(f.session).status, WriteStatus::ChangedOnDisk);
    QVERIFY(f.session.database(mode).unwritten());
    QVERIFY(!f.session.database(other_mode(mode)).unwritten());
    // Opening loads the changed file and its stamp, which settles the conflict: list and file
    // agree again.
    QVERIFY(open_database(f.session, f.settings, path, today).ok);
    QVERIFY(!f.session.database(mode).unwritten());

    QVERIFY(QDir(f.dir.filePath("db")).removeRecursively()); // nothing can be written there
    QCOMPARE(write_current_db(f.session).status, WriteStatus::Failed);
    QVERIFY(f.session.database(mode).unwritten());
    // Only the folder comes back, not the file. The write still succeeds, so a file that has
    // disappeared does not count as changed on disk.
    QVERIFY(QDir(f.dir.path()).mkdir("db"));
    QVERIFY(write_current_db(f.session).ok());
    QVERIFY(!f.session.database(mode).unwritten());

    // The file is present and readable at this point; the refusal comes from the path being listed
    // in the session, not from the disk.
    f.session.unreadable_paths = {path};
    stamp_databases(f.session); // as if the file could not be read at start
    QCOMPARE(write_current_db(f.session).status, WriteStatus::Unreadable);
    QVERIFY(f.session.database(mode).unwritten());
    QVERIFY(!f.session.database(other_mode(mode)).unwritten());
}

void TestFileCommands::open_empty_file_shows_seed_without_writing() {
    Fixture f(Mode::Notes);
    const QString path = f.dir.filePath("empty.hvdn");
    write_bytes(path, "");
    QVERIFY(open_database(f.session, f.settings, path, today).ok);
    // The seed header exists in memory only. The file must still have no bytes after opening, as
    // checked below.
    QCOMPARE(f.session.notes.lines(), QStringList{seed_note_header()});
    QCOMPARE(f.session.notes.path, path);
    QCOMPARE(stored(f.ini, "hvdn_path"), path);
    QCOMPARE(read_bytes(path), QByteArray());
    // Opening clears the search text of the mode it loads and leaves the other mode's text alone.
    QVERIFY(f.session.filtern.isEmpty());
    QCOMPARE(f.session.filtert, QStringLiteral("t"));
}

void TestFileCommands::open_tasks_moves_passed_repeating_tasks_in_memory() {
    Fixture f(Mode::Tasks);
    const QString path = f.dir.filePath("week.hvdt");
    // The first record is due on 1 March, before today. On opening, its date moves to 9 March, the
    // eighth and ninth fields go from 1 and 3 to 0, and the tenth becomes 4, the number of days
    // from 5 to 9 March. The body line "run" stays as it is.
    const QByteArray on_disk = "~^~^~^~gym~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,\r\nrun\r\n";
    write_bytes(path, on_disk);
    QVERIFY(open_database(f.session, f.settings, path, today).ok);
    QCOMPARE(f.session.tasks.lines(),
             (QStringList{"~^~^~^~gym~-~-~-~20200309,1,,0,0,0,0,0,0,4,,,,,,", "run"}));
    QCOMPARE(f.session.today_yyyymmdd, QStringLiteral("20200305"));
    QVERIFY(f.session.filtert.isEmpty());
    QCOMPARE(f.session.filtern, QStringLiteral("n"));
    // The moved date is not written back by opening; the file keeps the old one until the list is
    // saved.
    QCOMPARE(read_bytes(path), on_disk);
    QCOMPARE(stored(f.ini, "hvdt_path"), path);
}

void TestFileCommands::open_missing_or_unreadable_keeps_everything() {
    Fixture f(Mode::Notes);
    const QStringList before = f.session.notes.lines();
    const QString old_path = f.session.notes.path;
    // The second path is the temporary folder itself: it exists but cannot be read as a file, so
    // both ways of failing run through the same checks.
    for (const QString& path : {f.dir.filePath("missing.hvdn"), f.dir.path()}) {
        const OpenResult result = open_database(f.session, f.settings, path, today);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        QCOMPARE(f.session.notes.lines(), before);
        QCOMPARE(f.session.notes.path, old_path);
        QCOMPARE(f.session.filtern, QStringLiteral("n"));
        QCOMPARE(stored(f.ini, "hvdn_path"), QStringLiteral("<none>"));
    }
}

void TestFileCommands::save_as_writes_the_list_under_the_new_path() {
    Fixture f(Mode::Notes);
    // Set beforehand so that the check below shows Save as clearing the mark, not just finding it
    // clear.
    f.session.notes.set_unwritten(true);
    const SaveTarget target = save_target(f.dir.filePath("copy"), Mode::Notes);
    QVERIFY(save_database_as(f.session, f.settings, target).ok());
    const QString path = f.dir.filePath("copy.hvdn");
    QCOMPARE(f.session.notes.path, path);
    QCOMPARE(stored(f.ini, "hvdn_path"), path);
    QVERIFY(!f.session.notes.unwritten());
    QCOMPARE(read_bytes(path), QByteArray("~^~^~^~old note\r\nbody\r\n\r\n"));
    QCOMPARE(f.session.tasks.path, f.dir.filePath("tasks.hvdt"));
    // Each mode has its own key, and saving notes must not store a path for tasks.
    QCOMPARE(stored(f.ini, "hvdt_path"), QStringLiteral("<none>"));
    QCOMPARE(caption_for_path(path), "Halvedon 1.03      " + path);
}

// Both modes on one file that could not be read at start-up: opening it again
// (now readable) or choosing a new name in one mode lifts the guard for that
// mode only, whose list now holds the file; the other still holds a seed.
void TestFileCommands::a_new_path_lifts_the_unreadable_guard_of_its_mode_only() {
    Fixture f(Mode::Notes);
    const QString shared = f.dir.filePath("shared.hvdn");
    write_bytes(shared, "~^~^~^~on disk\r\n");
    // With one path for both modes, a guard kept by path alone could not tell them apart: lifting
    // it for notes would lift it for tasks too.
    f.session.notes.path = f.session.tasks.path = shared;
    stamp_databases(f.session);
    f.session.unreadable_paths = {shared}; // as the start-up reports a failed load
    QVERIFY(current_db_unreadable(f.session));
    QCOMPARE(write_current_db(f.session).status, WriteStatus::Unreadable);

    QVERIFY(open_database(f.session, f.settings, shared, today).ok);
    QVERIFY(!current_db_unreadable(f.session));
    QVERIFY(write_current_db(f.session).ok());

    f.session.mode = Mode::Tasks;
    // Overwrite gets past a changed file but not past this guard. The tasks list did not come from
    // the shared file, so writing it would destroy the notes there.
    const DbWriteResult refused = write_current_db(f.session, WriteCheck::Overwrite);
    QCOMPARE(refused.status, WriteStatus::Unreadable);
    QVERIFY2(refused.error.contains(shared), qPrintable(refused.error));
    QCOMPARE(read_bytes(shared), QByteArray("~^~^~^~on disk\r\n"));

    // Taken after the notes were written, so the stamp matches the file and the default check lets
    // Save as through.
    const SaveTarget target = save_target(shared, Mode::Tasks);
    // The target is the mode's own path, which Save as would normally not ask about; the guard
    // still standing for tasks is what makes it ask.
    QVERIFY(replaces_a_file(f.session, target, false));
    QVERIFY(save_database_as(f.session, f.settings, target).ok());
    QCOMPARE(read_bytes(shared), crlf(f.session.tasks.lines()));
}

// Supplies a main function that runs the class without a GUI. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
