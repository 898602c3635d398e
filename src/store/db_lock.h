#pragma once

#include <QString>

// Writers of one database take turns, in this process and in every other
// copy of the program: whoever holds the lock reads, merges, writes and
// renames the file while the others wait. The lock is an flock() on a file
// beside the database (".notes.hvdn.lock"), so a lock of a process that died
// is free at once; the file itself is left in place (removing it would let
// two writers lock two different files).
//
// Taking it again in the same thread while held only counts up, so a write
// that already holds it can call code that takes it too.
class DbLock {
  public:
    static constexpr int default_wait_ms = 10000;

    // Waits up to `wait_ms` for the lock of the database at `db_path`. The
    // first taker in this thread also removes temporary files that killed
    // writers left beside the database.
    explicit DbLock(const QString& db_path, int wait_ms = default_wait_ms);
    ~DbLock();
    DbLock(const DbLock&) = delete;
    DbLock& operator=(const DbLock&) = delete;

    bool held() const { return held_; }
    // Why the lock is not held, naming the database; empty when held.
    const QString& error() const { return error_; }
    // Not held because another writer held it all the time; false when the
    // lock file could not even be opened (its folder gone or unreadable).
    bool busy() const { return busy_; }

  private:
    QString lock_path_;
    bool held_ = false;
    bool busy_ = false;
    QString error_;
};

// The lock file of the database at `db_path`: beside the file a write lands
// in (the target of a link), named after it.
QString db_lock_path(const QString& db_path);

// The size of the version of the database that a writer of this program
// wrote last, kept in its lock file so that a writer with nothing of the file
// in memory (a capture from a shell) can tell a file cut short by another
// program from a whole one. Only written while the lock is held; -1 when
// unknown.
void remember_written_size(const QString& db_path, qint64 size);
qint64 remembered_written_size(const QString& db_path);
