#include "../common/test_files.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

// Writers of one database in several processes at once, as a user's shell
// scripts and cron jobs start them: the real program on real files.
class TestCaptureLock : public QObject {
    Q_OBJECT
  private slots:
    void parallel_captures_keep_every_added_record_data();
    void parallel_captures_keep_every_added_record();
    void a_busy_lock_is_waited_for_then_refused_and_a_dead_holders_lock_is_free();
    void temporary_files_of_killed_writers_are_removed();
    void a_folder_that_cannot_be_synced_still_counts_as_written();
};

namespace {

// A data folder for programs started without a display.
struct Run {
    int exit_code = -1;
    QByteArray out, err;
    qint64 ms = 0;
};

struct Folder {
    QTemporaryDir dir;

    Folder() {
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("run");
        QFile::setPermissions(dir.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString data() const { return dir.filePath("data"); }
    QString notes() const { return dir.filePath("data/notes.hvdn"); }

    QProcessEnvironment env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        return env;
    }

    std::unique_ptr<QProcess> start(const QStringList& args) const {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env());
        p->start(HALVEDON_PROGRAM, QStringList{"--data-dir", data()} + args);
        p->closeWriteChannel();
        return p;
    }
    // `wrapper`: a program that runs ours (setpriv, to run it as another user).
    Run run(const QStringList& args, const QStringList& wrapper = {}) const {
        QElapsedTimer clock;
        clock.start();
        QProcess p;
        p.setProcessEnvironment(env());
        const QStringList ours = QStringList{HALVEDON_PROGRAM, "--data-dir", data()} + args;
        const QStringList all = wrapper + ours;
        p.start(all.first(), all.mid(1));
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), clock.elapsed()};
    }
    QStringList hidden_files() const {
        return QDir(data()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// Holds the lock of the file at `db` as another copy of the program would,
// until killed.
std::unique_ptr<QProcess> hold_lock(const QString& db) {
    auto holder = std::make_unique<QProcess>();
    const QFileInfo info(db);
    // One process that holds the lock itself: killing it frees the lock.
    holder->start("sh", {"-c", "exec 9>\"$0\" && flock 9 && echo locked && exec sleep 120",
                         info.absolutePath() + "/." + info.fileName() + ".lock"});
    holder->waitForReadyRead(10000);
    return holder;
}

} // namespace

void TestCaptureLock::parallel_captures_keep_every_added_record_data() {
    QTest::addColumn<bool>("file_there");
    QTest::addRow("into an existing file") << true;
    // Every process finds no file: only one may create it, the rest merge.
    QTest::addRow("first-time creators of a missing file") << false;
}

// Every capture that said "added" (exit 0) is in the file; none is told to
// try again while the others write.
void TestCaptureLock::parallel_captures_keep_every_added_record() {
    QFETCH(bool, file_there);
    constexpr int processes = 30;
    constexpr int rounds = 3;
    Folder folder;
    if (file_there)
        write_bytes(folder.notes(), crlf({"~^~^~^~kept from before", "its body"}));
    QStringList reported;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < processes; ++i)
            running.push_back(
                folder.start({"--add-note", QStringLiteral("r%1 p%2").arg(round).arg(i)}));
        for (int i = 0; i < processes; ++i) {
            QProcess& p = *running[size_t(i)];
            QVERIFY(p.waitForFinished(60000));
            if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                reported << QStringLiteral("r%1 p%2").arg(round).arg(i);
            else
                ++refused;
        }
    }
    const QString file = QString::fromUtf8(read_bytes(folder.notes()));
    QStringList lost;
    for (const QString& keys : std::as_const(reported))
        if (!file.contains(QStringLiteral("~^~^~^~%1\r\n").arg(keys)))
            lost << keys;
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 reported added are missing: %3")
                                            .arg(lost.size())
                                            .arg(reported.size())
                                            .arg(lost.join(", "))));
    QCOMPARE(refused, 0);
    QCOMPARE(file.contains("~^~^~^~kept from before\r\n"), file_there);
}

// A writer that hangs while holding the lock makes the others wait a while
// and then say so; one that died holds nothing, whatever its lock file holds.
// The temporary file a holder may still be writing is never touched.
void TestCaptureLock::a_busy_lock_is_waited_for_then_refused_and_a_dead_holders_lock_is_free() {
    Folder folder;
    const QByteArray before = crlf({"~^~^~^~alpha", "body"});
    write_bytes(folder.notes(), before);
    const QString in_progress = folder.data() + "/.notes.hvdn.Qx81aZ";
    write_bytes(in_progress, before + crlf({"~^~^~^~being written"}));
    std::unique_ptr<QProcess> holder = hold_lock(folder.notes());
    QCOMPARE(holder->readAll(), QByteArray("locked\n"));

    const Run refused = folder.run({"--add-note", "beta"});
    QCOMPARE(refused.exit_code, 4);
    QVERIFY2(refused.err.contains("is being written by another program") &&
                 refused.err.contains("Nothing was added"),
             refused.err.constData());
    QVERIFY2(refused.ms >= 9000, QByteArray::number(refused.ms).constData());
    QCOMPARE(read_bytes(folder.notes()), before);
    QVERIFY(QFileInfo::exists(in_progress));
    // Searching takes no lock.
    QCOMPARE(folder.run({"--search", "alpha"}).exit_code, 0);

    holder->kill();
    holder->waitForFinished();
    write_bytes(folder.data() + "/.notes.hvdn.lock", "4242 old-host\n");
    const Run added = folder.run({"--add-note", "beta"});
    QVERIFY2(added.exit_code == 0, added.err.constData());
    QVERIFY2(added.ms < 5000, QByteArray::number(added.ms).constData());
    QCOMPARE(read_bytes(folder.notes()), before + crlf({"", "~^~^~^~beta"}));
}

// Left by writers killed between creating and renaming them: only names of
// the checked writer's own pattern for these databases go, at the next start
// and at the next write.
void TestCaptureLock::temporary_files_of_killed_writers_are_removed() {
    Folder folder;
    write_bytes(folder.notes(), crlf({"~^~^~^~alpha"}));
    const QStringList stale{".notes.hvdn.0aZ9qT", ".notes.hvdn.XXXXXX", ".tasks.hvdt.b7Yu2M"};
    const QStringList foreign{".notes.hvdn.abcde",  ".notes.hvdn.abcdefg", ".notes.hvdn.ab-def",
                              ".other.hvdn.abcdef", "notes.hvdn.abcdef",   ".notes.hvdn.lock"};
    for (const QString& name : stale + foreign)
        write_bytes(folder.data() + u'/' + name, "copy of the notes\n");
    QVERIFY(QFile::link(folder.notes(), folder.data() + "/.notes.hvdn.L1nk3d"));
    const QStringList kept = QStringList(foreign) << ".notes.hvdn.L1nk3d"
                                                  << "notes.hvdn"
                                                  << ".tasks.hvdt.lock";

    // Any start reads both files, a search too.
    QCOMPARE(folder.run({"--search", "alpha"}).exit_code, 0);
    for (const QString& name : kept)
        QVERIFY2(folder.hidden_files().contains(name), qPrintable(name));
    for (const QString& name : stale)
        QVERIFY2(!folder.hidden_files().contains(name), qPrintable(name));
    // A write removes what was left since.
    write_bytes(folder.data() + u'/' + stale[0], "copy of the notes\n");
    QCOMPARE(folder.run({"--add-note", "beta"}).exit_code, 0);
    QVERIFY(!folder.hidden_files().contains(stale[0]));
    QCOMPARE(folder.hidden_files().size(), kept.size());
}

// The rename is done when the folder cannot be synced afterwards: the
// record is there, and the user hears that it may not survive a power cut.
// A folder without read permission cannot be opened to sync it; root reads
// any folder, so as root the program runs as nobody.
void TestCaptureLock::a_folder_that_cannot_be_synced_still_counts_as_written() {
    Folder folder;
    write_bytes(folder.notes(), crlf({"~^~^~^~alpha"}));
    QStringList as_other_user;
    if (::geteuid() == 0) {
        as_other_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        for (const QString& path : {folder.data(), folder.notes(), folder.dir.filePath("run")})
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QFile::setPermissions(folder.dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeOther);
    }
    QVERIFY(QFile::setPermissions(folder.data(), QFile::WriteOwner | QFile::ExeOwner));
    const Run added = folder.run({"--add-note", "beta"}, as_other_user);
    QFile::setPermissions(folder.data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(added.exit_code == 0, added.err.constData());
    QVERIFY(added.out.startsWith("Added the note \"beta\""));
    QVERIFY2(added.err.contains("was written, but its folder could not be synced") &&
                 added.err.contains("may not survive a power cut"),
             added.err.constData());
    QCOMPARE(read_bytes(folder.notes()), crlf({"~^~^~^~alpha", "", "~^~^~^~beta"}));
}

QTEST_GUILESS_MAIN(TestCaptureLock)
#include "tst_capture_lock.moc"
