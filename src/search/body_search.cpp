#include "search/body_search.h"

#include "app/workspace.h"
#include "search/rating.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "tasks/days_left.h"

#include <QLocale>
#include <QSet>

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

// Looks for `needle` with ASCII letters folded, first-character hits found
// eight at a time; stops with NeedsLocale at a character that lower-cases to
// ASCII without being ASCII, where only the locale's lower-casing is exact.
Scan scan_ascii_folded(QStringView line, QStringView needle) {
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    const char16_t lo = needle[0].unicode(), up = ascii_upper(lo);
    qsizetype p = 0;
#ifdef __SSE2__
    const __m128i v_lo = _mm_set1_epi16(short(lo)), v_up = _mm_set1_epi16(short(up));
    const __m128i v_kelvin = _mm_set1_epi16(short(0x212A)), v_dotted = _mm_set1_epi16(0x0130);
    for (; p + 8 <= n; p += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, v_lo), _mm_cmpeq_epi16(v, v_up)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, v_kelvin), _mm_cmpeq_epi16(v, v_dotted)));
        unsigned mask = unsigned(_mm_movemask_epi8(hit));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            mask &= ~(3u << bit); // each character sets two bits
            const qsizetype at = p + bit / 2;
            const Scan r = check_at(s, n, at, needle);
            if (r != Scan::NotFound)
                return r;
        }
    }
#endif
    for (; p < n; ++p) {
        const char16_t c = s[p];
        if (c != lo && c != up && !lowers_to_ascii(c))
            continue;
        const Scan r = check_at(s, n, p, needle);
        if (r != Scan::NotFound)
            return r;
    }
    return Scan::NotFound;
}

// Search words as the body search uses them: longer than two characters,
// lower-cased once per pass.
struct BodyWords {
    QLocale locale;
    std::vector<QString> lower;
    std::vector<bool> ascii;
    bool ascii_shortcut = true; // the locale lower-cases ASCII as ASCII

    bool matches(QStringView line) const {
        bool shortcut = ascii_shortcut;
        for (std::size_t w = 0; w < lower.size() && shortcut; ++w) {
            if (!ascii[w])
                continue;
            const Scan r = scan_ascii_folded(line, lower[w]);
            if (r == Scan::Found)
                return true;
            shortcut = r == Scan::NotFound;
        }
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
};

BodyWords body_words(const QStringList& keys) {
    BodyWords words;
    const QLocale::Language lang = words.locale.language();
    words.ascii_shortcut = lang != QLocale::Turkish && lang != QLocale::Azerbaijani;
    for (const QString& key : keys) {
        if (key.size() <= 2)
            continue;
        words.lower.push_back(words.locale.toLower(key));
        words.ascii.push_back(is_ascii(words.lower.back()));
    }
    return words;
}

// The trimmed header test, without trimming the end: every line passes here.
bool starts_with_marker_after_blanks(QStringView line) {
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    qsizetype b = 0;
    while (b < n && s[b] <= 32)
        ++b;
    if (n - b < marker_length || s[b] != header_marker[0].unicode())
        return false;
    return QStringView(s + b, marker_length) == header_marker;
}

QString body_row(QStringView header_line, qsizetype line_index) {
    const HeaderParts parts = read_header_text(header_text_of_line(header_line));
    QString days_left;
    if (parts.has_task_marker)
        days_left = days_left_bar_from_task_opt(parts.options).value_or(QString());
    return make_lv_row(parts.keys.toString(), days_left, parts.options.toString(),
                       QString::number(line_index));
}

} // namespace

void search_notes_tasks_add_lv(Workspace& ws, const QStringList& db) {
    const BodyWords words = body_words(ws.SFin_keys);
    if (words.lower.empty())
        return;
    QSet<QString> rated;
    for (const QString& row : std::as_const(ws.lv_rows))
        rated.insert(read_lv_row(row).keys);
    qsizetype header = -1; // the open record's header line
    bool matched = false;
    auto close_record = [&] {
        if (header < 0 || !matched)
            return;
        const QStringView keys = read_header_text(header_text_of_line(db[header])).keys;
        if (!rated.contains(keys.toString()))
            ws.lv_rows.append(body_row(db[header], header));
    };
    for (qsizetype i = 0; i < db.size(); ++i) {
        const bool is_header = starts_with_marker_after_blanks(db[i]);
        if (is_header || i == db.size() - 1) {
            close_record();
            header = is_header ? i : -1;
            matched = false;
        } else if (header >= 0 && !matched) {
            matched = words.matches(trimmed_view(db[i]));
        }
    }
}
