/*
 * Replaces a file by filling a new one beside it and renaming that over the old, so a failure
 * before the rename leaves the old content in place. The calls for bytes and for copies both hand
 * a source to one writer, which resolves links, refuses unsuitable targets, fills and syncs the
 * temporary file, then renames it and syncs the folder. Errors travel through errno, so it is
 * saved before cleanup calls can overwrite it. The temporary name's pattern is shared with the
 * removal of leftovers.
 */
#include "store/safe_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason_of(int error) {
    return qt_error_string(error);
}

SafeWriteResult failed(const QString& path, const QString& reason) {
    return {false,
            false,
            QCoreApplication::translate("SafeWrite", "Cannot write \"%1\": %2").arg(path, reason),
            {}};
}

// The file a write of `path` lands in: the path itself, or the final target
// of the link there.
QString final_target(const QString& path, bool replace_link) {
    QFileInfo info(path);
    // A chain ending at a missing file yields that file's name. The limit ends a loop such as a to
    // b to a, and a link is then returned.
    for (int depth = 0; !replace_link && info.isSymLink() && depth < 40; ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

mode_t default_mode() {
    // umask() tells the current mask only by setting another, so it is put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool write_all(int fd, QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take only part of the bytes: with 10 left and 4 taken, the loop goes on at p
        // + 4 with 6 left.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Folders on some file systems cannot be synced; that is no failure.
bool sync_folder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    // close() may change errno, which the caller turns into the warning text.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

// The new file's content, owner and permissions, made durable. The caller
// removes the file when this fails.
// Whether the new file now shares the content of `from` (a reflink).
bool cloned(int fd, const QString& from) {
    if (from.isEmpty())
        return false;
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const bool ok = ::ioctl(fd, FICLONE, source) == 0;
    ::close(source);
    return ok;
}

qint64 nanoseconds(const struct timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Here old is null when no regular file is being replaced. The owner is set before the bits
// because fchown() can clear set-id bits. A failing fstat() leaves written empty but does not fail
// the write.
bool fill_new_file(int fd, const ByteSource& source, const struct stat* old, int mode,
                   const QString& clone_from, std::optional<FileState>& written) {
    if (old != nullptr && ::geteuid() == 0 && old->st_uid != 0) {
        // Root keeps the owner's file the owner's; where that fails, the file
        // is still written (root's).
        [[maybe_unused]] const int owner_kept = ::fchown(fd, old->st_uid, old->st_gid);
    }
    // mkostemp() creates the file as 0600 and fchmod() ignores the umask, so the bits are set
    // explicitly in every case.
    const mode_t bits = mode >= 0 ? mode_t(mode) : old ? old->st_mode & 07777 : default_mode();
    if (::fchmod(fd, bits) != 0)
        return false;
    errno = 0;
    if (!cloned(fd, clone_from) &&
        !source([fd](QByteArrayView piece) { return write_all(fd, piece); })) {
        if (errno == 0)
            errno = EIO; // the source gave up on its own
        return false;
    }
    if (::fsync(fd) != 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        written = FileState{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                            nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    return true;
}

} // namespace

SafeWriteResult write_file_safely(const QString& path, QByteArrayView bytes,
                                  const SafeWriteOptions& options) {
    return write_file_safely(
        path, [bytes](const ByteSink& sink) { return sink(bytes); }, options);
}

SafeWriteResult write_file_safely(const QString& path, const ByteSource& source,
                                  const SafeWriteOptions& options) {
    const QString target = final_target(path, options.replace_link);
    const QByteArray native = QFile::encodeName(target);
    struct stat old {};
    // lstat() does not follow links, so one still at the target shows itself: either it is to be
    // replaced, or following it did not end.
    const bool exists = ::lstat(native.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode) && !options.replace_link)
        return failed(path, QCoreApplication::translate(
                                "SafeWrite", "the link leads nowhere that can be written."));
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        return failed(path, QCoreApplication::translate("SafeWrite", "it is not a regular file."));
    // rename() asks for rights on the folder, not the file, so without this check a file of mode
    // 0444 would be replaced.
    if (exists && S_ISREG(old.st_mode) && !(old.st_mode & S_IWUSR))
        return failed(path, QCoreApplication::translate("SafeWrite", "the file is read-only."));

    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // rename() cannot cross file systems, hence the same folder. mkostemp() writes the chosen
    // characters over the X's in place.
    QByteArray temp = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(path, reason_of(errno));
    const bool regular_old = exists && S_ISREG(old.st_mode);
    std::optional<FileState> written;
    bool ok = fill_new_file(fd, source, regular_old ? &old : nullptr, options.mode,
                            options.clone_from, written);
    int error = errno;
    // close() can report a late write error; it counts only when nothing failed before, so the
    // first error is the one shown.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return failed(path, reason_of(error));
    }
    // Asked after the slow writing and syncing, to keep the gap before the rename short. A refusal
    // sets changed and gives no error text.
    if (options.still_unchanged && !options.still_unchanged()) {
        ::unlink(temp.constData());
        return {false, true, {}, {}};
    }
    if (::rename(temp.constData(), native.constData()) != 0) {
        error = errno;
        ::unlink(temp.constData());
        return failed(path, reason_of(error));
    }
    if (!sync_folder(folder))
        return {true,
                false,
                {},
                QCoreApplication::translate(
                    "SafeWrite", "\"%1\" was written, but its folder could not be synced (%2): "
                                 "the change may not survive a power cut.")
                    .arg(path, reason_of(errno)),
                written};
    return {true, false, {}, {}, written};
}

// The source opens the file only when the clone did not succeed. With mode -1 the copy takes the
// bits of the file it replaces, not those of the file it copies.
SafeWriteResult copy_file_safely(const QString& from, const QString& to, SafeWriteOptions options) {
    options.clone_from = from;
    return write_file_safely(
        to,
        [&from](const ByteSink& sink) {
            QFile file(from);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            QByteArray chunk(1 << 20, Qt::Uninitialized);
            for (;;) {
                const qint64 got = file.read(chunk.data(), chunk.size());
                if (got < 0)
                    return false;
                if (got == 0)
                    return true;
                if (!sink(QByteArrayView(chunk.constData(), got)))
                    return false;
            }
        },
        options);
}

void remove_stale_temp_files(const QString& path) {
    // Links are followed as in a write without replace_link, because the temporary file lies
    // beside the final target.
    const QFileInfo target(final_target(path, false));
    const QDir folder = target.absoluteDir();
    // mkostemp() fills its six X with letters and digits.
    const QRegularExpression temp_name(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(target.fileName())));
    // Hidden is needed because the temporary names start with a dot.
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QString& name : names)
        if (temp_name.match(name).hasMatch())
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
}

int file_mode(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

bool make_private_dir(const QString& dir) {
    const QString clean = QDir::cleanPath(dir);
    // A folder already there keeps its permissions; the chmod below is reached only after mkpath()
    // succeeded.
    if (QFileInfo(clean).isDir())
        return true;
    if (!QDir().mkpath(clean))
        return false;
    ::chmod(QFile::encodeName(clean).constData(), 0700);
    return QFileInfo(clean).isDir();
}
