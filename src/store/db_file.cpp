/*
 * Loads a database file into a LineStore and writes one back, and judges whether what it finds is
 * plausible. load_db_file() opens the file, reads all its bytes, stamps them and only then hands
 * them over to become lines; failures come back as a status and a message. The remaining functions
 * split and join lines, encode them, and compare a version on disk with the last known one to spot
 * an emptied or cut file.
 */
#include "store/db_file.h"

#include "store/db_format.h"
#include "store/read_open.h"
#include "store/text_codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

// Ends a line at CR LF, a lone CR or a lone LF. A break at the very end adds no empty line:
// "a\r\nb\n" gives "a" and "b", while "a\n\n" gives "a" and an empty line.
QStringList split_db_lines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

namespace {

// The whole file into memory the program owns: a file another program
// truncates meanwhile gives fewer bytes, never a crash.
bool read_all_bytes(QFile& file, QByteArray& bytes) {
    constexpr qsizetype piece = qsizetype(1) << 20;
    // One byte past the size notices a file that grew since.
    bytes.resize(qsizetype(std::max<qint64>(file.size(), 0)) + 1);
    qsizetype filled = 0;
    for (;;) {
        // Grown before reading, since a read of zero bytes returns 0 and would pass for the end of
        // the file. A file of 100 bytes gets a buffer of 101: the first read can take 100, the
        // next finds the end, and the buffer need not grow.
        if (filled == bytes.size())
            bytes.resize(bytes.size() + piece);
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    bytes.resize(filled);
    return true;
}

} // namespace

namespace {

constexpr qsizetype foreign_check_bytes = 64 * 1024;

bool has_header(const LineStore& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (is_header_line(lines, i))
            return true;
    }
    return false;
}

void read_opened_file(QFile& file, const QString& path, const QByteArray& legacy_codec,
                      LoadResult& r) {
    // Stands until the lines are made, so the early return below reports a failed read without
    // setting it.
    r.status = LoadStatus::Unreadable;
    // Taken before the first byte is read; taken later, it could already include a change made
    // during the read.
    const std::optional<StateBeforeRead> before = state_before_read(file.handle());
    QByteArray bytes;
    if (!read_all_bytes(file, bytes)) {
        r.error = QCoreApplication::translate("DbFile", "Cannot read \"%1\": %2")
                      .arg(path, file.errorString());
        return;
    }
    // The search for a NUL and the stamp both need `bytes`, so they must come before the move into
    // from_bytes(). Only the first 64 KiB are searched.
    const bool nul =
        QByteArrayView(bytes).first(std::min(bytes.size(), foreign_check_bytes)).contains('\0');
    r.stamp = stamp_of_read(path, bytes, before);
    r.lines = LineStore::from_bytes(std::move(bytes), legacy_codec);
    r.status = LoadStatus::Ok;
    // An empty file counts as neither headerless nor foreign. One with lines looks foreign when no
    // line is a header or a NUL was found.
    r.no_header = !r.lines.isEmpty() && !has_header(r.lines);
    r.looks_foreign = r.no_header || (!r.lines.isEmpty() && nul);
}

} // namespace

LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec) {
    LoadResult r;
    QFile file;
    const ReadOpenResult opened = open_for_reading(file, path, max_db_file_bytes);
    if (opened.status != ReadOpen::Opened) {
        // Any outcome other than Missing or Refused is reported as Unreadable.
        r.status = opened.status == ReadOpen::Missing   ? LoadStatus::Missing
                   : opened.status == ReadOpen::Refused ? LoadStatus::Refused
                                                        : LoadStatus::Unreadable;
        r.error = opened.message;
        return r;
    }
    try {
        // Both the byte buffer and the lines made from it may exhaust memory. `file` is declared
        // outside the try, so its size can still be given in the message.
        read_opened_file(file, path, legacy_codec, r);
    } catch (const std::bad_alloc&) {
        r = LoadResult{}; // gives back what was read so far
        r.status = LoadStatus::Refused;
        r.error =
            QCoreApplication::translate("DbFile", "There is not enough memory to open \"%1\" (%2).")
                .arg(path, size_for_people(file.size()));
    }
    return r;
}

namespace {

QString joined_with_crlf(const QStringList& lines) {
    // Counts two extra characters a line for the break, the last line included, so the text is
    // allocated once: "ab" and "c" need 7.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace

QByteArray encode_db_lines(const QStringList& lines, QByteArray& codec) {
    return encode_file_text(joined_with_crlf(lines), codec);
}

WriteResult write_db_file(const QString& path, const LineStore& lines,
                          const SafeWriteOptions& options) {
    return write_file_safely(
        path, [&lines](const ByteSink& sink) { return lines.write_to(sink); }, options);
}

Wholeness version_wholeness(QByteArrayView on_disk, QByteArrayView last_known) {
    if (on_disk.isEmpty())
        return Wholeness::Empty;
    // Cut means strictly shorter and identical as far as it goes. Against a last known "abcdef",
    // "abc" is Cut, but "abX" is Whole, being different content. The empty case is settled first
    // because everything starts with an empty text.
    if (on_disk.size() < last_known.size() && last_known.startsWith(on_disk))
        return Wholeness::Cut;
    return Wholeness::Whole;
}

Wholeness version_wholeness(const LineStore& on_disk, const LineStore& last_known) {
    // A store without lines is Empty whatever its encoding would hold, so the bytes are compared
    // only when there are lines.
    if (on_disk.isEmpty())
        return Wholeness::Empty;
    return version_wholeness(on_disk.encoded(), last_known.encoded());
}

QString foreign_file_question(const QString& path) {
    return QCoreApplication::translate(
               "DbFile", "\"%1\" does not look like a Halvedon database. Open it anyway?")
        .arg(path);
}
