#include "search/body_search.h"

#include "app/workspace.h"
#include "search/rating.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "tasks/days_left.h"

#include <QLocale>
#include <QSet>

#include <vector>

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

// `needle` is lower-case ASCII; `line` is ASCII.
bool contains_ascii_folded(QStringView line, QStringView needle) {
    const qsizetype n = line.size(), m = needle.size();
    const char16_t first = needle[0].unicode();
    for (qsizetype p = 0; p + m <= n; ++p) {
        if (ascii_lower(line[p].unicode()) != first)
            continue;
        qsizetype q = 1;
        while (q < m && ascii_lower(line[p + q].unicode()) == needle[q].unicode())
            ++q;
        if (q == m)
            return true;
    }
    return false;
}

// Outside Turkic locales, lower-casing gives an ASCII character only for an
// ASCII character, for KELVIN SIGN and for the "i" of DOTTED CAPITAL I; in a
// line without those two, an ASCII word matches exactly where it matches the
// ASCII characters lowered one by one.
bool ascii_search_is_exact(QStringView line) {
    for (QChar c : line)
        if (c.unicode() == 0x212A || c.unicode() == 0x0130)
            return false;
    return true;
}

// Search words as the body search uses them: longer than two characters,
// lower-cased once per pass.
struct BodyWords {
    QLocale locale;
    std::vector<QString> lower;
    std::vector<bool> ascii;
    bool ascii_shortcut = true; // the locale lower-cases ASCII as ASCII

    bool matches(QStringView line) const {
        const bool shortcut = ascii_shortcut && ascii_search_is_exact(line);
        QString lower_line;
        for (std::size_t w = 0; w < lower.size(); ++w) {
            if (shortcut && ascii[w]) {
                if (contains_ascii_folded(line, lower[w]))
                    return true;
                continue;
            }
            if (lower_line.isEmpty())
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
        const QStringView line = trimmed_view(db[i]);
        if (line.startsWith(header_marker) || i == db.size() - 1) {
            close_record();
            header = line.startsWith(header_marker) ? i : -1;
            matched = false;
        } else if (header >= 0 && !matched) {
            matched = words.matches(line);
        }
    }
}
