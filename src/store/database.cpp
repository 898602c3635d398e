/*
 * Holds a database's lines in memory, announces each change to them and writes them back to the
 * file. Edits run through apply(), which emits changed() with the edit's own account of what it
 * did. write() takes the lock and leaves the checks and the writing to write_once(), which on
 * success renews stamp and base together; write() then sets the unwritten flag from the outcome.
 */
#include "store/database.h"

#include "store/db_lock.h"
#include "store/header_index.h"
#include "store/safe_write.h"

#include <QCoreApplication>

Database::Database(Mode mode, QObject* parent) : QObject(parent), mode_(mode) {}

Database::Database(const Database& other)
    : QObject(), path(other.path), stamp(other.stamp), base(other.base), mode_(other.mode_),
      lines_(other.lines_), unwritten_(other.unwritten_) {}

Database& Database::operator=(const Database& other) {
    if (this == &other)
        return *this;
    // The plain members come first because the two calls below emit signals: a slot run by
    // changed() already sees the new path, stamp and base, though still the old unwritten flag.
    path = other.path;
    stamp = other.stamp;
    base = other.base;
    mode_ = other.mode_;
    replace_lines(other.lines_);
    set_unwritten(other.unwritten_);
    return *this;
}

DbChange Database::apply(const Edit& edit) {
    DbChange change;
    // The edit works on lines_ directly. If it alters lines but notes nothing in `change`, no
    // signal goes out and followers fall out of step.
    edit(lines_, change);
    if (!change.empty())
        emit changed(change);
    return change;
}

void Database::replace_lines(LineStore lines) {
    // Taken before the move, because followers must hear how many lines went away.
    const qsizetype old_size = lines_.size();
    lines_ = std::move(lines);
    emit changed(whole_list_change(old_size));
}

DbChange Database::append(const QStringList& lines) {
    return apply([&](LineStore& db, DbChange& change) {
        if (lines.isEmpty())
            return;
        // The size before appending is the number of the first new line: with 10 lines held it is
        // 10.
        change.appended_from = db.size();
        db.append(lines);
    });
}

void Database::set_unwritten(bool unwritten) {
    if (unwritten_ == unwritten)
        return;
    unwritten_ = unwritten;
    emit unwritten_changed(unwritten);
}

bool Database::read_failed(const QStringList& unreadable_at_start) const {
    // A stamp of another path says nothing about this one, so a failed read does not block writing
    // under a new name.
    if (stamp.path != path)
        return false;
    return stamp.kind == DbStamp::Kind::Unreadable ||
           (stamp.at_start && unreadable_at_start.contains(stamp.path));
}

DbWriteResult Database::write_once(WriteCheck check, const QStringList& unreadable_at_start) {
    if (read_failed(unreadable_at_start))
        return {WriteStatus::Unreadable,
                QCoreApplication::translate(
                    "DbStamp", "The database file \"%1\" could not be read, so it is not "
                               "written over. Open or create a database, or save this one "
                               "under another name.")
                    .arg(path)};
    if (check == WriteCheck::IfUnchanged && !unchanged_since(stamp, path))
        return {WriteStatus::ChangedOnDisk, {}};
    // Checked again right before the rename: a change made while the new file
    // was written is not lost either.
    SafeWriteOptions options;
    if (check == WriteCheck::IfUnchanged)
        options.still_unchanged = [&] { return unchanged_since(stamp, path); };
    // The stamp of what was written, not of what is there a moment later.
    StampHasher written_bytes;
    const SafeWriteResult written = write_file_safely(
        path,
        [&](const ByteSink& sink) {
            // One pass both hashes and writes. A piece the sink fails on is hashed too, which does
            // no harm: the stamp is taken only after a write that succeeded.
            return lines_.write_to([&](QByteArrayView piece) {
                written_bytes.add(piece);
                return sink(piece);
            });
        },
        options);
    if (written.changed)
        return {WriteStatus::ChangedOnDisk, {}, {}};
    if (!written.ok)
        return {WriteStatus::Failed, written.error, {}};
    // Reached only after success. A failed write leaves stamp and base alone, so the next check
    // and merge still start from the last known file.
    stamp = written_bytes.stamp(path);
    adopt_written_state(stamp, written.written);
    base = lines_;
    return {WriteStatus::Written, {}, written.not_durable};
}

DbWriteResult Database::write(WriteCheck check, const QStringList& unreadable_at_start) {
    // Held from the change-on-disk check to the rename: another copy of the
    // program cannot pass the same check meanwhile and rename over this write.
    const DbLock lock(path);
    const DbWriteResult result = lock.held() ? write_once(check, unreadable_at_start)
                                             : DbWriteResult{WriteStatus::Failed, lock.error()};
    if (result.ok())
        remember_written_size(path, stamp.size);
    // The lock object lives until the return, so slots of unwritten_changed run before it is
    // destroyed and should not wait for another write to this path.
    set_unwritten(!result.ok());
    return result;
}

DbChange append_trailing_empty_line(Database& db) {
    return db.apply([](LineStore& lines, DbChange& change) {
        // The size tells whether the call below added a line; if not, the change stays empty and
        // nothing is emitted.
        const qsizetype size = lines.size();
        append_trailing_empty_line(lines);
        if (lines.size() > size)
            change.append_from(size);
    });
}

DbChange whole_list_change(qsizetype old_size) {
    DbChange change;
    change.removed_at = 0;
    change.removed_count = old_size;
    change.appended_from = 0;
    return change;
}

// An append to an empty list also has appended_from 0, but its removed_at stays -1, so it is not
// taken for a whole replacement.
bool is_whole_list_change(const DbChange& change) {
    return change.removed_at == 0 && change.appended_from == 0;
}
