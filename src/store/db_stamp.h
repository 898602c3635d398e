#pragma once

#include "store/safe_write.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What the program last read from or wrote to a database file, so that a
// change made behind its back (a second copy of the program, a file sync
// tool) is noticed before the file is written over.
struct DbStamp {
    enum class Kind {
        Missing,    // the file did not exist
        Present,    // `size` and `hash` are those of the bytes read or written
        Unreadable, // the file exists but could not be read: never written over
        Chosen,     // picked in a save dialog that confirmed overwriting it
    };
    QString path;
    Kind kind = Kind::Missing;
    qint64 size = -1;
    quint64 hash = 0;
    // Taken when the program started: a load that failed then (the paths the
    // start-up reports in session.unreadable_paths) guards the file as well.
    bool at_start = false;
    // The file's state right before the bytes were read. When `state_trusted`
    // the file had been still for longer than its time stamps' resolution, so
    // any later write gives another state: the same state means the same
    // bytes and nothing needs to be read to know it.
    FileState state;
    bool state_trusted = false;
};

// The file at `path` as it is now. A folder, a dangling link, no ordinary
// file (a pipe, a device), a file too large to open, or a file that cannot be
// opened or read whole is Unreadable.
DbStamp take_db_stamp(const QString& path);

// The stamp of a file holding exactly `bytes`, as take_db_stamp would give.
DbStamp stamp_of_bytes(const QString& path, QByteArrayView bytes);

// The state of the open file `fd` right before its bytes are read, for
// stamp_of_read; empty when it cannot be taken.
struct StateBeforeRead {
    FileState state;
    bool trusted = false;
};
std::optional<StateBeforeRead> state_before_read(int fd);

// The stamp of `bytes` read from `path` after `before` was taken: the same as
// take_db_stamp, without reading the file a second time.
DbStamp stamp_of_read(const QString& path, QByteArrayView bytes,
                      const std::optional<StateBeforeRead>& before);

// Gives the stamp of bytes just written to `path` the file's state, when the
// file there is still the one `written` describes (the writer's own file,
// untouched since). The next check then reads nothing if the state can be
// trusted.
void adopt_written_state(DbStamp& stamp, const std::optional<FileState>& written);

// The same stamp taken from the bytes as they are written, in pieces of any
// size.
class StampHasher {
  public:
    void add(QByteArrayView piece);
    DbStamp stamp(const QString& path) const;

  private:
    QByteArray partial_; // the start of a block not yet complete
    size_t hash_ = 0;
    qint64 size_ = 0;
};

// A stamp for a file the user chose to write over.
DbStamp chosen_db_stamp(const QString& path);

// True when the file at `path` may hold something the stamp does not know
// of: created, changed, or become unreadable since. A file that has gone is
// no change (writing it again loses nothing). A trusted file state that is
// still the same means unchanged; otherwise size decides when it differs,
// the content hash when it does not (a touch alone is no change).
bool changed_on_disk(const DbStamp& stamp, const QString& path);

// The same check for a stamp the caller keeps: when the bytes are found
// unchanged, the stamp takes the state they were found in, so the next check
// (the one right before a rename, or the next edit's) reads nothing.
bool unchanged_since(DbStamp& stamp, const QString& path);

enum class WriteStatus {
    Written,
    Failed,        // the write failed; `error` names the file
    ChangedOnDisk, // not written: the file changed since it was read or written
    Unreadable,    // not written: the file could not be read when loaded
};

enum class WriteCheck { IfUnchanged, Overwrite };

struct DbWriteResult {
    WriteStatus status = WriteStatus::Written;
    QString error; // what to tell the user for Failed and Unreadable
    // Written, but perhaps not yet safe from a power cut: what to tell the user.
    QString not_durable = {};
    bool ok() const { return status == WriteStatus::Written; }
};

// The question for a file that changed on disk: Yes overwrites it, No
// reloads it and drops the change not yet written.
QString changed_on_disk_question(const QString& path);
