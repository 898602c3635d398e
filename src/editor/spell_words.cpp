/*
 * Picks the words of a line that are worth spell checking and gives their places in it. The line
 * is split at white space, pieces that look like addresses or hold record markers are dropped
 * whole, and the rest are cut into words. word_to_check_at runs the same split, so a word looked
 * up by column has the same bounds as one found by checking the line.
 */
#include "editor/spell_words.h"

#include "store/db_format.h"

namespace {

bool is_word_letter(QChar c) {
    // Combining marks count, so a letter followed by a separate accent does not break the word.
    return c.isLetter() || c.isMark();
}

bool is_joiner(QChar c) {
    return c == u'\'' || c == u'\u2019' || c == u'-';
}

// What the body shows as a link, wherever it starts in the piece, and the
// record markers: such pieces are no prose.
bool is_skipped_piece(QStringView piece) {
    static constexpr QLatin1StringView address_marks[] = {
        QLatin1StringView("http:"), QLatin1StringView("https:"),  QLatin1StringView("ftp:"),
        QLatin1StringView("file:"), QLatin1StringView("mailto:"), QLatin1StringView("news:"),
        QLatin1StringView("www."),  QLatin1StringView("\\\\"),    QLatin1StringView("@")};
    for (QLatin1StringView mark : address_marks)
        if (piece.contains(mark, Qt::CaseInsensitive))
            return true;
    return piece.contains(header_marker) || piece.contains(task_marker);
}

// The words of one blank-free piece, `offset` being its place in the line.
void add_piece_words(QStringView piece, qsizetype offset, QList<WordSpan>& words) {
    qsizetype i = 0;
    while (i < piece.size()) {
        if (!is_word_letter(piece[i]) && !piece[i].isDigit()) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        bool digit = false;
        while (i < piece.size()) {
            const QChar c = piece[i];
            if (c.isDigit())
                digit = true;
            else if (is_joiner(c) && i + 1 < piece.size() && i > begin &&
                     is_word_letter(piece[i - 1]) && is_word_letter(piece[i + 1]))
                ; // inside a word: don't, well-known
            else if (!is_word_letter(c))
                break;
            ++i;
        }
        // A run with a digit is used up whole, then dropped: "3rd-party" gives nothing, while
        // "covid-19" gives "covid", since no letter follows the hyphen. Single letters are dropped
        // too. For "(don't)" at offset 10 the span starts at 11 with length 5.
        if (!digit && i - begin > 1)
            words.append({offset + begin, i - begin});
    }
}

} // namespace

QList<WordSpan> words_to_check(QStringView line) {
    QList<WordSpan> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
        const QStringView piece = line.mid(begin, i - begin);
        if (!is_skipped_piece(piece))
            add_piece_words(piece, begin, words);
    }
    return words;
}

WordSpan word_to_check_at(QStringView line, qsizetype column) {
    for (const WordSpan& word : words_to_check(line))
        if (column >= word.start && column < word.start + word.length)
            return word;
    return {};
}
