#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// A file's identity, size and change times, as stat gives them.
struct FileState {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0; // the inode's change time: no program can set it back
    bool operator==(const FileState&) const = default;
};

struct SafeWriteOptions {
    // Permission bits of the written file; -1 keeps those of the file it
    // replaces, or gives a new file the usual 0666 less the umask.
    int mode = -1;
    // True: a symbolic link at the path is replaced by the file, never written
    // through (for names in a folder others may plant links in). False: the
    // link's final target is written, as an editor would.
    bool replace_link = false;
    // Asked right before the new file takes the old one's place; false leaves
    // the old file as it is and the write ends as `changed`.
    std::function<bool()> still_unchanged;
    // A file whose content the new file shares by a reflink (FICLONE), where
    // the file system can; elsewhere the source writes the bytes. Never a
    // hard link: the new file must stay a file of its own.
    QString clone_from = {};
};

struct SafeWriteResult {
    bool ok = false;
    bool changed = false; // not written: `still_unchanged` said no
    QString error;        // names the file and the reason when not ok
    // Written, but the folder could not be synced after the rename: the new
    // content is there now and may be lost in a power cut. Names the file.
    QString not_durable = {};
    // The new file's state once synced, taken before the rename (which
    // changes its ctime only): who checks the file later can tell whether
    // it is still this one.
    std::optional<FileState> written = {};
};

// Takes the new file's bytes piece by piece; false stops the write.
using ByteSink = std::function<bool(QByteArrayView)>;
// Hands the whole new content to the sink in order; returns false as soon as
// the sink does.
using ByteSource = std::function<bool(const ByteSink&)>;

// Writes the bytes of `source` as the whole new content of `path` so that the
// old file stays whole whatever fails: a new file beside it is written,
// synced and checked, then renamed over the old one, and the folder is synced
// so the rename survives a power loss (when that last step fails the write
// still counts as done; `not_durable` says so). Only a regular file (or a missing one)
// is replaced; a read-only file is refused.
SafeWriteResult write_file_safely(const QString& path, const ByteSource& source,
                                  const SafeWriteOptions& options = {});
// The same for bytes at hand.
SafeWriteResult write_file_safely(const QString& path, QByteArrayView bytes,
                                  const SafeWriteOptions& options = {});

// Copies the file at `from` as the whole new content of `to`, as
// write_file_safely does: a reflink where the file system allows, else the
// bytes read and written.
SafeWriteResult copy_file_safely(const QString& from, const QString& to,
                                 SafeWriteOptions options = {});

// Removes the temporary files a write of `path` left when its process was
// killed (".notes.hvdn.a1B2c3" beside "notes.hvdn"): full copies of the data
// that a sync tool would spread. Only for a caller that keeps every other
// writer of `path` out (DbLock), since a live writer's file looks the same.
void remove_stale_temp_files(const QString& path);

// The permission bits of the file at `path` (links followed), or -1.
int file_mode(const QString& path);

// Creates `dir` and its missing parents; a folder made here is private to
// the user (0700). False when the folder is not there afterwards.
bool make_private_dir(const QString& dir);
