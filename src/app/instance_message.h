#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What a second start hands to the running program, and its answer, as they
// travel over the local socket. A message is a list of texts: a request is
// its command and arguments, a reply its exit code, standard output and
// standard error. Each goes as a frame: "HVD1", a 32-bit big-endian length,
// then the list as QDataStream (Qt 6.4) writes it.

// The socket of the program running on `data_dir`, in the user's runtime
// folder: one per data folder, so two data folders run side by side.
QString instance_socket_path(const QString& runtime_dir, const QString& data_dir);

QByteArray encode_frame(const QStringList& message);

enum class FrameStatus { Incomplete, Complete, Bad };
struct FrameRead {
    FrameStatus status = FrameStatus::Incomplete;
    QStringList message;
};
// Takes one frame off the front of `buffer` when it holds a whole one. Bad:
// the bytes are no frame of ours, or a frame larger than max_frame_bytes.
FrameRead take_frame(QByteArray& buffer);
inline constexpr qint64 max_frame_bytes = 64 << 20;

// Request commands.
namespace instance_command {
inline const QString show = QStringLiteral("show");
inline const QString open = QStringLiteral("open");                   // path
inline const QString search_window = QStringLiteral("search-window"); //
inline const QString add_note = QStringLiteral("add-note");           // keys, body
inline const QString add_task = QStringLiteral("add-task"); // keys, due, yellow, red, body
inline const QString search = QStringLiteral("search");     // words
} // namespace instance_command

struct InstanceReply {
    int exit_code = 0;
    QString out;
    QString err;
};
QStringList reply_message(const InstanceReply& reply);
std::optional<InstanceReply> reply_from_message(const QStringList& message);
