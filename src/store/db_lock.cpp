#include "store/db_lock.h"

#include "store/safe_write.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

namespace {

struct HeldLock {
    int fd = -1;
    int depth = 0;
};

// Per thread: another thread of this process opens the file again, and an
// flock() on a second open file waits for the first like any other process.
thread_local QHash<QString, HeldLock> held_locks;

// A file system that cannot lock at all (some network mounts): writers are
// then guarded by the change-on-disk check alone, as before locks existed.
bool cannot_lock_here(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

QString busy_message(const QString& db_path, const QString& lock_path, int wait_ms) {
    return QCoreApplication::translate(
               "DbLock", "\"%1\" is being written by another program: its lock \"%2\" was not "
                         "free within %3 seconds.")
        .arg(db_path, lock_path)
        .arg((wait_ms + 999) / 1000);
}

QString open_failed_message(const QString& db_path, const QString& lock_path, int error) {
    return QCoreApplication::translate("DbLock", "Cannot lock \"%1\" (the lock file \"%2\"): %3")
        .arg(db_path, lock_path, qt_error_string(error));
}

// Tries until the deadline, a little longer between tries each time. True
// when locked; errno tells why not.
bool lock_until(int fd, QDeadlineTimer deadline) {
    int pause_ms = 1;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::min<qint64>(pause_ms, deadline.remainingTime())));
        pause_ms = std::min(pause_ms * 2, 20);
    }
}

} // namespace

// The same name whether the database exists yet or not, and whatever way
// the folder was named: a writer that creates the file finds its own lock.
QString db_lock_path(const QString& db_path) {
    const QFileInfo db(db_path);
    QFileInfo target(db.canonicalFilePath());
    if (target.filePath().isEmpty()) {
        const QString folder = QFileInfo(db.absolutePath()).canonicalFilePath();
        target.setFile((folder.isEmpty() ? db.absolutePath() : folder) + u'/' + db.fileName());
    }
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".lock");
}

DbLock::DbLock(const QString& db_path, int wait_ms) : lock_path_(db_lock_path(db_path)) {
    auto known = held_locks.find(lock_path_);
    if (known != held_locks.end()) {
        ++known->depth;
        held_ = true;
        return;
    }
    const QByteArray native = QFile::encodeName(lock_path_);
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file that is there locks as well when it can only be read (a
    // file system turned read-only): the write then fails and says why.
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error_ = open_failed_message(db_path, lock_path_, errno);
        return;
    }
    if (!lock_until(fd, QDeadlineTimer(std::max(wait_ms, 0)))) {
        const int error = errno;
        if (!cannot_lock_here(error)) {
            ::close(fd);
            busy_ = error == EWOULDBLOCK;
            error_ = error == EWOULDBLOCK ? busy_message(db_path, lock_path_, wait_ms)
                                          : open_failed_message(db_path, lock_path_, error);
            return;
        }
    }
    held_locks.insert(lock_path_, {fd, 1});
    held_ = true;
    remove_stale_temp_files(db_path);
}

DbLock::~DbLock() {
    if (!held_)
        return;
    auto known = held_locks.find(lock_path_);
    if (--known->depth > 0)
        return;
    ::close(known->fd); // ends the flock()
    held_locks.erase(known);
}

void remember_written_size(const QString& db_path, qint64 size) {
    QFile file(db_lock_path(db_path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(size) + '\n');
}

qint64 remembered_written_size(const QString& db_path) {
    QFile file(db_lock_path(db_path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 size = file.read(32).trimmed().toLongLong(&ok);
    return ok ? size : -1;
}
