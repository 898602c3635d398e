#include "../common/special_files.h"
#include "../common/test_files.h"
#include "app/file_commands.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "store/db_file.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Open and the start-up meet files that are no database: a pipe, a device, a
// file too large to hold, a picture. Nothing blocks, nothing is switched to
// without the user's word, nothing is written over.

namespace {

const QDate today(2020, 3, 5); // a Thursday
const QByteArray notes_held = "~^~^~^~old note\r\nbody\r\n";
const QByteArray tasks_held = "~^~^~^~old task~-~-~-~20200315,,,0,0,0,0,0,0,10,,,,,,\r\n";
// A weekly task done and past: the recurring pass moves it on open.
const QByteArray weekly_with_nul =
    QByteArray("~^~^~^~gym~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,\r\nr") + '\0' + "n\r\n";

struct Fixture {
    QTemporaryDir dir;
    QString ini = dir.filePath("hvd.ini");
    SettingsFile settings{ini};
    Session session;
    explicit Fixture(Mode mode) {
        write_bytes(ini, "[Misc]\r\ntask_mode=" + QByteArray::number(stored_mode(mode)) + "\r\n");
        settings = SettingsFile(ini);
        init_session_paths(session, dir.path() + u'/');
        read_session_settings(session, settings);
        write_bytes(session.notes.path, notes_held);
        write_bytes(session.tasks.path, tasks_held);
    }
    // The start-up's load and preparation of both databases.
    QList<UnloadedDb> start() {
        const QList<UnloadedDb> unloaded = load_databases(session, settings);
        for (const UnloadedDb& u : unloaded)
            session.unreadable_paths << u.path;
        prepare_databases(session, today);
        return unloaded;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString stored_path() const {
        return stored_setting(ini, "Path", session.mode == Mode::Tasks ? "hvdt_path" : "hvdn_path");
    }
};

} // namespace

class TestRefusedFiles : public QObject {
    Q_OBJECT
  private slots:
    void open_asks_before_a_foreign_file_data();
    void open_asks_before_a_foreign_file();
    void open_refuses_what_it_cannot_hold_data();
    void open_refuses_what_it_cannot_hold();
    void start_up_guards_what_it_did_not_load_data();
    void start_up_guards_what_it_did_not_load();
    void settings_path_that_is_no_file_data();
    void settings_path_that_is_no_file();
    void start_up_loads_its_own_database_holding_a_nul();
};

void TestRefusedFiles::open_asks_before_a_foreign_file_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines"); // as the list holds them once opened
    QTest::addRow("picture, notes")
        << Mode::Notes << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
        << QStringList{"\u2030PNG", "\u001a", QString(2, QChar(0))}; // read in windows-1251
    QTest::addRow("a letter, tasks")
        << Mode::Tasks << QByteArray("Dear diary\n") << QStringList{"Dear diary"};
    QTest::addRow("NUL in a task database")
        << Mode::Tasks << weekly_with_nul
        << QStringList{"~^~^~^~gym~-~-~-~20200309,1,,0,0,0,0,0,0,4,,,,,,",
                       QStringLiteral("r") + QChar(0) + "n"};
}

// Opened only after the question, and then only read: neither the question
// nor the recurring pass writes the file.
void TestRefusedFiles::open_asks_before_a_foreign_file() {
    QFETCH(Mode, mode);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    Fixture f(mode);
    const QString path = f.path("other.hvdx");
    write_bytes(path, bytes);
    const QStringList before = f.session.current_db();
    const QString old_path = f.session.current_path();

    const OpenResult asked = open_database(f.session, f.settings, path, today);
    QVERIFY(!asked.ok);
    QVERIFY(asked.question);
    QCOMPARE(asked.message,
             "\"" + path + "\" does not look like a Halvedon database. Open it anyway?");
    QCOMPARE(f.session.current_db(), before);
    QCOMPARE(f.session.current_path(), old_path);
    QCOMPARE(f.stored_path(), QStringLiteral("<none>"));

    const OpenResult opened =
        open_database(f.session, f.settings, path, today, ForeignFile::Accept);
    QVERIFY(opened.ok);
    QCOMPARE(f.session.current_db(), lines);
    QCOMPARE(f.session.current_path(), path);
    QCOMPARE(f.stored_path(), path);
    QCOMPARE(read_bytes(path), bytes);
}

void TestRefusedFiles::open_refuses_what_it_cannot_hold_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    for (const QString& kind : special_kinds())
        QTest::addRow("%s", qPrintable(kind)) << kind << "not an ordinary file";
    QTest::addRow("2 GB sparse file") << "huge"
                                      << "is too large to open: 2.1 GB";
}

void TestRefusedFiles::open_refuses_what_it_cannot_hold() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    Fixture f(Mode::Notes);
    const QString path = f.path("odd.hvdn");
    QVERIFY(kind == "huge" ? make_sparse_file(path, qint64(2) << 30) : make_special(path, kind));
    QElapsedTimer timer;
    timer.start();
    const OpenResult result = open_database(f.session, f.settings, path, today);
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!result.ok);
    QVERIFY(!result.question);
    QVERIFY2(result.message.contains("\"" + path + "\"") && result.message.contains(said),
             qPrintable(result.message));
    QCOMPARE(f.session.notes.path, f.path("notes.hvdn"));
    QCOMPARE(f.stored_path(), QStringLiteral("<none>"));
    // Accepting a foreign file does not open what cannot be held.
    QVERIFY(!open_database(f.session, f.settings, path, today, ForeignFile::Accept).ok);
    QCOMPARE(f.session.notes.path, f.path("notes.hvdn"));
}

void TestRefusedFiles::start_up_guards_what_it_did_not_load_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    for (const QString& kind : special_kinds())
        QTest::addRow("%s", qPrintable(kind)) << kind << "not an ordinary file";
    QTest::addRow("2 GB sparse file") << "huge"
                                      << "is too large to open: 2.1 GB";
    QTest::addRow("picture") << "picture"
                             << "does not look like a Halvedon database";
}

// A database at the configured path that was not loaded is reported and never
// written over: an add, the recurring pass, a later save all leave it alone.
void TestRefusedFiles::start_up_guards_what_it_did_not_load() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    Fixture f(Mode::Tasks);
    const QString path = f.session.tasks.path;
    QFile::remove(path);
    if (kind == "huge")
        QVERIFY(make_sparse_file(path, qint64(2) << 30));
    else if (kind == "picture")
        write_bytes(path, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    else
        QVERIFY(make_special(path, kind));
    const QByteArray on_disk = QFileInfo(path).isFile() && kind != "huge" ? read_bytes(path) : "";

    const QList<UnloadedDb> unloaded = f.start();
    QCOMPARE(unloaded.size(), 1);
    QCOMPARE(unloaded[0].path, path);
    QVERIFY2(unloaded[0].message.contains("\"" + path + "\"") &&
                 unloaded[0].message.contains(said) &&
                 unloaded[0].message.contains("left untouched"),
             qPrintable(unloaded[0].message));
    QCOMPARE(f.session.notes.lines(), load_db_file(f.session.notes.path, {}).lines);
    QCOMPARE(f.session.tasks.lines().size(), 1); // the seed
    f.session.tasks.append({"~^~^~^~added~-~-~-~20200310,,,0,0,0,0,0,0,5,,,,,,"});
    QCOMPARE(write_current_db(f.session).status, WriteStatus::Unreadable);
    QCOMPARE(write_current_db(f.session, WriteCheck::Overwrite).status, WriteStatus::Unreadable);
    if (!on_disk.isEmpty())
        QCOMPARE(read_bytes(path), on_disk);
    QVERIFY(kind != "huge" || QFileInfo(path).size() == qint64(2) << 30);
    QVERIFY(kind == "huge" || kind == "picture" || !QFileInfo(path).isFile());
}

void TestRefusedFiles::settings_path_that_is_no_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    for (const QString& kind : special_kinds())
        QTest::addRow("%s", qPrintable(kind)) << kind << "not an ordinary file";
    QTest::addRow("20 MB sparse file") << "huge"
                                       << "is too large to open: 20.0 MB";
}

// The settings are not read from such a path and never written to it; the
// program starts on its defaults and says why.
void TestRefusedFiles::settings_path_that_is_no_file() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString ini = dir.filePath("hvd.ini");
    QVERIFY(kind == "huge" ? make_sparse_file(ini, 20'000'000) : make_special(ini, kind));
    const bool was_file = QFileInfo(ini).isFile();
    QElapsedTimer timer;
    timer.start();
    SettingsFile settings(ini);
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY2(settings.problem().contains("\"" + ini + "\"") && settings.problem().contains(said),
             qPrintable(settings.problem()));
    QCOMPARE(settings.read_int(u"Misc", u"task_mode", 7), 7);
    QVERIFY(!settings.write_int(u"Misc", u"task_mode", 1));
    QCOMPARE(settings.read_int(u"Misc", u"task_mode", 7), 1); // kept in memory
    QCOMPARE(QFileInfo(ini).isFile(), was_file);
    QVERIFY(!was_file || QFileInfo(ini).size() == 20'000'000);
}

// A NUL is an ordinary character in a record: the database Halvedon keeps
// is loaded at start like any other, only Open asks about such a file.
void TestRefusedFiles::start_up_loads_its_own_database_holding_a_nul() {
    Fixture f(Mode::Tasks);
    write_bytes(f.session.tasks.path, weekly_with_nul);
    QVERIFY(f.start().isEmpty());
    QVERIFY(f.session.unreadable_paths.isEmpty());
    QVERIFY(f.session.tasks.lines().join(QStringLiteral("\n")).contains(QChar(0)));
}

QTEST_GUILESS_MAIN(TestRefusedFiles)
#include "tst_refused_files.moc"
