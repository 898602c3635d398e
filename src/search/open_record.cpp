/*
 * Finds a result row's record in the index, reads its body lines and works out which ranges of a
 * text to highlight. Highlighting takes one of two paths. Matching by case alone searches a
 * lower-cased copy whose positions equal those of the text, while a fold that drops accents
 * changes lengths and has to map each match back through the recorded origins.
 */
#include "search/open_record.h"

#include "record/task_options.h"
#include "search/fold.h"
#include "search/rating.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QLocale>

int header_line_of_field(QStringView field) {
    return IsDigit(field) ? count_of(field) : 0;
}

QStringList record_body_lines(const LineStore& db, int header_line) {
    QStringList body;
    for (qsizetype i = qsizetype(header_line) + 1; i < db.size(); ++i) {
        if (is_header_line(db, i))
            break;
        body << db.at(i);
    }
    // Only one empty line goes: a body of "a", "", "" keeps "a", "".
    if (!body.isEmpty() && body.constLast().isEmpty())
        body.removeLast();
    return body;
}

int heads_ind_by_keys(const HeaderIndex& header_index, QStringView keys) {
    for (qsizetype i = 0; i < header_index.size(); ++i) {
        if (header_index.at(i).keys() == keys)
            return int(i);
    }
    return 0;
}

int row_heads_ind(const Session& session, int row, QStringView keys) {
    const int entry = session.result_rows.entry(row);
    // The number a row carries counts only while it lies inside the index and the entry there has
    // the same keywords; otherwise the search by keywords decides.
    if (entry >= 0 && entry < session.header_index.size() &&
        session.header_index.at(entry).keys() == keys)
        return entry;
    return heads_ind_by_keys(session.header_index, keys);
}

namespace {

// Lower case that keeps every position: the locale's when it keeps the
// length, else character by character.
QString lower_same_length(QStringView text) {
    // Lower-casing can lengthen a text: outside Turkic locales "İ" becomes an i and a combining
    // dot, which would shift every later match.
    const QString lower = QLocale().toLower(text.toString());
    if (lower.size() == text.size())
        return lower;
    QString by_char(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        by_char[i] = text.at(i).toLower();
    return by_char;
}

// As highlight_ranges, matched on folded text and mapped back to the
// characters the matches come from.
QList<TextRange> folded_ranges(QStringView text, const QStringList& words, SearchFold fold) {
    const FoldedText folded = fold_with_origins(text, fold);
    QList<TextRange> ranges;
    std::u16string word;
    for (const QString& original : words) {
        // The length is taken before folding, so "ßa" is skipped although it folds to the three
        // units "ssa".
        if (original.size() <= 2)
            continue;
        word.clear();
        fold_into(original, word, fold);
        // A word of combining accents alone folds to nothing; an empty word would match without
        // moving `from` on, and the loop would not end.
        if (word.empty())
            continue;
        std::size_t from = 0;
        while ((from = folded.text.find(word, from)) != std::u16string::npos) {
            const qsizetype start = folded.origin_start(from);
            // With "e" and a combining accent as two units, "Café" has five units and folds to
            // "cafe"; the match [0, 4) maps back to start 0 and length 5, accent included.
            ranges.append({start, folded.origin_end(from + word.size()) - start});
            from += word.size();
        }
    }
    return ranges;
}

} // namespace

QList<TextRange> highlight_ranges(QStringView text, const QStringList& words, SearchFold fold) {
    if (fold != SearchFold::case_only)
        return folded_ranges(text, words, fold);
    const QString lower_text = lower_same_length(text);
    QList<TextRange> ranges;
    for (const QString& word : words) {
        const QString lower_word = lower_same_length(word);
        if (lower_word.size() <= 2)
            continue;
        qsizetype from = 0;
        while ((from = lower_text.indexOf(lower_word, from)) >= 0) {
            ranges.append({from, lower_word.size()});
            from += lower_word.size();
        }
    }
    return ranges;
}
