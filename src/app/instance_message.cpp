/*
 * Turns lists of texts into frames for a local socket and back, and works out where that socket
 * lives. private_runtime_dir picks the folder and instance_socket_path adds a name derived from
 * the data folder. encode_frame and take_frame mirror each other, so a change to the tag, the byte
 * order or the QDataStream version must be made in both.
 */
#include "app/instance_message.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView frame_tag = "HVD1";
constexpr qsizetype frame_head = 8; // tag and length

} // namespace

QString instance_socket_path(const QString& runtime_dir, const QString& data_dir) {
    // Made absolute and cleaned before hashing, so that "data" and "./data/" give the same socket.
    const QByteArray folder = QDir::cleanPath(QDir(data_dir).absolutePath()).toUtf8();
    // A short hash keeps the path within the 108 bytes a socket address holds.
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex();
    // Twenty hex digits of the hash are kept, so 35 characters follow the folder's path.
    return runtime_dir + QStringLiteral("/halvedon-") + QString::fromLatin1(hash.left(20)) +
           QStringLiteral(".sock");
}

namespace {

enum class FolderCheck { Private, Missing, NotPrivate };

// lstat, so a link is never followed to a folder someone else chose.
FolderCheck check_private_folder(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? FolderCheck::Missing : FolderCheck::NotPrivate;
    // No bit may be set for group or others: 0700 passes, while 0750 leaves 050 under the mask and
    // fails.
    const bool private_folder =
        S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    return private_folder ? FolderCheck::Private : FolderCheck::NotPrivate;
}

} // namespace

RuntimeDir private_runtime_dir(const QString& xdg_runtime_dir, const QString& temp_dir) {
    if (!xdg_runtime_dir.isEmpty() && check_private_folder(xdg_runtime_dir) == FolderCheck::Private)
        return {xdg_runtime_dir, {}};
    const QString own =
        QDir::cleanPath(temp_dir) + QStringLiteral("/halvedon-") + QString::number(::geteuid());
    // The result of mkdir is not looked at, because the check below decides: a folder that another
    // start made in between passes too.
    if (check_private_folder(own) == FolderCheck::Missing)
        ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (check_private_folder(own) == FolderCheck::Private)
        return {own, {}};
    return {{},
            QCoreApplication::translate(
                "SingleInstance",
                "Halvedon has no private folder for the socket that lets a second start find this "
                "window: \"%1\" belongs to another user, is open to others or cannot be made. "
                "A second start opens a second window on the same data.")
                .arg(own)};
}

RuntimeDir private_runtime_dir() {
    return private_runtime_dir(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

QByteArray encode_frame(const QStringList& message) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << message;
    QByteArray frame(frame_tag.data(), frame_tag.size());
    char length[4];
    qToBigEndian(quint32(body.size()), length);
    frame.append(length, 4);
    return frame + body;
}

FrameRead take_frame(QByteArray& buffer) {
    // Only the tag bytes that have arrived are compared, so "HV" waits for more while "HX" is Bad
    // at once.
    const qsizetype tag_seen = std::min(buffer.size(), frame_tag.size());
    if (QByteArrayView(buffer).first(tag_seen) != frame_tag.first(tag_seen))
        return {FrameStatus::Bad, {}};
    if (buffer.size() < frame_head)
        return {};
    const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 4);
    // Tested before waiting for the body, so an oversized length is refused without collecting its
    // bytes.
    if (length > max_frame_bytes)
        return {FrameStatus::Bad, {}};
    if (buffer.size() < frame_head + qsizetype(length))
        return {};
    const QByteArray body = buffer.mid(frame_head, length);
    // Bytes of a following frame stay at the front for the next call.
    buffer.remove(0, frame_head + length);
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
    FrameRead read{FrameStatus::Complete, {}};
    in >> read.message;
    // Bytes left over after the list also make the frame Bad.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {FrameStatus::Bad, {}};
    return read;
}

QStringList reply_message(const InstanceReply& reply) {
    return {QString::number(reply.exit_code), reply.out, reply.err};
}

std::optional<InstanceReply> reply_from_message(const QStringList& message) {
    bool ok = false;
    const int code = message.value(0).toInt(&ok);
    if (message.size() != 3 || !ok)
        return std::nullopt;
    return InstanceReply{code, message[1], message[2]};
}
