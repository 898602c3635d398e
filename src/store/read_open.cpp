/*
 * Opens a path for reading only once its type and size have passed two checks. The first goes by
 * stat on the name, the second by fstat on the opened descriptor, because the name may lead to
 * another file by then. Both use the same helper, so a pipe or an oversized file gets the same
 * refusal either way. The caller gets a status and a message instead of an errno.
 */
#include "store/read_open.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString kind_of(mode_t mode) {
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("ReadOpen", "a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("ReadOpen", "a device");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("ReadOpen", "a socket");
    // A folder that took the path's place after the first check also ends up here, since the
    // S_ISDIR test is made only before the open.
    return QCoreApplication::translate("ReadOpen", "something else");
}

// Why the file of `st`, which is no folder, is not read; empty when it may be.
QString refusal(const QString& path, const struct stat& st, qint64 max_bytes) {
    if (!S_ISREG(st.st_mode))
        return QCoreApplication::translate(
                   "ReadOpen", "\"%1\" is %2, not an ordinary file: Halvedon reads only "
                               "ordinary files.")
            .arg(path, kind_of(st.st_mode));
    if (st.st_size > max_bytes)
        return QCoreApplication::translate(
                   "ReadOpen", "\"%1\" is too large to open: %2 (Halvedon opens files of up "
                               "to %3).")
            .arg(path, size_for_people(st.st_size), size_for_people(max_bytes));
    return {};
}

ReadOpenResult failed(const QString& path, int error) {
    return {ReadOpen::Failed, QCoreApplication::translate("ReadOpen", "Cannot open \"%1\": %2")
                                  .arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

} // namespace

QString size_for_people(qint64 bytes) {
    // Units are powers of ten, so a limit of 1'000'000'000 reads as "1.0 GB".
    if (bytes >= 1'000'000'000)
        return QString::number(double(bytes) / 1e9, 'f', 1) +
               QCoreApplication::translate("ReadOpen", " GB");
    return QString::number(double(bytes) / 1e6, 'f', 1) +
           QCoreApplication::translate("ReadOpen", " MB");
}

ReadOpenResult open_for_reading(QFile& file, const QString& path, qint64 max_bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Saved at once, because isSymLink asks the file system again and may overwrite errno.
        const int error = errno;
        // A dangling link gives ENOENT too, but something is at the path, so it counts as Failed,
        // not Missing.
        if (!QFileInfo(path).isSymLink() && (error == ENOENT || error == ENOTDIR))
            return {ReadOpen::Missing, {}};
        return failed(path, error);
    }
    if (S_ISDIR(st.st_mode))
        return {
            ReadOpen::Failed,
            QCoreApplication::translate("ReadOpen", "\"%1\" is a folder, not a file.").arg(path)};
    QString why = refusal(path, st, max_bytes);
    if (!why.isEmpty())
        return {ReadOpen::Refused, why};
    // O_NONBLOCK keeps a pipe put there since the check from stopping the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(path, errno);
    if (::fstat(fd, &st) != 0) {
        // close may set errno itself, so the error of fstat is kept first.
        const int error = errno;
        ::close(fd);
        return failed(path, error);
    }
    why = refusal(path, st, max_bytes);
    if (!why.isEmpty()) {
        ::close(fd);
        return {ReadOpen::Refused, why};
    }
    // With AutoCloseHandle the QFile closes the descriptor later; until this succeeds, each early
    // return has to close it.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {ReadOpen::Failed, QCoreApplication::translate("ReadOpen", "Cannot open \"%1\": %2")
                                      .arg(path, file.errorString())};
    }
    return {ReadOpen::Opened, {}};
}
