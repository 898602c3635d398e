#include "../common/test_files.h"
#include "app/instance_message.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Everything at once on one data folder, for a few hundred rounds: captures
// from shells with no window, captures through two real windows (each owns a
// runtime folder of its own, as two sessions would), and sync tools that
// replace the file by a rename, or empty or cut it and write it back. Each
// actor notes what it was told was written; at the end every such record is
// in the database or in a copy kept beside it or in Backup/.
class TestConcurrencyTorture : public QObject {
    Q_OBJECT
  private slots:
    void nothing_reported_written_is_lost_data();
    void nothing_reported_written_is_lost();
};

namespace {

constexpr int capture_rounds = 40;
constexpr int sync_rounds = 150;
// Actors stop starting rounds after this, so a slow build (sanitizers)
// stays bounded; the figures say how many rounds ran.
constexpr qint64 time_budget_ms = 75000;

struct Folder {
    QTemporaryDir dir;
    Folder() {
        for (const char* sub : {"data", "run-shell", "run-a", "run-b", "home"}) {
            QDir(dir.path()).mkpath(sub);
            QFile::setPermissions(dir.filePath(sub),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString data() const { return dir.filePath("data"); }
    QString notes() const { return dir.filePath("data/notes.hvdn"); }
    QString lock_file() const { return dir.filePath("data/.notes.hvdn.lock"); }

    QProcessEnvironment env(const QString& run, bool window) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        if (window)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.filePath(run));
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/config"));
        return env;
    }
    // Exit code of one capture run to its end; -1 when it crashed or hung.
    int capture(const QString& run, const QString& keys) const {
        QProcess p;
        p.setProcessEnvironment(env(run, false));
        p.start(HALVEDON_PROGRAM, {"--data-dir", data(), "--add-note", keys});
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }
};

// What the actors were told, and what the sync tools did.
struct Log {
    std::mutex mutex;
    QStringList reported; // keys of every record reported written
    QMap<QString, int> exit_codes;
    QMap<QString, int> rounds;
    int conflict_copies = 0;

    void note(const QString& actor, const QString& keys, int exit_code) {
        const std::lock_guard<std::mutex> hold(mutex);
        ++rounds[actor];
        ++exit_codes[QStringLiteral("%1 exit %2").arg(actor).arg(exit_code)];
        if (exit_code == 0 || exit_code == 6)
            reported << keys;
    }
};

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put_bytes(const QString& path, const QByteArray& bytes, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | flags, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

// The program's lock, taken by a sync tool for the last look and the rename
// only: a tool's own check and replace are one step in real life (they run
// in microseconds), which a shell imitation cannot be without it. Our
// writers still meet the tool's changes at any time between their reads
// and that step.
struct ToolStep {
    int fd;
    explicit ToolStep(const QString& lock_file)
        : fd(::open(QFile::encodeName(lock_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    ~ToolStep() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The two imitations are one sync tool: it never replaces the file with a
// version it read while it was itself halfway through writing it in place.
std::mutex sync_tool_busy;

bool copies_from(int round) {
    return round >= sync_rounds * 2 / 3;
}

QString conflict_copy_name(const Folder& folder, const QString& actor, int round) {
    return folder.data() + QStringLiteral("/notes.sync-conflict-20261218-%1%2-TORTURE.hvdn")
                               .arg(actor)
                               .arg(round, 4, 10, QLatin1Char('0'));
}

// Another machine's whole version: everything the file held, and a record
// of its own, renamed over the file; had the file changed since it was
// read, the version becomes a conflict copy as Syncthing would leave it.
// Early rounds look again instead: a window asking about a copy takes no
// captures, so copies come late and the windows are busy until then.
void replacing_tool(const Folder& folder, Log& log, int round) {
    const QString keys = QStringLiteral("sync-replace n%1").arg(round);
    const std::lock_guard<std::mutex> one_step_at_a_time(sync_tool_busy);
    const QByteArray seen = file_bytes(folder.notes());
    QThread::usleep(QRandomGenerator::global()->bounded(3000));
    QByteArray version = seen;
    if (!version.isEmpty() && !version.endsWith('\n'))
        version += "\r\n";
    version += "\r\n~^~^~^~" + keys.toUtf8() + "\r\nfrom another machine\r\n";
    const QString temp = folder.data() + "/.syncthing.notes.hvdn.tmp";
    if (!put_bytes(temp, version, O_CREAT | O_TRUNC))
        return;
    const ToolStep step(folder.lock_file());
    const bool unchanged = file_bytes(folder.notes()) == seen;
    if (!unchanged && !copies_from(round)) {
        ::unlink(QFile::encodeName(temp).constData());
        return;
    }
    const QString target = unchanged ? folder.notes() : conflict_copy_name(folder, "r", round);
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        return;
    log.note(QStringLiteral("sync tool replacing"), keys, 0);
    if (!unchanged) {
        const std::lock_guard<std::mutex> hold(log.mutex);
        ++log.conflict_copies;
    }
}

// A tool that writes the file in place: it empties it or cuts it in the
// middle of a line, and writes it whole again a moment later. Had the file
// been written meanwhile (a capture with no window cannot tell a cut that
// ends on a line break from a shorter whole file), what the tool held goes
// into a conflict copy, as sync tools keep both sides.
void cutting_tool(const Folder& folder, Log& log, int round) {
    const std::lock_guard<std::mutex> one_step_at_a_time(sync_tool_busy);
    const QByteArray whole = file_bytes(folder.notes());
    const QByteArray cut = round % 2 ? QByteArray() : whole.left(whole.size() / 2);
    {
        const ToolStep step(folder.lock_file());
        if (file_bytes(folder.notes()) != whole || !put_bytes(folder.notes(), cut, O_TRUNC))
            return;
    }
    QThread::msleep(20 + QRandomGenerator::global()->bounded(60));
    const ToolStep step(folder.lock_file());
    if (file_bytes(folder.notes()) == cut) {
        put_bytes(folder.notes(), whole, O_TRUNC);
    } else {
        put_bytes(conflict_copy_name(folder, "c", round), whole, O_CREAT | O_TRUNC);
        const std::lock_guard<std::mutex> hold(log.mutex);
        ++log.conflict_copies;
    }
    log.note(QStringLiteral("sync tool cutting"), {}, 1);
}

// Every file a record may rightly be kept in: the database, conflict
// copies and the copies of a cut or disputed version beside it, and Backup/
// (moved copies, backups, the trash).
QByteArray everything_kept(const Folder& folder) {
    QByteArray all;
    QDirIterator files(folder.data(),
                       {"*.hvdn", "*.hvdn.cut-*", "*.hvdn.mine-*", "*.hvdn.theirs-*"},
                       QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        all += file_bytes(files.next()) + "\r\n";
    return all;
}

} // namespace

void TestConcurrencyTorture::nothing_reported_written_is_lost_data() {
    QTest::addColumn<bool>("with_cutting_tool");
    QTest::addRow("captures, two windows, a replacing sync tool") << false;
    QTest::addRow("and a sync tool that empties or cuts the file") << true;
}

void TestConcurrencyTorture::nothing_reported_written_is_lost() {
    QFETCH(bool, with_cutting_tool);
    Folder folder;
    write_bytes(folder.notes(), crlf({"~^~^~^~seed one", "body", "", "~^~^~^~seed two", "body"}));
    QList<QProcess*> windows;
    auto stop_windows = qScopeGuard([&] {
        for (QProcess* w : windows) {
            w->kill();
            w->waitForFinished(5000);
            delete w;
        }
    });
    for (const char* run : {"run-a", "run-b"}) {
        auto* window = new QProcess;
        windows << window;
        window->setProcessEnvironment(folder.env(run, true));
        window->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        window->start(HALVEDON_PROGRAM, {"--data-dir", folder.data()});
        QVERIFY(window->waitForStarted());
        const QString socket = instance_socket_path(folder.dir.filePath(run), folder.data() + u'/');
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
        QCOMPARE(folder.capture(run, QStringLiteral("ready %1").arg(run)), 0);
    }

    Log log;
    QElapsedTimer clock;
    clock.start();
    const auto in_time = [&] { return clock.elapsed() < time_budget_ms; };
    std::vector<std::thread> actors;
    const QStringList capture_actors{"run-shell", "run-shell", "run-shell", "run-a", "run-b"};
    for (int a = 0; a < capture_actors.size(); ++a)
        actors.emplace_back([&, a] {
            const QString run = capture_actors[a];
            const QString actor = run == "run-shell" ? QStringLiteral("capture with no window")
                                                     : QStringLiteral("capture through a window");
            for (int round = 0; round < capture_rounds && in_time(); ++round) {
                const QString keys = QStringLiteral("actor%1 n%2").arg(a).arg(round);
                log.note(actor, keys, folder.capture(run, keys));
            }
        });
    actors.emplace_back([&] {
        for (int round = 0; round < sync_rounds && in_time(); ++round) {
            replacing_tool(folder, log, round);
            // Spread over the time the captures take (about 20 s).
            QThread::msleep(QRandomGenerator::global()->bounded(250));
        }
    });
    if (with_cutting_tool)
        actors.emplace_back([&] {
            for (int round = 0; round < sync_rounds && in_time(); ++round) {
                cutting_tool(folder, log, round);
                QThread::msleep(QRandomGenerator::global()->bounded(200));
            }
        });
    for (std::thread& actor : actors)
        actor.join();

    // What a window holds unwritten (exit 6) reaches the file with its next
    // write. A window asking about a conflict copy answers no capture (5).
    for (const char* run : {"run-a", "run-b"})
        log.note(QStringLiteral("last capture through a window"),
                 QStringLiteral("last %1").arg(run),
                 folder.capture(run, QStringLiteral("last %1").arg(run)));
    for (QProcess* w : windows)
        QCOMPARE(w->state(), QProcess::Running);

    const QByteArray kept = everything_kept(folder);
    QStringList lost;
    for (const QString& keys : std::as_const(log.reported))
        if (!kept.contains("~^~^~^~" + keys.toUtf8() + "\r\n"))
            lost << keys;
    int rounds = 0;
    for (const int n : std::as_const(log.rounds))
        rounds += n;
    std::printf("Torture: %d rounds, %d actors and 2 windows, %lld records reported written, "
                "%lld lost, %d conflict copies, %.1f s\n",
                rounds, int(actors.size()), qlonglong(log.reported.size()), qlonglong(lost.size()),
                log.conflict_copies, clock.elapsed() / 1000.0);
    for (auto it = log.exit_codes.cbegin(); it != log.exit_codes.cend(); ++it)
        std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(", ")));
    QVERIFY(log.reported.size() > capture_actors.size());
    // The lock leaves the others waiting, never refused; a window with a
    // question up says it did nothing (5); a file found empty or cut short is
    // not added to (4).
    for (auto it = log.exit_codes.cbegin(); it != log.exit_codes.cend(); ++it) {
        const bool window = it.key().contains("window");
        if (it.key().startsWith("capture") || window)
            QVERIFY2(it.key().endsWith(" exit 0") || (window && it.key().endsWith(" exit 6")) ||
                         (window && it.key().endsWith(" exit 5")) ||
                         (with_cutting_tool && it.key().endsWith(" exit 4")),
                     qPrintable(it.key()));
    }
}

QTEST_GUILESS_MAIN(TestConcurrencyTorture)
#include "tst_concurrency_torture.moc"
