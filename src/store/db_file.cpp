#include "store/db_file.h"

#include "store/db_format.h"
#include "store/read_open.h"
#include "store/text_codec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

bool ascii_only(QByteArrayView bytes) {
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The first CR or LF at or after `p`, or `end`.
const char* find_line_break(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

} // namespace

bool Utf8LineReader::add_line(QByteArrayView line) {
    if (ascii_only(line))
        lines_.append(QString::fromLatin1(line));
    else if (is_valid_utf8(line))
        lines_.append(decode_valid_utf8(line));
    else
        return false;
    return true;
}

bool Utf8LineReader::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if (pending_cr_ && p < end) {
        pending_cr_ = false;
        if (*p == '\n')
            ++p;
    }
    for (;;) {
        const char* brk = find_line_break(p, end);
        if (brk == end) {
            carry_.append(p, end);
            return true;
        }
        bool ok;
        if (carry_.empty()) {
            ok = add_line(QByteArrayView(p, brk));
        } else {
            carry_.append(p, brk);
            ok = add_line(QByteArrayView(carry_.data(), qsizetype(carry_.size())));
            carry_.clear();
        }
        if (!ok)
            return false;
        if (*brk == '\r' && brk + 1 == end)
            pending_cr_ = true;
        else if (*brk == '\r' && brk[1] == '\n')
            ++brk;
        p = brk + 1;
    }
}

bool Utf8LineReader::finish() {
    pending_cr_ = false;
    if (carry_.empty())
        return true;
    const bool ok = add_line(QByteArrayView(carry_.data(), qsizetype(carry_.size())));
    carry_.clear();
    return ok;
}

void Utf8LineReader::reserve(qsizetype lines) {
    lines_.reserve(lines);
}

QStringList Utf8LineReader::take_lines() {
    return std::exchange(lines_, {});
}

namespace {

// Reads the file piece by piece into lines; false (with `valid_utf8` set
// accordingly) when reading failed or the bytes are not UTF-8.
bool read_utf8_lines(QFile& file, QStringList& lines, bool& valid_utf8) {
    constexpr qsizetype piece = qsizetype(1) << 20;
    std::unique_ptr<char[]> buffer(new char[piece]);
    Utf8LineReader reader;
    // Generous for typical lines; the list grows past it when lines are shorter.
    reader.reserve(file.size() / 24 + 1);
    valid_utf8 = true;
    for (;;) {
        const qint64 got = file.read(buffer.get(), piece);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!reader.feed(QByteArrayView(buffer.get(), got))) {
            valid_utf8 = false;
            return false;
        }
    }
    valid_utf8 = reader.finish();
    lines = reader.take_lines();
    return valid_utf8;
}

// Files that are not UTF-8 are rare and read whole, as before.
bool read_legacy_lines(QFile& file, const QByteArray& legacy_codec, LoadResult& r) {
    if (!file.seek(0))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    DecodedText decoded = decode_legacy_bytes(bytes, legacy_codec);
    r.lines = split_db_lines(decoded.text);
    r.codec = decoded.codec;
    return true;
}

} // namespace

namespace {

constexpr qint64 foreign_check_bytes = 64 * 1024;

// True when the file's first 64 KB hold a NUL byte; reads from the start and
// leaves the file there.
bool nul_in_head(QFile& file) {
    QByteArray head(foreign_check_bytes, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < head.size()) {
        const qint64 n = file.read(head.data() + filled, head.size() - filled);
        if (n <= 0)
            break;
        filled += n;
    }
    file.seek(0);
    return QByteArrayView(head.constData(), filled).contains('\0');
}

bool has_header(const QStringList& lines) {
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QString& line) { return is_header_trimmed(line); });
}

void read_opened_file(QFile& file, const QString& path, const QByteArray& legacy_codec,
                      LoadResult& r) {
    r.status = LoadStatus::Unreadable;
    const bool nul = nul_in_head(file);
    bool valid_utf8 = true;
    const bool read = read_utf8_lines(file, r.lines, valid_utf8) ||
                      (!valid_utf8 && read_legacy_lines(file, legacy_codec, r));
    if (!read) {
        r.lines.clear();
        r.error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return;
    }
    r.status = LoadStatus::Ok;
    r.no_header = !r.lines.isEmpty() && !has_header(r.lines);
    r.looks_foreign = r.no_header || (!r.lines.isEmpty() && nul);
}

} // namespace

LoadResult load_db_file(const QString& path, const QByteArray& legacy_codec) {
    LoadResult r;
    QFile file;
    const ReadOpenResult opened = open_for_reading(file, path, max_db_file_bytes);
    if (opened.status != ReadOpen::Opened) {
        r.status = opened.status == ReadOpen::Missing   ? LoadStatus::Missing
                   : opened.status == ReadOpen::Refused ? LoadStatus::Refused
                                                        : LoadStatus::Unreadable;
        r.error = opened.message;
        return r;
    }
    try {
        read_opened_file(file, path, legacy_codec, r);
    } catch (const std::bad_alloc&) {
        r = LoadResult{}; // gives back what was read so far
        r.status = LoadStatus::Refused;
        r.error = QStringLiteral("There is not enough memory to open \"%1\" (%2).")
                      .arg(path, size_for_people(file.size()));
    }
    return r;
}

namespace {

QString joined_with_crlf(const QStringList& lines) {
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

WriteResult write_db_file(const QString& path, const QStringList& lines, QByteArray& codec,
                          const SafeWriteOptions& options) {
    QByteArray used_codec = codec;
    const QByteArray bytes = encode_db_lines(lines, used_codec);
    WriteResult written = write_file_safely(path, bytes, options);
    if (written.ok)
        codec = used_codec;
    return written;
}

QString foreign_file_question(const QString& path) {
    return QStringLiteral("\"%1\" does not look like a Halvedon database. Open it anyway?")
        .arg(path);
}
