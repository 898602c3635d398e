#include "../common/test_files.h"
#include "app/file_commands.h"
#include "app/settings_file.h"
#include "store/db_format.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate today(2020, 3, 5); // a Thursday

// The value of a key as the settings file on disk holds it now.
QString stored(const QString& ini, const char* key) {
    return stored_setting(ini, QStringLiteral("path"), QString::fromLatin1(key));
}

struct Fixture {
    QTemporaryDir dir;
    QString ini = dir.filePath("hvd.ini");
    SettingsFile settings{ini};
    Workspace ws;
    Fixture(int mode) {
        ws.task_mode = mode;
        ws.notes_path = dir.filePath("notes.hvdn");
        ws.tasks_path = dir.filePath("tasks.hvdt");
        ws.SFdb_notes = {"~^~^~^~old note", "body", ""};
        ws.SFdb_tasks = {"~^~^~^~old task~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,", ""};
        ws.filtern = "n";
        ws.filtert = "t";
    }
};

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
  private slots:
    void default_extension_data();
    void default_extension();
    void new_database_in_both_modes_data();
    void new_database_in_both_modes();
    void new_database_write_failure();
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
    QTest::addRow("other extension") << "/d/work.txt"
                                     << "/d/work.txt";
    QTest::addRow("dot in folder only") << "/d/my.dir/work"
                                        << "/d/my.dir/work.hvdn";
    QTest::addRow("cancelled") << ""
                               << "";
}

void TestFileCommands::default_extension() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(with_default_extension(typed, u"hvdn"), expected);
}

void TestFileCommands::new_database_in_both_modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("content");
    QTest::addRow("notes") << 0 << "hvdn_path" << QByteArray("~^~^~^~keyword1 keyword2\r\n");
    QTest::addRow("tasks") << 1 << "hvdt_path"
                           << QByteArray("~^~^~^~keyword1 keyword2~-~-~-~20200305,,,0,0,0,0,0,0,0,"
                                         ",,,,,\r\n");
}

void TestFileCommands::new_database_in_both_modes() {
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QByteArray, content);
    Fixture f(mode);
    const QStringList other_db = mode == 1 ? f.ws.SFdb_notes : f.ws.SFdb_tasks;
    const QString other_path = mode == 1 ? f.ws.notes_path : f.ws.tasks_path;

    const QString path = accept_save_path(f.ws, f.settings, f.dir.filePath("fresh"));
    QCOMPARE(path, f.dir.filePath(mode == 1 ? "fresh.hvdt" : "fresh.hvdn"));
    QCOMPARE(f.ws.current_path(), path);
    QCOMPARE(stored(f.ini, key.toLatin1()), path);

    QVERIFY(new_database(f.ws, today).ok());
    QCOMPARE(read_bytes(path), content);
    QCOMPARE(f.ws.current_db().join("\r\n").toUtf8() + "\r\n", content);
    QCOMPARE(mode == 1 ? f.ws.SFdb_notes : f.ws.SFdb_tasks, other_db);
    QCOMPARE(mode == 1 ? f.ws.notes_path : f.ws.tasks_path, other_path);
    QCOMPARE(f.ws.filtern, QStringLiteral("n")); // New keeps the remembered search texts
    QCOMPARE(f.ws.filtert, QStringLiteral("t"));
}

void TestFileCommands::new_database_write_failure() {
    Fixture f(0);
    accept_save_path(f.ws, f.settings, f.dir.filePath("gone/fresh.hvdn"));
    const DbWriteResult result = new_database(f.ws, today);
    QCOMPARE(result.status, WriteStatus::Failed);
    QVERIFY2(result.error.contains("fresh.hvdn"), qPrintable(result.error));
    QCOMPARE(f.ws.SFdb_notes, QStringList{seed_note_header()});
    QCOMPARE(stored(f.ini, "hvdn_path"), f.dir.filePath("gone/fresh.hvdn"));
}

void TestFileCommands::open_empty_file_shows_seed_without_writing() {
    Fixture f(0);
    const QString path = f.dir.filePath("empty.hvdn");
    write_bytes(path, "");
    QVERIFY(open_database(f.ws, f.settings, path, today).ok);
    QCOMPARE(f.ws.SFdb_notes, QStringList{seed_note_header()});
    QCOMPARE(f.ws.notes_path, path);
    QCOMPARE(stored(f.ini, "hvdn_path"), path);
    QCOMPARE(read_bytes(path), QByteArray());
    QVERIFY(f.ws.filtern.isEmpty());
    QCOMPARE(f.ws.filtert, QStringLiteral("t"));
}

void TestFileCommands::open_tasks_moves_passed_repeating_tasks_in_memory() {
    Fixture f(1);
    const QString path = f.dir.filePath("week.hvdt");
    const QByteArray on_disk = "~^~^~^~gym~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,\r\nrun\r\n";
    write_bytes(path, on_disk);
    QVERIFY(open_database(f.ws, f.settings, path, today).ok);
    QCOMPARE(f.ws.SFdb_tasks,
             (QStringList{"~^~^~^~gym~-~-~-~20200309,1,,0,0,0,0,0,0,4,,,,,,", "run"}));
    QCOMPARE(f.ws.today_yyyymmdd, QStringLiteral("20200305"));
    QVERIFY(f.ws.filtert.isEmpty());
    QCOMPARE(f.ws.filtern, QStringLiteral("n"));
    QCOMPARE(read_bytes(path), on_disk);
    QCOMPARE(stored(f.ini, "hvdt_path"), path);
}

void TestFileCommands::open_missing_or_unreadable_keeps_everything() {
    Fixture f(0);
    const QStringList before = f.ws.SFdb_notes;
    const QString old_path = f.ws.notes_path;
    for (const QString& path : {f.dir.filePath("missing.hvdn"), f.dir.path()}) {
        const OpenResult result = open_database(f.ws, f.settings, path, today);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(path), qPrintable(result.message));
        QCOMPARE(f.ws.SFdb_notes, before);
        QCOMPARE(f.ws.notes_path, old_path);
        QCOMPARE(f.ws.filtern, QStringLiteral("n"));
        QCOMPARE(stored(f.ini, "hvdn_path"), QStringLiteral("<none>"));
    }
}

void TestFileCommands::save_as_writes_the_list_under_the_new_path() {
    Fixture f(0);
    const QString path = accept_save_path(f.ws, f.settings, f.dir.filePath("copy"));
    QVERIFY(write_current_db(f.ws).ok());
    QCOMPARE(read_bytes(path), QByteArray("~^~^~^~old note\r\nbody\r\n\r\n"));
    QCOMPARE(f.ws.tasks_path, f.dir.filePath("tasks.hvdt"));
    QCOMPARE(stored(f.ini, "hvdt_path"), QStringLiteral("<none>"));
    QCOMPARE(caption_for_path(path), "Halvedon 1.03      " + path);
}

// Both modes on one file that could not be read at start-up: opening it again
// (now readable) or choosing a new name in one mode lifts the guard for that
// mode only, whose list now holds the file; the other still holds a seed.
void TestFileCommands::a_new_path_lifts_the_unreadable_guard_of_its_mode_only() {
    Fixture f(0);
    const QString shared = f.dir.filePath("shared.hvdn");
    write_bytes(shared, "~^~^~^~on disk\r\n");
    f.ws.notes_path = f.ws.tasks_path = shared;
    stamp_databases(f.ws);
    f.ws.unreadable_paths = {shared}; // as the start-up reports a failed load
    QVERIFY(current_db_unreadable(f.ws));
    QCOMPARE(write_current_db(f.ws).status, WriteStatus::Unreadable);

    QVERIFY(open_database(f.ws, f.settings, shared, today).ok);
    QVERIFY(!current_db_unreadable(f.ws));
    QVERIFY(write_current_db(f.ws).ok());

    f.ws.task_mode = 1;
    const DbWriteResult refused = write_current_db(f.ws, WriteCheck::Overwrite);
    QCOMPARE(refused.status, WriteStatus::Unreadable);
    QVERIFY2(refused.error.contains(shared), qPrintable(refused.error));
    QCOMPARE(read_bytes(shared), QByteArray("~^~^~^~on disk\r\n"));

    accept_save_path(f.ws, f.settings, shared);
    QVERIFY(write_current_db(f.ws).ok());
    QCOMPARE(read_bytes(shared), crlf(f.ws.SFdb_tasks));
}

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
