#include "app/instance_message.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr QByteArrayView frame_tag = "HVD1";
constexpr qsizetype frame_head = 8; // tag and length

} // namespace

QString instance_socket_path(const QString& runtime_dir, const QString& data_dir) {
    const QByteArray folder = QDir::cleanPath(QDir(data_dir).absolutePath()).toUtf8();
    // A short hash keeps the path within the 108 bytes a socket address holds.
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex();
    return runtime_dir + QStringLiteral("/halvedon-") + QString::fromLatin1(hash.left(20)) +
           QStringLiteral(".sock");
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
    const qsizetype tag_seen = std::min(buffer.size(), frame_tag.size());
    if (QByteArrayView(buffer).first(tag_seen) != frame_tag.first(tag_seen))
        return {FrameStatus::Bad, {}};
    if (buffer.size() < frame_head)
        return {};
    const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 4);
    if (length > max_frame_bytes)
        return {FrameStatus::Bad, {}};
    if (buffer.size() < frame_head + qsizetype(length))
        return {};
    const QByteArray body = buffer.mid(frame_head, length);
    buffer.remove(0, frame_head + length);
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
    FrameRead read{FrameStatus::Complete, {}};
    in >> read.message;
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
