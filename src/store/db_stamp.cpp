#include "store/db_stamp.h"

#include "store/db_lock.h"
#include "store/read_open.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr qint64 block_size = 1 << 16;

bool is_there(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

size_t hash_block(QByteArrayView block, size_t seed) {
    return qHash(block, seed);
}

// Reads `file` to its end in whole blocks (so the hash does not depend on how
// the reads were cut) and hashes them. A 64-bit hash costs about half a plain
// read of the bytes; a cryptographic one ten times that, and nobody here forges
// collisions.
bool hash_content(QFile& file, DbStamp& stamp) {
    QByteArray block(block_size, Qt::Uninitialized);
    size_t hash = 0;
    qint64 total = 0;
    for (;;) {
        qint64 filled = 0;
        while (filled < block_size) {
            const qint64 n = file.read(block.data() + filled, block_size - filled);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            filled += n;
        }
        if (filled > 0)
            hash = hash_block(QByteArrayView(block.constData(), filled), hash);
        total += filled;
        if (filled < block_size)
            break;
    }
    stamp.size = total;
    stamp.hash = hash;
    return true;
}

qint64 nanoseconds(const struct timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileState state_of(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), nanoseconds(st.st_mtim),
            nanoseconds(st.st_ctim)};
}

// Whether a write after `state` was taken (at `now_ns`) must show in a later
// state. The kernel stamps a write with its clock at a tick's resolution; a
// file system without sub-second times (no nanoseconds in either) rounds to
// seconds or two. A write in the same tick as the last one keeps the times,
// so a file changed that recently is not trusted, unless its change time is
// later than its modification time (a rename or chmod after the last write,
// as every checked write ends): a write sets both to the same current time,
// which cannot equal the earlier modification time, so no write can leave
// the state as it was.
bool state_can_be_trusted(const FileState& state, qint64 now_ns) {
    const bool whole_seconds =
        state.modified_ns % 1'000'000'000 == 0 && state.changed_ns % 1'000'000'000 == 0;
    if (!whole_seconds && state.changed_ns > state.modified_ns && state.modified_ns < now_ns)
        return true;
    const qint64 settle_ns = whole_seconds ? 3'000'000'000 : 100'000'000;
    return now_ns - std::max(state.modified_ns, state.changed_ns) > settle_ns;
}

qint64 now_ns() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// The state of the file at `path` (links followed), if there is one.
std::optional<FileState> file_state_at(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return state_of(st);
}

// Gives a present stamp the state its bytes were read in; trusted only when
// the bytes are as many as the state says.
void adopt_state(DbStamp& stamp, const std::optional<StateBeforeRead>& before) {
    if (!before || stamp.kind != DbStamp::Kind::Present)
        return;
    stamp.state = before->state;
    stamp.state_trusted = before->trusted && before->state.size == stamp.size;
}

} // namespace

std::optional<StateBeforeRead> state_before_read(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    StateBeforeRead before;
    before.state = state_of(st);
    before.trusted = state_can_be_trusted(before.state, now_ns());
    return before;
}

DbStamp stamp_of_read(const QString& path, QByteArrayView bytes,
                      const std::optional<StateBeforeRead>& before) {
    DbStamp stamp = stamp_of_bytes(path, bytes);
    adopt_state(stamp, before);
    return stamp;
}

void adopt_written_state(DbStamp& stamp, const std::optional<FileState>& written) {
    if (!written || stamp.kind != DbStamp::Kind::Present || written->size != stamp.size)
        return;
    const std::optional<FileState> now = file_state_at(stamp.path);
    // Only the change time may differ: the rename sets it.
    if (!now || now->device != written->device || now->inode != written->inode ||
        now->size != written->size || now->modified_ns != written->modified_ns)
        return;
    stamp.state = *now;
    stamp.state_trusted = state_can_be_trusted(*now, now_ns());
}

DbStamp take_db_stamp(const QString& path) {
    DbStamp stamp;
    stamp.path = path;
    QFile file;
    const ReadOpen opened = open_for_reading(file, path, max_db_file_bytes).status;
    if (opened == ReadOpen::Missing)
        return stamp;
    stamp.kind = DbStamp::Kind::Unreadable;
    if (opened != ReadOpen::Opened)
        return stamp;
    const std::optional<StateBeforeRead> before = state_before_read(file.handle());
    if (hash_content(file, stamp))
        stamp.kind = DbStamp::Kind::Present;
    adopt_state(stamp, before);
    return stamp;
}

DbStamp stamp_of_bytes(const QString& path, QByteArrayView bytes) {
    StampHasher hasher;
    hasher.add(bytes);
    return hasher.stamp(path);
}

// Whole blocks are hashed in place; only a block cut between pieces is
// gathered first.
void StampHasher::add(QByteArrayView piece) {
    size_ += piece.size();
    if (!partial_.isEmpty()) {
        const qsizetype take = std::min<qsizetype>(block_size - partial_.size(), piece.size());
        partial_.append(piece.first(take));
        piece = piece.sliced(take);
        if (partial_.size() < block_size)
            return;
        hash_ = hash_block(partial_, hash_);
        partial_.clear();
    }
    for (; piece.size() >= block_size; piece = piece.sliced(block_size))
        hash_ = hash_block(piece.first(block_size), hash_);
    partial_.append(piece);
}

DbStamp StampHasher::stamp(const QString& path) const {
    DbStamp stamp;
    stamp.path = path;
    stamp.kind = DbStamp::Kind::Present;
    stamp.size = size_;
    stamp.hash = partial_.isEmpty() ? hash_ : hash_block(partial_, hash_);
    return stamp;
}

DbStamp chosen_db_stamp(const QString& path) {
    DbStamp stamp;
    stamp.path = path;
    stamp.kind = DbStamp::Kind::Chosen;
    return stamp;
}

bool changed_on_disk(const DbStamp& stamp, const QString& path) {
    const QFileInfo info(path);
    if (!is_there(info))
        return false;
    if (stamp.path != path || stamp.kind == DbStamp::Kind::Missing)
        return true; // a file there that was never read
    if (stamp.kind == DbStamp::Kind::Chosen)
        return false;
    if (stamp.kind == DbStamp::Kind::Unreadable || (info.isFile() && info.size() != stamp.size))
        return true;
    if (stamp.state_trusted && file_state_at(path) == stamp.state)
        return false;
    const DbStamp now = take_db_stamp(path);
    return now.kind != DbStamp::Kind::Present || now.size != stamp.size || now.hash != stamp.hash;
}

bool unchanged_since(DbStamp& stamp, const QString& path) {
    if (stamp.kind != DbStamp::Kind::Present || stamp.path != path ||
        (stamp.state_trusted && file_state_at(path) == stamp.state))
        return !changed_on_disk(stamp, path);
    const QFileInfo info(path);
    if (!is_there(info))
        return true;
    if (info.isFile() && info.size() != stamp.size)
        return false;
    const DbStamp now = take_db_stamp(path);
    if (now.kind != DbStamp::Kind::Present || now.size != stamp.size || now.hash != stamp.hash)
        return false;
    stamp.state = now.state;
    stamp.state_trusted = now.state_trusted;
    return true;
}

QString changed_on_disk_question(const QString& path) {
    return QCoreApplication::translate(
               "DbStamp", "The file \"%1\" was changed by another program since Halvedon read "
                          "it.\n\nYes overwrites it with your version. No reloads the file and "
                          "drops this change.")
        .arg(path);
}
