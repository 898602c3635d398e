#pragma once

// Things at a file's path that are not ordinary files, as a user's file system
// can hold them: a named pipe, a socket, a link to a device, a huge sparse file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

inline bool make_fifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A bound Unix socket leaves its node in the folder after the socket is closed.
inline bool make_socket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A file of `size` bytes that takes no disk space: every byte reads as NUL.
inline bool make_sparse_file(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Makes `path` one of the special things above, named by `kind` (one of
// special_kinds()).
inline bool make_special(const QString& path, const QString& kind) {
    if (kind == QLatin1String("fifo"))
        return make_fifo(path);
    if (kind == QLatin1String("socket"))
        return make_socket(path);
    if (kind == QLatin1String("link to fifo"))
        return make_fifo(path + QLatin1String(".pipe")) &&
               QFile::link(path + QLatin1String(".pipe"), path);
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("link to /dev/null"))
        return QFile::link(QStringLiteral("/dev/null"), path);
    return false;
}

// The kinds make_special knows, for a test's data table.
inline QStringList special_kinds() {
    return {QStringLiteral("fifo"), QStringLiteral("socket"), QStringLiteral("link to fifo"),
            QStringLiteral("link to /dev/zero"), QStringLiteral("link to /dev/null")};
}
