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

// Search words as the body search uses them: longer than two characters,
// lower-cased once per pass.
struct BodyWords {
    QLocale locale;
    std::vector<QString> lower;
    bool ascii_shortcut = true; // ASCII lower-casing is the locale's own

    bool matches(QStringView line) const {
        const bool ascii_line = ascii_shortcut && is_ascii(line);
        QString lower_line;
        if (!ascii_line)
            lower_line = locale.toLower(line.toString());
        for (const QString& word : lower) {
            if (ascii_line ? is_ascii(word) && contains_ascii_folded(line, word)
                           : lower_line.contains(word))
                return true;
        }
        return false;
    }
};

BodyWords body_words(const QStringList& keys) {
    BodyWords words;
    const QLocale::Language lang = words.locale.language();
    words.ascii_shortcut = lang != QLocale::Turkish && lang != QLocale::Azerbaijani;
    for (const QString& key : keys)
        if (key.size() > 2)
            words.lower.push_back(words.locale.toLower(key));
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
