#include "../common/scoped_mount.h"
#include "../common/test_files.h"
#include "app/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestPaths : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void data_dir_option_wins();
    void writable_program_folder();
    void fresh_program_folder_data();
    void fresh_program_folder();
    void unusable_program_folder_data();
    void unusable_program_folder();
    void one_folder_keeps_its_settings_data();
    void one_folder_keeps_its_settings();
    void installed_settings_in_config_folder();
    void installed_settings_moved_once();
    void installed_settings_already_in_config_folder();
    void config_folder_unusable_keeps_old_settings();

  private:
    QTemporaryDir home_;
    QString user_dir() const { return home_.path() + QStringLiteral("/data/halvedon/"); }
    QString config_dir() const { return home_.path() + QStringLiteral("/config/halvedon/"); }
    // The program folder of an installed prefix, which keeps nothing itself.
    QString installed_bin(const QTemporaryDir& prefix) const {
        QDir(prefix.path()).mkpath("share/halvedon");
        QDir(prefix.path()).mkpath("bin");
        return prefix.path() + "/bin";
    }
};

// The per-user folders go into a temporary XDG data and config home, never
// the real ones.
void TestPaths::init() {
    QVERIFY(home_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path() + "/config"));
    QDir(home_.path() + "/data").removeRecursively();
    QDir(home_.path() + "/config").removeRecursively();
    QFile::remove(home_.path() + "/config");
}

void TestPaths::data_dir_option_wins() {
    QTemporaryDir program;
    const QString chosen = home_.path() + "/chosen/deeper/";
    QCOMPARE(resolve_app_dir(program.path(), chosen), chosen);
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(resolve_app_dir(program.path(), home_.path() + "/chosen//deeper"), chosen);

    const QString relative = QDir::current().absoluteFilePath("rel-data-h1") + '/';
    QCOMPARE(resolve_app_dir(program.path(), "rel-data-h1"), relative);
    QDir(relative).removeRecursively();
    QVERIFY(!QFileInfo::exists(user_dir()));
}

// A program folder that keeps its settings is a portable copy and keeps
// everything itself.
void TestPaths::writable_program_folder() {
    QTemporaryDir program;
    write_bytes(program.filePath("hvd.ini"), "[Misc]\r\n");
    QCOMPARE(resolve_app_dir(program.path(), QString()), program.path() + '/');
    QCOMPARE(resolve_app_dir(program.path() + '/', QString()), program.path() + '/');
    QVERIFY(!QFileInfo::exists(user_dir()));
}

void TestPaths::fresh_program_folder_data() {
    QTest::addColumn<QString>("beside_program");
    QTest::addRow("nothing") << "";
    QTest::addRow("a database but no settings") << "notes.hvdn";
    QTest::addRow("a folder named hvd.ini") << "hvd.ini/";
}

// A build folder (where ./run.sh starts the program) holds no settings:
// notes, backups and settings go where an installed program keeps them, so
// deleting the build deletes none of them.
void TestPaths::fresh_program_folder() {
    QFETCH(QString, beside_program);
    QTemporaryDir program;
    if (beside_program.endsWith(u'/'))
        QVERIFY(QDir(program.path()).mkpath(beside_program));
    else if (!beside_program.isEmpty())
        write_bytes(program.filePath(beside_program), "~^~^~^~kept\r\n");
    const DataPaths paths = resolve_data_paths(program.path(), QString());
    QCOMPARE(paths.app_dir, user_dir());
    QCOMPARE(paths.ini_path, config_dir() + "hvd.ini");
    QVERIFY(QFileInfo(user_dir()).isDir());
    QStringList untouched;
    if (!beside_program.isEmpty())
        untouched << QString(beside_program).remove(u'/');
    QCOMPARE(QDir(program.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), untouched);
}

void TestPaths::unusable_program_folder_data() {
    QTest::addColumn<QString>("kind");
    QTest::addRow("missing") << "missing";
    QTest::addRow("a file") << "file";
    QTest::addRow("empty") << "empty";
    QTest::addRow("read-only") << "read-only";
    QTest::addRow("installed prefix") << "installed";
}

void TestPaths::unusable_program_folder() {
    QFETCH(QString, kind);
    QTemporaryDir program;
    QString dir = program.path() + "/missing";
    if (kind == "file") {
        dir = program.path() + "/file";
        QFile f(dir);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == "empty") {
        dir.clear();
    } else if (kind == "installed") {
        QVERIFY(QDir(program.path()).mkpath("share/halvedon"));
        QVERIFY(QDir(program.path()).mkpath("bin"));
        dir = program.path() + "/bin";
    }
    // Root writes into a folder whatever its permission bits say; a read-only
    // file system refuses everyone.
    std::optional<ScopedTmpfs> read_only;
    if (kind == "read-only") {
        read_only.emplace(1 << 16, ScopedTmpfs::Access::ReadOnly);
        if (!read_only->available())
            QSKIP(qPrintable(read_only->reason()));
        dir = read_only->path();
    }
    const QString resolved = resolve_app_dir(dir, QString());
    QCOMPARE(resolved, user_dir());
    QVERIFY(QFileInfo(user_dir()).isDir());
}

void TestPaths::one_folder_keeps_its_settings_data() {
    QTest::addColumn<bool>("data_dir_option");
    QTest::addRow("program folder") << false;
    QTest::addRow("--data-dir") << true;
}

// A portable copy or a chosen folder carries its settings with it, and an
// hvd.ini there is never moved away.
void TestPaths::one_folder_keeps_its_settings() {
    QFETCH(bool, data_dir_option);
    QTemporaryDir program;
    const QString folder = data_dir_option ? home_.path() + "/chosen/" : program.path() + '/';
    QDir().mkpath(folder);
    write_bytes(folder + "hvd.ini", "[Misc]\r\ntask_mode=1\r\n");
    const DataPaths paths =
        resolve_data_paths(program.path(), data_dir_option ? folder : QString());
    QCOMPARE(paths.app_dir, folder);
    QCOMPARE(paths.ini_path, folder + "hvd.ini");
    QCOMPARE(read_bytes(folder + "hvd.ini"), QByteArray("[Misc]\r\ntask_mode=1\r\n"));
    QVERIFY(!QFileInfo::exists(config_dir()));
}

void TestPaths::installed_settings_in_config_folder() {
    QTemporaryDir prefix;
    const DataPaths paths = resolve_data_paths(installed_bin(prefix), QString());
    QCOMPARE(paths.app_dir, user_dir());
    QCOMPARE(paths.ini_path, config_dir() + "hvd.ini");
    QVERIFY(QFileInfo(config_dir()).isDir());
    QVERIFY(!QFileInfo::exists(paths.ini_path));
}

// The settings of an earlier version, kept beside the databases, move to the
// config folder whole; the databases and backups stay.
void TestPaths::installed_settings_moved_once() {
    QTemporaryDir prefix;
    const QByteArray settings = "[Path]\r\nhvdn_path=/home/me/work.hvdn\r\n; mine\r\n";
    QDir().mkpath(user_dir() + "Backup");
    write_bytes(user_dir() + "hvd.ini", settings);
    write_bytes(user_dir() + "notes.hvdn", "~^~^~^~a\r\n");
    const DataPaths paths = resolve_data_paths(installed_bin(prefix), QString());
    QCOMPARE(paths.ini_path, config_dir() + "hvd.ini");
    QCOMPARE(read_bytes(paths.ini_path), settings);
    QVERIFY(!QFileInfo::exists(user_dir() + "hvd.ini"));
    QCOMPARE(read_bytes(user_dir() + "notes.hvdn"), QByteArray("~^~^~^~a\r\n"));
    QVERIFY(QFileInfo(user_dir() + "Backup").isDir());
    // Once: a later start finds it there.
    QCOMPARE(resolve_data_paths(installed_bin(prefix), QString()).ini_path, paths.ini_path);
    QCOMPARE(read_bytes(paths.ini_path), settings);
}

// Both there: the config folder's is the one in use, the other is kept as it is.
void TestPaths::installed_settings_already_in_config_folder() {
    QTemporaryDir prefix;
    QDir().mkpath(user_dir());
    QDir().mkpath(config_dir());
    write_bytes(user_dir() + "hvd.ini", "old");
    write_bytes(config_dir() + "hvd.ini", "new");
    QCOMPARE(resolve_data_paths(installed_bin(prefix), QString()).ini_path,
             config_dir() + "hvd.ini");
    QCOMPARE(read_bytes(config_dir() + "hvd.ini"), QByteArray("new"));
    QCOMPARE(read_bytes(user_dir() + "hvd.ini"), QByteArray("old"));
}

// No config folder can be made (a file stands in its place): the settings
// stay where they are and are used there.
void TestPaths::config_folder_unusable_keeps_old_settings() {
    QTemporaryDir prefix;
    write_bytes(home_.path() + "/config", "not a folder");
    QDir().mkpath(user_dir());
    write_bytes(user_dir() + "hvd.ini", "[Misc]\r\n");
    QCOMPARE(resolve_data_paths(installed_bin(prefix), QString()).ini_path, user_dir() + "hvd.ini");
    QCOMPARE(read_bytes(user_dir() + "hvd.ini"), QByteArray("[Misc]\r\n"));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
