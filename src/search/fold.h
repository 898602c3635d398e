#pragma once

#include <QStringList>
#include <QStringView>

#include <string>
#include <vector>

// How search compares text: folded text equals folded text.
enum class SearchFold : unsigned char {
    // Simple Unicode case folding, one code unit for one.
    case_only,
    // Case, accents and letter variants: "Café" = "cafe", "ß" = "ss",
    // "ё" = "е", "ø" = "o". Compatibility forms fold too ("ﬁ" = "fi").
    accents,
    // As `accents`, with the Turkish i: "I" = "ı" and "İ" = "i", and the
    // dotless "ı" kept apart from "i".
    accents_turkic,
};

// The fold search uses in the default locale.
SearchFold search_fold(bool ignore_accents);

// Appends `text` case-folded per character.
void fold_into(QStringView text, std::u16string& out);
// Appends `text` folded by `fold`.
void fold_into(QStringView text, std::u16string& out, SearchFold fold);
std::vector<std::u16string> fold_words(const QStringList& words,
                                       SearchFold fold = SearchFold::case_only);

// Folded text with, for every code unit, the position in the original text
// of the character it comes from; `origin` has one more item, the original
// length, so that a folded range [b, e) maps back to [origin_start(b),
// origin_end(e)).
struct FoldedText {
    std::u16string text;
    std::vector<qsizetype> origin;

    qsizetype origin_start(std::size_t b) const { return origin[b]; }
    // The end of the original character of unit e - 1, taking in the marks a
    // fold dropped after it.
    qsizetype origin_end(std::size_t e) const;
};
FoldedText fold_with_origins(QStringView text, SearchFold fold);

// Whether `word` (folded) starts a word of `text` (folded): it occurs at the
// start of the text or after a character that is no letter, digit or mark.
bool holds_word_start(std::u16string_view text, std::u16string_view word);
