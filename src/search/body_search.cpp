#include "search/body_search.h"

#include "record/days_left.h"
#include "search/fold.h"
#include "search/rating_cache.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QLocale>

#include <algorithm>
#include <unordered_set>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool is_ascii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t ascii_lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

char16_t ascii_upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Outside Turkic locales, lower-casing gives an ASCII character only for an
// ASCII character, for KELVIN SIGN and for the "i" of DOTTED CAPITAL I; in a
// line without those two, an ASCII word matches exactly where it matches the
// ASCII characters lowered one by one (and a match found that way stays a
// match of the lower-cased line even when they occur elsewhere in it).
bool lowers_to_ascii(char16_t c) {
    return c == 0x212A || c == 0x0130;
}

enum class Scan { Found, NotFound, NeedsLocale };

// `needle` is lower-case ASCII, longer than two characters; a hit on its
// first character (either case) at `p` is checked here.
Scan check_at(const char16_t* s, qsizetype n, qsizetype p, QStringView needle) {
    if (lowers_to_ascii(s[p]))
        return Scan::NeedsLocale;
    const qsizetype m = needle.size();
    if (p + m > n)
        return Scan::NotFound;
    for (qsizetype q = 1; q < m; ++q)
        if (ascii_lower(s[p + q]) != needle[q].unicode())
            return Scan::NotFound;
    return Scan::Found;
}

Scan scan_scalar(const char16_t* s, qsizetype n, QStringView needle) {
    const char16_t lo = needle[0].unicode(), up = ascii_upper(lo);
    for (qsizetype p = 0; p < n; ++p) {
        const char16_t c = s[p];
        if (c != lo && c != up && !lowers_to_ascii(c))
            continue;
        const Scan r = check_at(s, n, p, needle);
        if (r != Scan::NotFound)
            return r;
    }
    return Scan::NotFound;
}

#ifdef __SSE2__
// The first two characters of a needle, and the two characters that need the
// locale, as vectors. (c | 0x20) == x holds for exactly both cases of a
// lower-case letter x, and for c == x alone when x is no letter.
struct PairFilter {
    __m128i x0, f0, x1, f1;
    __m128i kelvin = _mm_set1_epi16(short(0x212A)), dotted = _mm_set1_epi16(0x0130);

    explicit PairFilter(QStringView needle) {
        auto fold_bit = [](char16_t x) { return short(x >= u'a' && x <= u'z' ? 0x20 : 0); };
        x0 = _mm_set1_epi16(short(needle[0].unicode()));
        f0 = _mm_set1_epi16(fold_bit(needle[0].unicode()));
        x1 = _mm_set1_epi16(short(needle[1].unicode()));
        f1 = _mm_set1_epi16(fold_bit(needle[1].unicode()));
    }
    // Candidates among the eight positions from p (p + 9 <= n).
    Scan block(const char16_t* s, qsizetype n, qsizetype p, QStringView needle) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
        const __m128i pair = _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(v, f0), x0),
                                           _mm_cmpeq_epi16(_mm_or_si128(w, f1), x1));
        const __m128i special =
            _mm_or_si128(_mm_cmpeq_epi16(v, kelvin), _mm_cmpeq_epi16(v, dotted));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(pair, special)));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            mask &= ~(3u << bit); // each character sets two bits
            const Scan r = check_at(s, n, p + bit / 2, needle);
            if (r != Scan::NotFound)
                return r;
        }
        return Scan::NotFound;
    }
};
#endif

// Looks for `needle` with ASCII letters folded; stops with NeedsLocale at a
// character that lower-cases to ASCII without being ASCII, where only the
// locale's lower-casing is exact.
Scan scan_ascii_folded(QStringView line, QStringView needle) {
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
#ifdef __SSE2__
    if (n < 9)
        return scan_scalar(s, n, needle);
    const PairFilter filter(needle);
    qsizetype p = 0;
    for (; p + 9 <= n; p += 8)
        if (const Scan r = filter.block(s, n, p, needle); r != Scan::NotFound)
            return r;
    // The rest through one more block that overlaps the last; no match can
    // start at the last character, which is only tested for the locale.
    if (p < n - 1)
        if (const Scan r = filter.block(s, n, n - 9, needle); r != Scan::NotFound)
            return r;
    return lowers_to_ascii(s[n - 1]) ? Scan::NeedsLocale : Scan::NotFound;
#else
    return scan_scalar(s, n, needle);
#endif
}

// The same scan over the bytes of a valid UTF-8 line, where every byte of a
// non-ASCII character is 0x80 or more: KELVIN SIGN is E2 84 AA, DOTTED
// CAPITAL I is C4 B0.
Scan check_bytes_at(const unsigned char* s, qsizetype n, qsizetype p, QByteArrayView needle) {
    if (s[p] == 0xE2)
        return p + 2 < n && s[p + 1] == 0x84 && s[p + 2] == 0xAA ? Scan::NeedsLocale
                                                                 : Scan::NotFound;
    if (s[p] == 0xC4)
        return p + 1 < n && s[p + 1] == 0xB0 ? Scan::NeedsLocale : Scan::NotFound;
    const qsizetype m = needle.size();
    if (p + m > n)
        return Scan::NotFound;
    for (qsizetype q = 0; q < m; ++q)
        if (ascii_lower(s[p + q]) != char16_t(needle[q]))
            return Scan::NotFound;
    return Scan::Found;
}

// Where in s[from, n) the next place is that the per-line scan would stop
// at: a match of `needle` with ASCII letters folded (Found), or a character
// that only the locale lower-cases exactly (NeedsLocale); n when none.
struct BytePlace {
    qsizetype at;
    Scan kind;
};
BytePlace next_place(const unsigned char* s, qsizetype n, qsizetype from, QByteArrayView needle) {
    qsizetype p = from;
#ifdef __SSE2__
    auto fold_bit = [](char x) { return char(x >= 'a' && x <= 'z' ? 0x20 : 0); };
    const __m128i x0 = _mm_set1_epi8(needle[0]), f0 = _mm_set1_epi8(fold_bit(needle[0]));
    const __m128i x1 = _mm_set1_epi8(needle[1]), f1 = _mm_set1_epi8(fold_bit(needle[1]));
    const __m128i e2 = _mm_set1_epi8(char(0xE2)), c4 = _mm_set1_epi8(char(0xC4));
    for (; p + 17 <= n; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p + 1));
        const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(v, f0), x0),
                                           _mm_cmpeq_epi8(_mm_or_si128(w, f1), x1));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, e2), _mm_cmpeq_epi8(v, c4));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(pair, special))); mask != 0;
             mask &= mask - 1) {
            const qsizetype at = p + __builtin_ctz(mask);
            if (const Scan r = check_bytes_at(s, n, at, needle); r != Scan::NotFound)
                return {at, r};
        }
    }
#endif
    const auto lo = static_cast<unsigned char>(needle[0]);
    const auto up = static_cast<unsigned char>(ascii_upper(lo));
    for (; p < n; ++p) {
        const unsigned char c = s[p];
        if (c != lo && c != up && c != 0xE2 && c != 0xC4)
            continue;
        if (const Scan r = check_bytes_at(s, n, p, needle); r != Scan::NotFound)
            return {p, r};
    }
    return {n, Scan::NotFound};
}

Scan scan_bytes_folded(QByteArrayView line, QByteArrayView needle) {
    return next_place(reinterpret_cast<const unsigned char*>(line.data()), line.size(), 0, needle)
        .kind;
}

QByteArrayView trimmed_bytes(QByteArrayView line) {
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    qsizetype b = 0, e = line.size();
    while (b < e && s[b] <= 32)
        ++b;
    while (e > b && s[e - 1] <= 32)
        --e;
    return line.sliced(b, e - b);
}

// Search words as the body search uses them: longer than two characters,
// lower-cased (or folded) once per pass.
struct BodyWords {
    QLocale locale;
    SearchFold fold = SearchFold::case_only;
    std::vector<QString> lower;          // or folded, when the fold takes accents off
    std::vector<QByteArray> lower_bytes; // the ASCII words as bytes
    std::vector<char> ascii;
    bool ascii_shortcut = true; // ASCII lower-cases (or folds) as ASCII
    // Every word is ASCII without blanks or control characters and only the
    // case is folded: a line holds a word exactly where its bytes do, with
    // ASCII letters folded, unless the line holds a character that only the
    // locale lower-cases to ASCII.
    bool settled_by_bytes() const {
        if (!ascii_shortcut || folds_accents())
            return false;
        for (std::size_t w = 0; w < lower.size(); ++w) {
            if (!ascii[w])
                return false;
            for (const char c : lower_bytes[w])
                if (static_cast<unsigned char>(c) <= 32)
                    return false;
        }
        return true;
    }
    mutable std::u16string folded_line;

    bool folds_accents() const { return fold != SearchFold::case_only; }

    enum class ByteMatch { Yes, No, Decode };
    // A valid UTF-8 line on its bytes, where that is exact: the ASCII words
    // with ASCII letters folded; a non-ASCII word cannot be in a line that
    // lower-cases to ASCII; anything else needs the decoded line. An accented
    // letter may fold to an ASCII one, so without accents only an ASCII line
    // is settled by its bytes.
    ByteMatch matches_utf8(QByteArrayView line, bool ascii_line) const {
        if (!ascii_shortcut)
            return ByteMatch::Decode;
        bool undecided = false;
        for (std::size_t w = 0; w < lower.size(); ++w) {
            if (!ascii[w]) {
                undecided = undecided || !ascii_line;
                continue;
            }
            const Scan r = scan_bytes_folded(line, lower_bytes[w]);
            if (r == Scan::Found)
                return ByteMatch::Yes;
            if (r == Scan::NeedsLocale)
                return ByteMatch::Decode;
            undecided = undecided || (folds_accents() && !ascii_line);
        }
        return undecided ? ByteMatch::Decode : ByteMatch::No;
    }

    bool matches(QStringView line) const {
        if (folds_accents())
            return matches_folded(line);
        bool shortcut = ascii_shortcut;
        bool all_ascii = true;
        for (std::size_t w = 0; w < lower.size() && shortcut; ++w) {
            all_ascii = all_ascii && ascii[w];
            if (!ascii[w])
                continue;
            const Scan r = scan_ascii_folded(line, lower[w]);
            if (r == Scan::Found)
                return true;
            shortcut = r == Scan::NotFound;
        }
        return !(shortcut && all_ascii) && matches_lowered(line, shortcut);
    }

    // The words the ASCII scan could not settle, against the line lower-cased.
    bool matches_lowered(QStringView line, bool shortcut) const {
        QString lower_line;
        for (std::size_t w = 0; w < lower.size(); ++w) {
            if (shortcut && ascii[w])
                continue;
            if (lower_line.isNull())
                lower_line = locale.toLower(line.toString());
            if (lower_line.contains(lower[w]))
                return true;
        }
        return false;
    }

    bool matches_folded(QStringView line) const {
        folded_line.clear();
        fold_into(line, folded_line, fold);
        for (const QString& word : lower)
            if (folded_line.find(as_u16(word)) != std::u16string::npos)
                return true;
        return false;
    }

    // Whether a word of `line` starts with one of the words.
    bool starts_word_in(QStringView line) const {
        QString lower_line;
        std::u16string_view text;
        if (folds_accents()) {
            folded_line.clear();
            fold_into(line, folded_line, fold);
            text = folded_line;
        } else {
            lower_line = locale.toLower(line.toString());
            text = as_u16(lower_line);
        }
        for (const QString& word : lower)
            if (holds_word_start(text, as_u16(word)))
                return true;
        return false;
    }

    static std::u16string_view as_u16(const QString& text) {
        return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
    }
};

BodyWords body_words(const QStringList& keys, SearchFold fold) {
    BodyWords words;
    words.fold = fold;
    const QLocale::Language lang = words.locale.language();
    words.ascii_shortcut = lang != QLocale::Turkish && lang != QLocale::Azerbaijani &&
                           fold != SearchFold::accents_turkic;
    std::u16string folded;
    for (const QString& key : keys) {
        if (key.size() <= 2)
            continue;
        if (words.folds_accents()) {
            folded.clear();
            fold_into(key, folded, fold);
            if (folded.empty()) // nothing but accents
                continue;
            words.lower.push_back(QString::fromUtf16(folded.data(), qsizetype(folded.size())));
        } else {
            words.lower.push_back(words.locale.toLower(key));
        }
        words.ascii.push_back(is_ascii(words.lower.back()));
        words.lower_bytes.push_back(words.ascii.back() ? words.lower.back().toLatin1()
                                                       : QByteArray());
    }
    return words;
}

// trimmed_view, inlined for the scan over every line.
inline QStringView trimmed_blanks(QStringView line) {
    const char16_t* s = line.utf16();
    qsizetype b = 0, e = line.size();
    while (b < e && s[b] <= 32)
        ++b;
    while (e > b && s[e - 1] <= 32)
        --e;
    return QStringView(s + b, e - b);
}

ResultRow body_row(QStringView header_line, qsizetype line_index) {
    const HeaderParts parts = read_header_text(header_text_of_line(header_line));
    QString days_left;
    if (parts.has_task_marker)
        days_left = days_left_bar_from_task_opt(parts.options).value_or(QString());
    return make_result_row(parts.keys.toString(), days_left, parts.options.toString(),
                           int(line_index));
}

// The keywords of the rows the rating listed, for lookups by view. Rows of
// the rating cache are read from its index entries, without a copy.
class RatedKeys {
  public:
    explicit RatedKeys(const Session& session) {
        const ResultRows& rows = session.result_rows;
        const RatingCache* cache = session.rating_cache.get();
        const bool cached = cache && rows.shares(cache->rows);
        keys_.reserve(rows.size()); // no reallocation: set_ views its texts
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int entry = rows.entry(i);
            if (cached && entry >= 0) {
                set_.insert(cache->heads.at(entry).keys());
                continue;
            }
            keys_.push_back(rows[i].keys);
            set_.insert(keys_.back());
        }
    }
    bool contains(QStringView keys) const { return set_.count(keys) != 0; }

  private:
    struct Hash {
        std::size_t operator()(QStringView text) const { return qHash(text); }
    };
    std::vector<QString> keys_; // the texts the views of set_ point into
    std::unordered_set<QStringView, Hash> set_;
};

// Result rows for the header lines of `db`. The rating cache already holds
// them when the index was built from `db` (its k-th entry is the k-th header
// line); a cached row is used only when its entry reads back as that line.
class BodyRows {
  public:
    BodyRows(const Session& session, const LineStore& db)
        : cache_(session.rating_cache.get()), db_(db) {}

    // Appends the row of the header line `header`, the `entry`-th header
    // line; `header_text` is its header_text_of_line.
    void append_to(ResultRows& out, qsizetype header, qsizetype entry,
                   QStringView header_text) const {
        if (cache_ && entry >= 0 && entry < cache_->size()) {
            const HeaderEntry& e = cache_->heads.at(entry);
            if (e.header_text == header_text && e.line == header) {
                if (out.shares(cache_->rows))
                    out.append_entry(int(entry));
                else
                    out.append(cache_->rows[entry], int(entry));
                return;
            }
        }
        out.append(body_row(db_[header], header));
    }

    // The place of header line `header` among the header lines, found on
    // the line numbers of the cache's entries (in file order) galloping on
    // from entry `from`; append_to checks that the entry found is that line.
    qsizetype entry_of(qsizetype header, qsizetype from) const {
        if (!cache_)
            return -1;
        const qsizetype size = cache_->size();
        auto line_of = [this](qsizetype entry) { return cache_->heads.at(entry).line; };
        qsizetype low = std::clamp<qsizetype>(from, 0, size), step = 1;
        if (low < size && line_of(low) >= header)
            return low;
        while (low + step < size && line_of(low + step) < header) {
            low += step;
            step *= 2;
        }
        // line_of(low) < header; the entry sought is in (low, low + step].
        qsizetype high = std::min(size, low + step);
        ++low;
        while (low < high) {
            const qsizetype mid = low + (high - low) / 2;
            if (line_of(mid) < header)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

  private:
    const RatingCache* cache_;
    const LineStore& db_;
};

bool body_line_matches(const BodyWords& words, const LineStore& db, qsizetype i) {
    const LineStore::Kind kind = db.kind(i);
    if (kind == LineStore::Kind::Ascii || kind == LineStore::Kind::Utf8) {
        const auto m = words.matches_utf8(trimmed_bytes(db.raw(i)), kind == LineStore::Kind::Ascii);
        if (m != BodyWords::ByteMatch::Decode)
            return m == BodyWords::ByteMatch::Yes;
    }
    const QString line = db.at(i);
    return words.matches(trimmed_blanks(line));
}

// The header line of the record that line `i` belongs to, or -1 before the
// first header line; `i` itself when it is one.
qsizetype header_above(const LineStore& db, qsizetype i) {
    for (; i >= 0; --i)
        if (is_header_line(db, i))
            return i;
    return -1;
}

// The first line after `i` that is a header line, or the list's end.
qsizetype next_header(const LineStore& db, qsizetype i) {
    for (++i; i < db.size(); ++i)
        if (is_header_line(db, i))
            return i;
    return db.size();
}

// The header lines of the records whose body matches, in file order, found
// by one pass per word over the bytes the file was read as: a place the
// scan stops at is mapped to its line and record by binary searches, and
// the rest of a matched record is passed over. The lines the bytes do not
// show as they read (changed, legacy) are tried one by one. As the per-line
// search, the list's last line is no record's line.
std::vector<qsizetype> matched_records_by_bytes(const BodyWords& words, const LineStore& db) {
    std::vector<qsizetype> matched;
    const qsizetype last = db.size() - 1;
    auto line_matches_in_record = [&](qsizetype line) -> qsizetype {
        if (line >= last)
            return -1;
        const qsizetype header = header_above(db, line);
        if (header < 0 || header == line || !body_line_matches(words, db, line))
            return -1;
        return header;
    };
    const QByteArrayView bytes = db.read_bytes();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (const QByteArray& needle : words.lower_bytes) {
        qsizetype near = 0; // no later place is in a line before this one
        for (qsizetype p = 0; p < n;) {
            const BytePlace place = next_place(s, n, p, needle);
            if (place.kind == Scan::NotFound)
                break;
            const qsizetype line = db.line_holding(place.at, near);
            if (line < 0) { // in a removed line, a break or the byte-order mark
                p = place.at + 1;
                continue;
            }
            near = line;
            const QByteArrayView raw = db.raw(line);
            const qsizetype line_end = qsizetype(raw.data() - bytes.data()) + raw.size();
            p = line_end;
            if (db.kind(line) == LineStore::Kind::Legacy)
                continue; // tried on its own below
            const bool whole = place.kind == Scan::Found && place.at + needle.size() <= line_end;
            if (!whole && place.kind == Scan::Found) {
                p = place.at + 1;
                continue;
            }
            qsizetype header = -1;
            if (whole && line < last) {
                header = header_above(db, line);
                header = header == line ? -1 : header;
            } else if (!whole) {
                header = line_matches_in_record(line);
            }
            if (header < 0)
                continue;
            matched.push_back(header);
            // The rest of the record is passed over.
            const qsizetype next = next_header(db, line);
            near = next;
            if (next < db.size() && db.kind(next) != LineStore::Kind::Changed)
                p = std::max(p, qsizetype(db.raw(next).data() - bytes.data()));
        }
    }
    for (const qsizetype line : db.lines_off_the_read_bytes())
        if (const qsizetype header = line_matches_in_record(line); header >= 0)
            matched.push_back(header);
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    return matched;
}

} // namespace

std::vector<char> records_excluded_by_body(const Session& session, const LineStore& db) {
    const BodyWords words = body_words(session.excluded_words, search_fold(session.ignore_accents));
    if (words.lower.empty())
        return {};
    std::vector<char> excluded(std::size_t(db.size()), 0);
    qsizetype header = -1;
    bool found = false;
    // As the body search: the list's last line is no record's line.
    for (qsizetype i = 0; i + 1 < db.size(); ++i) {
        if (is_header_line(db, i)) {
            header = i;
            found = false;
        } else if (header >= 0 && !found && body_line_matches(words, db, i) &&
                   words.starts_word_in(db.at(i))) {
            excluded[std::size_t(header)] = 1;
            found = true;
        }
    }
    return excluded;
}

void search_notes_tasks_add_lv(Session& session, const LineStore& db,
                               const std::vector<char>& excluded) {
    const BodyWords words = body_words(session.search_words, search_fold(session.ignore_accents));
    if (words.lower.empty())
        return;
    const RatedKeys rated(session);
    const BodyRows rows(session, db);
    if (words.settled_by_bytes()) {
        const std::vector<qsizetype> matched = matched_records_by_bytes(words, db);
        qsizetype entry = 0;
        for (const qsizetype header : matched) {
            entry = rows.entry_of(header, entry);
            if (!excluded.empty() && excluded[std::size_t(header)])
                continue;
            const QString line = db[header];
            const QStringView text = header_text_of_line(line);
            if (!rated.contains(read_header_text(text).keys))
                rows.append_to(session.result_rows, header, entry, text);
        }
        return;
    }
    qsizetype header = -1; // the open record's header line
    qsizetype entry = -1;  // and its place among the header lines
    bool matched = false;
    auto close_record = [&] {
        if (header < 0 || !matched || (!excluded.empty() && excluded[std::size_t(header)]))
            return;
        const QString line = db[header];
        const QStringView text = header_text_of_line(line);
        if (!rated.contains(read_header_text(text).keys))
            rows.append_to(session.result_rows, header, entry, text);
    };
    for (qsizetype i = 0; i < db.size(); ++i) {
        const bool is_header = is_header_line(db, i);
        if (is_header || i == db.size() - 1) {
            close_record();
            header = is_header ? i : -1;
            entry += is_header ? 1 : 0;
            matched = false;
        } else if (header >= 0 && !matched) {
            matched = body_line_matches(words, db, i);
        }
    }
}
