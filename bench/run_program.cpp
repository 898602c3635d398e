/*
 * Runs a child program to its end and measures it from outside. run_program spawns the child with
 * its output sent to a log, waits up to a deadline, and reaps it with wait4, which also yields the
 * exit status and peak memory. The log links the steps: it is searched for the paint time once the
 * child has ended, and describe quotes its tail to explain a failure.
 */
#include "run_program.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Waits for the child's end without polling on a timer: a pidfd turns
// readable when the process exits.
bool wait_for_exit(pid_t pid, int timeout_s) {
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return true; // no pidfd: wait4 blocks instead
    pollfd p{pidfd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout_s * 1000);
    ::close(pidfd);
    return ready != 0;
}

// The monotonic clock (ns) a program printed as "painted_ns=N", or -1.
long long painted_ns(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = file.readAll();
    const qsizetype at = text.indexOf("painted_ns=");
    if (at < 0)
        return -1;
    const qsizetype end = text.indexOf('\n', at);
    bool ok = false;
    // The marker is 11 characters long: with "painted_ns=123" at 0 the line feed is at 14, so 14 -
    // 0 - 11 = 3 digits are taken. Without a line feed, -1 takes the rest.
    const long long ns = text.mid(at + 11, end < 0 ? -1 : end - at - 11).trimmed().toLongLong(&ok);
    return ok ? ns : -1;
}

} // namespace

QString RunResult::describe() const {
    if (!started)
        return QStringLiteral("could not be started");
    // A run killed at the deadline also has exit_code -1, so timed_out is tested first.
    const QString what = timed_out       ? QStringLiteral("did not end in time")
                         : exit_code < 0 ? QStringLiteral("was killed by a signal")
                                         : QStringLiteral("exited with %1").arg(exit_code);
    // The folder of the log goes with the benchmark, so the end of it is told.
    QFile file(log);
    const QByteArray tail =
        file.open(QIODevice::ReadOnly) ? file.readAll().right(400) : QByteArray();
    return what + QStringLiteral("; its output ends: ") + QString::fromLocal8Bit(tail).trimmed();
}

RunResult run_program(const QString& path, const QStringList& args, const QString& log,
                      int timeout_s) {
    RunResult result;
    result.log = log;
    std::vector<std::string> words{QFile::encodeName(path).toStdString()};
    for (const QString& a : args)
        words.push_back(QFile::encodeName(a).toStdString());
    std::vector<char*> argv;
    // Pointers are taken only once words is complete, since a push_back could move the strings.
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string log_path = QFile::encodeName(log).toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // File actions run in order, so stderr joins the log just opened as stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    result.started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!result.started)
        return result;
    if (!wait_for_exit(pid, timeout_s)) {
        result.timed_out = true;
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in KiB.
    result.peak_bytes = qint64(usage.ru_maxrss) * 1024;
    const long long painted = painted_ns(log);
    // steady_clock is the monotonic clock on Linux, so both times share one origin: a start at
    // 5.00 s and a paint at 5.25 s give 0.25.
    if (painted > 0)
        result.painted_seconds =
            double(painted -
                   std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch())
                       .count()) /
            1e9;
    return result;
}
