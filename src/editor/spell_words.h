#pragma once

#include <QList>
#include <QStringView>

// A word of a line: where it starts and how many characters it spans.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The words of `line` a spelling dictionary should judge. A word is a run of
// letters, with apostrophes and hyphens allowed between letters. Left out:
// any blank-separated piece that holds an address (http:, www., mail and
// network paths) or a record marker, numbers, runs holding a digit (mp3, 2nd)
// and single letters.
QList<WordSpan> words_to_check(QStringView line);

// The checked word of `line` that holds character `column`; none (length 0)
// when the column lies outside every such word.
WordSpan word_to_check_at(QStringView line, qsizetype column);
