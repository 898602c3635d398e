/*
 * Turns a list of clipboard formats into tagged bytes and back, hands out ids for format names,
 * and keeps the bytes in a private file. The writer picks the shortest fitting tag for each value;
 * the reader passes its reads through one bounds check and remembers its first failure, so callers
 * may test for it late. write_saved_clipboard and read_saved_clipboard handle the whole list in
 * memory, while write_clipboard_file and take_clipboard_file only move bytes and know nothing of
 * the format. The file functions report failure as a text, empty on success.
 */
#include "editor/clipboard_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_ascii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 128)
            return false;
    return true;
}

QString tag_text(char tag) {
    // Cast because char may be signed: the byte 0xFF then shows as 0xff and not as a negative
    // number.
    return QStringLiteral("0x%1").arg(uchar(tag), 2, 16, QLatin1Char('0'));
}

} // namespace

// Low byte first: 0x0102 in 2 bytes becomes 02 01. Higher bytes are dropped, so the caller must
// choose a size that holds the value.
void ClipboardWriter::put_le(quint64 value, int size) {
    for (int i = 0; i < size; ++i)
        out_.append(char((value >> (8 * i)) & 0xFF));
}

void ClipboardWriter::write_integer(qint64 value) {
    // The ranges are signed: -1 is written as the single byte FF, but 200 is past 127 and takes
    // two bytes, C8 00.
    if (value >= -128 && value <= 127) {
        out_.append(clipboard_tag::int8);
        put_le(quint64(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        out_.append(clipboard_tag::int16);
        put_le(quint64(value), 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        out_.append(clipboard_tag::int32);
        put_le(quint64(value), 4);
    } else {
        out_.append(clipboard_tag::int64);
        put_le(quint64(value), 8);
    }
}

void ClipboardWriter::write_string(QStringView text) {
    // 255 is the longest length one byte can hold. For ASCII the number of characters is also the
    // number of bytes.
    if (is_ascii(text) && text.size() <= 255) {
        out_.append(clipboard_tag::short_string);
        put_le(quint64(text.size()), 1);
        out_.append(text.toLatin1());
    } else if (is_ascii(text)) {
        out_.append(clipboard_tag::long_string);
        put_le(quint64(text.size()), 4);
        out_.append(text.toLatin1());
    } else {
        // Converted first because the length counts UTF-8 bytes, not characters: "é" is stored
        // with length 2.
        const QByteArray utf8 = text.toUtf8();
        out_.append(clipboard_tag::utf8_string);
        put_le(quint64(utf8.size()), 4);
        out_.append(utf8);
    }
}

// A non-empty error_ is the failed state itself. Later failures keep the first text, which names
// the byte where reading stopped.
bool ClipboardReader::fail(const QString& what) {
    if (error_.isEmpty())
        error_ = QStringLiteral("Saved clipboard unreadable at byte %1: %2").arg(pos_).arg(what);
    return false;
}

bool ClipboardReader::take(qsizetype count, QByteArrayView& bytes) {
    if (failed())
        return false;
    // Compared with what is left, not as pos_ + count, which could overflow for a huge count. On
    // failure pos_ does not move.
    if (count < 0 || count > data_.size() - pos_)
        return fail(QStringLiteral("%1 bytes wanted, %2 left").arg(count).arg(data_.size() - pos_));
    bytes = data_.sliced(pos_, count);
    pos_ += count;
    return true;
}

bool ClipboardReader::take_le(int size, quint64& value) {
    QByteArrayView bytes;
    if (!take(size, bytes))
        return false;
    value = 0;
    // Each byte goes through uchar, since a negative char would spread its sign over the higher
    // bytes.
    for (int i = 0; i < size; ++i)
        value |= quint64(uchar(bytes[i])) << (8 * i);
    return true;
}

bool ClipboardReader::read_list_begin() {
    QByteArrayView tag;
    if (!take(1, tag))
        return false;
    if (tag[0] != clipboard_tag::list_begin)
        return fail(QStringLiteral("tag %1 where the list should start").arg(tag_text(tag[0])));
    return true;
}

// False is not always a failure: another tag may come next, or the data may have run out, and then
// the next read reports it. at_end() must be tested before the byte is looked at.
bool ClipboardReader::read_list_end_if_next() {
    if (failed() || at_end() || data_[pos_] != clipboard_tag::list_end)
        return false;
    ++pos_;
    return true;
}

bool ClipboardReader::read_integer(qint32& value) {
    QByteArrayView tag;
    quint64 raw = 0;
    if (!take(1, tag))
        return false;
    switch (tag[0]) {
    case clipboard_tag::int8:
        if (!take_le(1, raw))
            return false;
        // Narrowed before it is widened to restore the sign: FF becomes -1, not 255.
        value = qint8(raw);
        return true;
    case clipboard_tag::int16:
        if (!take_le(2, raw))
            return false;
        value = qint16(raw);
        return true;
    case clipboard_tag::int32:
        if (!take_le(4, raw))
            return false;
        value = qint32(raw);
        return true;
    default:
        return fail(QStringLiteral("tag %1 where an integer should be").arg(tag_text(tag[0])));
    }
}

// A 4-byte count of `unit`-byte items that must fit in what is left.
bool ClipboardReader::take_count(qsizetype unit, qsizetype& count) {
    quint64 raw = 0;
    if (!take_le(4, raw))
        return false;
    // A stored count of 0x80000000 or more turns negative here and is refused.
    const qint32 n = qint32(raw);
    // Dividing what is left avoids multiplying an unchecked count: with 7 bytes left and 2-byte
    // units, at most 3 are accepted.
    if (n < 0 || qsizetype(n) > (data_.size() - pos_) / unit)
        return fail(QStringLiteral("length %1 does not fit the data").arg(n));
    count = n;
    return true;
}

bool ClipboardReader::read_string(QString& text) {
    QByteArrayView tag, bytes;
    quint64 raw = 0;
    qsizetype count = 0;
    if (!take(1, tag))
        return false;
    switch (tag[0]) {
    case clipboard_tag::short_string:
        // The order matters: `raw` holds the length only once the first read has succeeded.
        if (!take_le(1, raw) || !take(qsizetype(raw), bytes))
            return false;
        text = QString::fromLatin1(bytes);
        return true;
    case clipboard_tag::long_string:
        if (!take_count(1, count) || !take(count, bytes))
            return false;
        text = QString::fromLatin1(bytes);
        return true;
    case clipboard_tag::utf8_string: {
        if (!take_count(1, count) || !take(count, bytes))
            return false;
        // Stateless makes a sequence cut off at the end an error; otherwise it would be held back
        // for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // Asked only after the assignment above, because the decoding happens when the result
        // becomes a QString.
        return !utf8.hasError() || fail(QStringLiteral("a name that is not UTF-8"));
    }
    case clipboard_tag::utf16_string:
        if (!take_count(2, count) || !take(count * 2, bytes))
            return false;
        // take_count has already tied the count to the bytes present, so a damaged length cannot
        // ask for a huge string.
        text.resize(count);
        // Joined from single bytes so that the machine's own byte order does not matter: 41 00
        // gives "A".
        for (qsizetype i = 0; i < count; ++i)
            text[i] = QChar(ushort(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
        return true;
    default:
        return fail(QStringLiteral("tag %1 where a name should be").arg(tag_text(tag[0])));
    }
}

bool ClipboardReader::read_bytes(qsizetype count, QByteArray& bytes) {
    QByteArrayView view;
    if (!take(count, view))
        return false;
    // A real copy, because the view points into the caller's data.
    bytes = view.toByteArray();
    return true;
}

// The order of the four values is the format: read_format_entry must read them in the same order,
// with the size ahead of the bytes it measures.
void write_format_entry(ClipboardWriter& writer, const SavedClipboardFormat& entry) {
    writer.write_integer(entry.format);
    writer.write_string(entry.name);
    writer.write_integer(entry.data.size());
    writer.write_bytes(entry.data);
}

bool read_format_entry(ClipboardReader& reader, SavedClipboardFormat& entry) {
    qint32 format = 0, size = 0;
    if (!reader.read_integer(format))
        return false;
    if (format < 1 || format > 0xFFFF)
        return reader.fail(QStringLiteral("format id %1 out of range").arg(format));
    if (!reader.read_string(entry.name) || !reader.read_integer(size))
        return false;
    // A size of 0 fails the whole list, so an entry to be saved needs at least one byte.
    if (size < 1)
        return reader.fail(QStringLiteral("data size %1").arg(size));
    entry.format = format;
    return reader.read_bytes(size, entry.data);
}

QByteArray write_saved_clipboard(const QList<SavedClipboardFormat>& formats) {
    ClipboardWriter writer;
    writer.write_list_begin();
    for (const SavedClipboardFormat& entry : formats)
        write_format_entry(writer, entry);
    writer.write_list_end();
    return writer.data();
}

SavedClipboard read_saved_clipboard(QByteArrayView data) {
    SavedClipboard saved;
    ClipboardReader reader(data);
    if (reader.read_list_begin()) {
        // Each turn either uses up bytes or fails and breaks out, so the loop ends even on damaged
        // data.
        while (!reader.read_list_end_if_next()) {
            SavedClipboardFormat entry;
            if (!read_format_entry(reader, entry))
                break;
            saved.formats.append(std::move(entry));
        }
    }
    // Bytes after the end tag count as damage too. The failed() test keeps this from being checked
    // after an earlier error.
    if (!reader.failed() && !reader.at_end())
        reader.fail(QStringLiteral("data after the end of the list"));
    if (reader.failed()) {
        saved.error = reader.error();
        // All or nothing: entries read before the failure are dropped, so a caller never gets part
        // of a clipboard.
        saved.formats.clear();
    }
    return saved;
}

int ClipboardFormatNames::register_format(const QString& name) {
    if (name.isEmpty())
        return 0;
    // Looked up before the limit is checked, so a known name keeps its id even when no new one can
    // be given.
    if (const auto it = ids_.constFind(name); it != ids_.constEnd())
        return *it;
    if (first_id + names_.size() > last_id)
        return 0;
    // The id is the name's place in names_ plus first_id: the first name gets 0xC000, the second
    // 0xC001. Names must therefore never be removed or reordered.
    const int id = first_id + int(names_.size());
    names_.append(name);
    ids_.insert(name, id);
    return id;
}

QString ClipboardFormatNames::format_name(int id) const {
    const qsizetype index = qsizetype(id) - first_id;
    return index >= 0 && index < names_.size() ? names_[index] : QString();
}

namespace {

QString system_error(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString file_error(const char* what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), path, reason);
}

// Our own folder, refused unless it is a real folder of ours that nobody else
// may enter.
QString own_private_folder(QString& error) {
    const QString dir = QDir::tempPath() + QStringLiteral("/halvedon-%1").arg(getuid());
    const QByteArray native = QFile::encodeName(dir);
    // An existing folder is accepted here, as an earlier run may have made it; the checks below
    // decide whether it can be used.
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = file_error("Cannot create folder", dir, system_error(errno));
        return {};
    }
    struct stat st;
    // lstat looks at the name itself, so a link to a folder shows up as a link and fails the
    // S_ISDIR test.
    if (lstat(native.constData(), &st) != 0) {
        error = file_error("Cannot use folder", dir, system_error(errno));
        return {};
    }
    // The mask keeps the bits of group and others: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        error = file_error("Cannot use folder", dir,
                           QStringLiteral("It is not a private folder of this user."));
        return {};
    }
    return dir;
}

} // namespace

QString saved_clipboard_folder(QString& error) {
    for (const char* name : {"TEMP", "XDG_RUNTIME_DIR"}) {
        const QString dir = qEnvironmentVariable(name);
        if (!dir.isEmpty())
            return dir;
    }
    return own_private_folder(error);
}

QString saved_clipboard_path(QString& error) {
    const QString dir = saved_clipboard_folder(error);
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/hvd.tmp");
}

namespace {

// Removes an earlier file of ours; anything else at the path is refused.
QString remove_earlier_file(const QString& path, const QByteArray& native) {
    struct stat st;
    // ENOENT is the usual case, with nothing to remove, and counts as success.
    if (lstat(native.constData(), &st) != 0)
        return errno == ENOENT ? QString()
                               : file_error("Cannot create file", path, system_error(errno));
    if (S_ISLNK(st.st_mode))
        return file_error("Cannot create file", path,
                          QStringLiteral("It is a symbolic link, which is not followed."));
    if (!S_ISREG(st.st_mode) || st.st_uid != getuid())
        return file_error("Cannot create file", path,
                          QStringLiteral("It is not a file of this user."));
    // The old file has to go, because write_clipboard_file creates with O_EXCL and would fail on
    // an existing name.
    if (unlink(native.constData()) != 0)
        return file_error("Cannot create file", path, system_error(errno));
    return {};
}

bool write_all(int fd, QByteArrayView data) {
    qsizetype done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than offered, so each turn goes on from `done`. A call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString write_clipboard_file(const QString& path, QByteArrayView data) {
    const QByteArray native = QFile::encodeName(path);
    if (QString error = remove_earlier_file(path, native); !error.isEmpty())
        return error;
    // O_EXCL makes the call fail if something has appeared at the path since the earlier file was
    // removed, so what is written to is a new file.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return file_error("Cannot create file", path, system_error(errno));
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600, before
    // any data is written.
    bool ok = fchmod(fd, 0600) == 0 && write_all(fd, data);
    // Kept now, because close and unlink may change errno.
    int error = ok ? 0 : errno;
    // Some write errors only show at close. One found here counts only if nothing failed before,
    // so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok)
        return {};
    // A partly written file is not left behind.
    unlink(native.constData());
    return file_error("Cannot write file", path, system_error(error));
}

namespace {

bool read_all(int fd, QByteArray& data) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // Zero bytes is the end of the file; any smaller read than the buffer just leads to
        // another turn.
        if (n == 0)
            return true;
        data.append(buffer, n);
    }
}

} // namespace

QString take_clipboard_file(const QString& path, QByteArray& data) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe, which the
    // check for a regular file then refuses.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return file_error("Cannot open file", path, system_error(errno));
    struct stat st {};
    int error = 0;
    data.clear();
    // Asks about the opened descriptor, not the path, so the file checked is the file read.
    if (fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if (!read_all(fd, data))
        error = errno;
    ::close(fd);
    // Removed even when reading failed, so a saved clipboard can be taken only once. After an
    // error `data` may hold part of the file, and the caller must look at the returned text first.
    unlink(native.constData());
    return error == 0 ? QString() : file_error("Cannot read file", path, system_error(error));
}
