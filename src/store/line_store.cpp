#include "store/line_store.h"

#include "store/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

using Break = LineStore::Break;
using Kind = LineStore::Kind;

constexpr std::array<QByteArrayView, 4> break_bytes = {"", "\r\n", "\n", "\r"};
constexpr QByteArrayView utf8_byte_order_mark = "\xEF\xBB\xBF";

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

#ifdef __SSE2__
// Counts the line feeds 16 bytes at a time; `count_bits` counts a compare mask.
template <class CountBits>
inline qsizetype line_feeds_with(const char* p, const char* end, CountBits count_bits) {
    qsizetype n = 0;
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        n += count_bits(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
    }
    return n + std::count(p, end, '\n');
}

// The build targets every x86-64, whose popcount is a library call; the
// processors that have the instruction (all of the last fifteen years) get it.
__attribute__((target("popcnt"))) qsizetype line_feeds_popcnt(const char* p, const char* end) {
    return line_feeds_with(p, end, [](unsigned mask) { return __builtin_popcount(mask); });
}

qsizetype line_feeds_portable(const char* p, const char* end) {
    return line_feeds_with(p, end, [](unsigned mask) { return __builtin_popcount(mask); });
}

qsizetype line_feeds(const char* p, const char* end) {
    static const bool has_popcnt = __builtin_cpu_supports("popcnt");
    return has_popcnt ? line_feeds_popcnt(p, end) : line_feeds_portable(p, end);
}
#else
qsizetype line_feeds(const char* p, const char* end) {
    return std::count(p, end, '\n');
}
#endif

bool ascii_only(QByteArrayView bytes) {
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// What the lines of a file are, counted while it is split.
struct Census {
    qsizetype breaks[4] = {0, 0, 0, 0};
    qsizetype utf8_lines = 0; // non-ASCII lines that are valid UTF-8
    qsizetype legacy_lines = 0;
    QByteArrayView first_legacy;
};

LineStore::Kind count_line(Census& census, QByteArrayView line) {
    if (ascii_only(line))
        return LineStore::Kind::Ascii;
    if (is_valid_utf8(line)) {
        ++census.utf8_lines;
        return LineStore::Kind::Utf8;
    }
    if (census.legacy_lines++ == 0)
        census.first_legacy = line;
    return LineStore::Kind::Legacy;
}

Break usual_of(const Census& census) {
    Break usual = Break::CrLf;
    for (Break b : {Break::Lf, Break::Cr})
        if (census.breaks[int(b)] > census.breaks[int(usual)])
            usual = b;
    return usual;
}

constexpr std::size_t huge_page = std::size_t(2) << 20;
// Below this a table stays on the ordinary heap: rounding it up to whole huge
// pages would waste more than it saves.
constexpr std::size_t large_block = 4 * huge_page;

std::size_t rounded_to_huge_pages(std::size_t bytes) {
    return (bytes + huge_page - 1) / huge_page * huge_page;
}

} // namespace

void* allocate_large_block(std::size_t bytes) {
    if (bytes < large_block)
        return ::operator new(bytes);
    const std::size_t size = rounded_to_huge_pages(bytes);
    void* block = std::aligned_alloc(huge_page, size);
    if (block == nullptr)
        throw std::bad_alloc();
    // Only advice: without transparent huge pages this is ordinary memory.
    (void)::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void free_large_block(void* block, std::size_t bytes) {
    if (bytes < large_block)
        ::operator delete(block);
    else
        std::free(block);
}

const LineStore::LineTable& LineStore::empty_table() {
    static const LineTable empty;
    return empty;
}

LineStore::LineTable& LineStore::edit_lines() {
    if (!lines_)
        lines_ = std::make_shared<LineTable>();
    else if (lines_.use_count() > 1)
        lines_ = std::make_shared<LineTable>(*lines_);
    return *lines_;
}

LineStore::LineStore(const QStringList& lines) {
    edit_lines().reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        append(line);
}

LineStore LineStore::from_bytes(QByteArray bytes, const QByteArray& legacy_codec) {
    LineStore store;
    store.bytes_ = std::move(bytes);
    store.legacy_codec_ = legacy_codec;
    const char* const base = store.bytes_.constData();
    const char* const end = base + store.bytes_.size();
    store.byte_order_mark_ = store.bytes_.startsWith(utf8_byte_order_mark);
    const char* const text = base + (store.byte_order_mark_ ? utf8_byte_order_mark.size() : 0);
    // Growing the list as it goes would copy it about twice over and touch
    // that much fresh memory; a count of the line feeds costs one fast pass.
    LineTable& table = store.edit_lines();
    table.reserve(std::size_t(line_feeds(text, end) + 1));
    Census census;
    for (const char* p = text; p < end;) {
        const char* brk = find_line_break(p, end);
        Break kind = Break::None;
        qsizetype width = 0;
        if (brk < end) {
            const bool crlf = *brk == '\r' && brk + 1 < end && brk[1] == '\n';
            kind = crlf ? Break::CrLf : *brk == '\r' ? Break::Cr : Break::Lf;
            width = crlf ? 2 : 1;
        }
        ++census.breaks[int(kind)];
        const Kind read_as = count_line(census, QByteArrayView(p, brk));
        Line line;
        line.start = p - base;
        line.length = std::uint32_t(brk - p);
        line.ascii = read_as == Kind::Ascii ? 1 : 0;
        line.legacy = read_as == Kind::Legacy ? 1 : 0;
        line.brk = std::uint32_t(kind);
        table.push_back(line);
        p = brk + width;
    }
    store.usual_ = usual_of(census);
    if (census.legacy_lines > 0)
        store.legacy_keeps_ascii_ = ::legacy_keeps_ascii(legacy_codec);
    if (census.legacy_lines > census.utf8_lines)
        store.codec_ = decode_legacy_bytes(census.first_legacy.toByteArray(), legacy_codec).codec;
    return store;
}

QByteArrayView LineStore::raw(qsizetype i) const {
    const Line& line = lines()[i];
    if (line.edit != 0)
        return {};
    return QByteArrayView(bytes_.constData() + line.start, line.length);
}

qsizetype LineStore::line_holding(qint64 offset, qsizetype from) const {
    const LineTable& table = lines();
    const auto size = qsizetype(table.size());
    // The first line after `from` that starts past `offset` lies within a
    // doubling step; the binary search is then over that step alone.
    qsizetype low = std::clamp<qsizetype>(from, 0, size), step = 1;
    while (low + step < size && table[std::size_t(low + step)].start <= offset) {
        low += step;
        step *= 2;
    }
    const auto first = table.begin() + low;
    const auto last = table.begin() + std::min(size, low + step + 1);
    auto after = std::upper_bound(first, last, offset,
                                  [](qint64 o, const Line& line) { return o < line.start; });
    if (after == table.begin())
        return -1;
    const Line& line = *(after - 1);
    if (line.edit != 0 || offset < line.start || offset >= line.start + qint64(line.length))
        return -1;
    return qsizetype(after - 1 - table.begin());
}

std::vector<qsizetype> LineStore::lines_off_the_read_bytes() const {
    std::vector<qsizetype> out;
    const LineTable& table = lines();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].edit != 0 || table[i].legacy)
            out.push_back(qsizetype(i));
    return out;
}

QString LineStore::at(qsizetype i) const {
    const Line& line = lines()[i];
    if (line.edit != 0)
        return edits_[line.edit];
    const QByteArrayView bytes = raw(i);
    if (line.ascii)
        return QString::fromLatin1(bytes);
    if (!line.legacy)
        return decode_valid_utf8(bytes);
    return decode_legacy_bytes(bytes.toByteArray(), legacy_codec_).text;
}

QStringList LineStore::mid(qsizetype pos, qsizetype length) const {
    const qsizetype stop = length < 0 ? size() : std::min(size(), pos + length);
    QStringList out;
    out.reserve(std::max<qsizetype>(0, stop - pos));
    for (qsizetype i = pos; i < stop; ++i)
        out.append(at(i));
    return out;
}

std::uint32_t LineStore::put_edit(const QString& text) {
    if (!free_edits_.empty()) {
        const std::uint32_t slot = free_edits_.back();
        free_edits_.pop_back();
        edits_[slot] = text;
        return slot;
    }
    edits_.push_back(text);
    return std::uint32_t(edits_.size() - 1);
}

void LineStore::drop_edit(Line& line) {
    if (line.edit == 0)
        return;
    edits_[line.edit] = QString();
    free_edits_.push_back(line.edit);
    line.edit = 0;
}

void LineStore::replace(qsizetype i, const QString& text) {
    if (lines()[i].edit != 0) {
        edits_[lines()[i].edit] = text;
        return;
    }
    // Putting back what is there keeps the line's own bytes.
    if (at(i) != text) {
        const std::uint32_t slot = put_edit(text);
        edit_lines()[i].edit = slot;
    }
}

void LineStore::append(const QStringList& lines) {
    LineTable& table = edit_lines();
    const std::size_t needed = table.size() + std::size_t(lines.size());
    // Growth stays geometric when lists are appended one after another.
    if (table.capacity() < needed)
        table.reserve(std::max(needed, 2 * table.capacity()));
    for (const QString& line : lines)
        append(line);
}

LineStore& LineStore::operator<<(const QString& line) {
    append(line);
    return *this;
}

void LineStore::insert(qsizetype i, const QString& text) {
    Line line;
    line.edit = put_edit(text);
    line.brk = std::uint32_t(usual_);
    LineTable& table = edit_lines();
    line.start = std::size_t(i) < table.size() ? table[std::size_t(i)].start : bytes_.size();
    table.insert(table.begin() + i, line);
}

void LineStore::remove(qsizetype i, qsizetype n) {
    LineTable& table = edit_lines();
    const auto first = table.begin() + i;
    for (auto it = first; it != first + n; ++it)
        drop_edit(*it);
    table.erase(first, first + n);
}

void LineStore::clear() {
    bytes_.clear();
    lines_.reset();
    edits_.assign(1, QString());
    free_edits_.clear();
}

// The line's own break, except where the bytes would not read back as the
// lines: a line that had none (the last of a file without a final break)
// gets the usual one once another line follows it, and an empty line's lone
// LF right after a lone CR (an edit brought them together) would join it
// into one CR LF, so it becomes a CR LF of its own.
Break LineStore::break_written(qsizetype i, Break before) const {
    const Line& line = lines()[i];
    const auto own = Break(line.brk);
    if (own == Break::None && i + 1 < size())
        return usual_;
    const bool empty = line.edit != 0 ? edits_[line.edit].isEmpty() : line.length == 0;
    if (own == Break::Lf && before == Break::Cr && empty)
        return Break::CrLf;
    return own;
}

bool LineStore::write_to(const std::function<bool(QByteArrayView)>& sink) const {
    constexpr qsizetype piece = qsizetype(1) << 20;
    QByteArray pending;        // encoded changed lines, handed on in pieces
    const char* run = nullptr; // untouched bytes handed on in place
    qsizetype run_length = 0;
    auto flush = [&] {
        const bool ok = (pending.isEmpty() || sink(pending)) &&
                        (run_length == 0 || sink(QByteArrayView(run, run_length)));
        pending.clear();
        run_length = 0;
        return ok;
    };
    if (byte_order_mark_) {
        run = bytes_.startsWith(utf8_byte_order_mark) ? bytes_.constData()
                                                      : utf8_byte_order_mark.data();
        run_length = utf8_byte_order_mark.size();
    }
    Break before = Break::None;
    const LineTable& table = lines();
    for (qsizetype i = 0; i < size(); ++i) {
        const Line& line = table[std::size_t(i)];
        const Break brk = break_written(i, before);
        before = brk;
        if (line.edit == 0 && brk == Break(line.brk)) {
            const char* at = bytes_.constData() + line.start;
            if (run_length > 0 && run + run_length != at && !flush())
                return false;
            if (!pending.isEmpty() && !flush())
                return false;
            if (run_length == 0)
                run = at;
            run_length += line.length + break_bytes[line.brk].size();
            continue;
        }
        if (run_length > 0 && !flush())
            return false;
        QByteArray codec = codec_;
        pending += line.edit == 0 ? raw(qsizetype(i)).toByteArray()
                                  : encode_file_text(edits_[line.edit], codec);
        pending += break_bytes[size_t(brk)];
        if (pending.size() >= piece && !flush())
            return false;
    }
    return flush();
}

QByteArray LineStore::encoded() const {
    QByteArray out;
    out.reserve(bytes_.size() + 64);
    write_to([&](QByteArrayView piece) {
        out.append(piece);
        return true;
    });
    return out;
}

bool operator==(const LineStore& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}
