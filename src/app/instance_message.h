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

// The folder for this user's instance sockets. Only a folder that is this
// user's alone will do: a socket in a folder others can write may be taken
// over, and its requests carry the user's notes. `xdg_runtime_dir` when it is
// such a folder; else one of the program's own in `temp_dir` (made 0700);
// else none, and `problem` says why for the user.
struct RuntimeDir {
    QString path;
    QString problem;
};
RuntimeDir private_runtime_dir(const QString& xdg_runtime_dir, const QString& temp_dir);
// The same from XDG_RUNTIME_DIR and the system's temporary folder.
RuntimeDir private_runtime_dir();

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

// The largest text a shell command adds, read from standard input, with or
// without a running program: its frame (UTF-16, twice the bytes at most)
// and the keywords stay well inside max_frame_bytes.
inline constexpr qint64 max_capture_text_bytes = 16'000'000;
static_assert(2 * max_capture_text_bytes + (8 << 20) <= max_frame_bytes);

// Request commands.
namespace instance_command {
inline const QString show = QStringLiteral("show");
inline const QString open = QStringLiteral("open");                   // path
inline const QString search_window = QStringLiteral("search-window"); //
inline const QString new_note = QStringLiteral("new-note");           //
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
