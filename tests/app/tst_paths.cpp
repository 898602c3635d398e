#include "../common/scoped_mount.h"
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
    void unusable_program_folder_data();
    void unusable_program_folder();

  private:
    QTemporaryDir home_;
    QString user_dir() const { return home_.path() + QStringLiteral("/data/halvedon/"); }
};

// The per-user folder goes into a temporary XDG data home, never the real one.
void TestPaths::init() {
    QVERIFY(home_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/data"));
    QDir(home_.path() + "/data").removeRecursively();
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

void TestPaths::writable_program_folder() {
    QTemporaryDir program;
    QCOMPARE(resolve_app_dir(program.path(), QString()), program.path() + '/');
    QCOMPARE(resolve_app_dir(program.path() + '/', QString()), program.path() + '/');
    QVERIFY(!QFileInfo::exists(user_dir()));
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

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
