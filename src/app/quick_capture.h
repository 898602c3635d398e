#pragma once

#include "app/instance_message.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct Session;

// Adding a note or a task and looking records up from a shell: the same
// rules whether the running program does it on its lists or this process
// does it on the files. The window only refreshes its list afterwards.

// Exit codes of --add-note, --add-task and --search.
namespace capture_exit {
inline constexpr int done = 0;
inline constexpr int nothing_found = 1; // --search: no record matches
inline constexpr int usage = 2;         // bad option, date, day count, keywords or body
inline constexpr int duplicate = 3;     // a record with these keywords exists
inline constexpr int file_problem = 4;  // a database could not be read or written
inline constexpr int no_answer = 5;     // the running program did not answer
// Added to the running program's list, which also took in another program's
// change to the file, but the file could not be written yet: the record is
// kept there marked unwritten, and closing the window asks about it.
inline constexpr int added_unwritten = 6;
} // namespace capture_exit

// The command-line values of one shell command; at most one of the three
// commands is set.
struct CaptureOptions {
    std::optional<QString> add_note, add_task, search;
    QString due, yellow, red;
};

// True when the command line asks for one of the shell commands.
bool is_capture(const CaptureOptions& options);

// The request for `options` (body: what standard input held), checked; or
// the refusal to print, with capture_exit::usage.
struct CaptureRequest {
    QStringList request;
    InstanceReply refusal;
};
CaptureRequest capture_request(const CaptureOptions& options, const QString& body);

// Runs an add-note, add-task or search request on `session` as of `today`;
// `legacy_codec` is the code page the settings name, for a file merged. An add
// refused or not written leaves the lists, their unwritten marks and their
// stamps as they were, except after merging another program's change to the
// file: the merge and the record stay, marked unwritten (added_unwritten).
InstanceReply answer_capture(Session& session, const QStringList& request, QDate today,
                             const QByteArray& legacy_codec);

// The same on the files of the data folder, read as a start-up reads them;
// nothing but the database the request adds to is ever written.
InstanceReply capture_on_files(const QString& app_dir, const QString& ini_path,
                               const QStringList& request, QDate today);
