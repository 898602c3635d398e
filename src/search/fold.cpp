#include "search/fold.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <cstdint>

SearchFold search_fold(bool ignore_accents) {
    if (!ignore_accents)
        return SearchFold::case_only;
    const QLocale::Language language = QLocale().language();
    const bool turkic = language == QLocale::Turkish || language == QLocale::Azerbaijani;
    return turkic ? SearchFold::accents_turkic : SearchFold::accents;
}

void fold_into(QStringView text, std::u16string& out) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            if (QChar::requiresSurrogates(folded)) {
                out.push_back(QChar::highSurrogate(folded));
                out.push_back(QChar::lowSurrogate(folded));
            } else {
                out.push_back(c.unicode());
                out.push_back(text[i + 1].unicode());
            }
            ++i;
            continue;
        }
        const char16_t folded = QChar::toCaseFolded(c.unicode());
        out.push_back(QChar::isSurrogate(folded) ? c.unicode() : folded);
    }
}

std::vector<std::u16string> fold_words(const QStringList& words, SearchFold fold) {
    std::vector<std::u16string> out(words.size());
    for (qsizetype j = 0; j < words.size(); ++j)
        fold_into(words[j], out[j], fold);
    return out;
}

namespace {

void append_char(std::u16string& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out.push_back(QChar::highSurrogate(c));
        out.push_back(QChar::lowSurrogate(c));
    } else {
        out.push_back(char16_t(c));
    }
}

// Marks that only accent a letter: the combining diacritics, Hebrew points
// and Arabic vowel signs. Other marks (Indic vowel signs, the kana voicing
// marks) make letters of their own and stay.
bool is_accent_mark(char32_t c) {
    if (!QChar::isMark(c))
        return false;
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x0591 && c <= 0x05C7) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// Cyrillic letters that decompose into a letter and a mark but are letters of
// their own alphabets: "й" is no accented "и". ("ё", commonly written "е",
// is not among them.)
bool is_letter_of_its_own(char32_t c) {
    switch (c) {
    case 0x0419: // Й
    case 0x0439: // й
    case 0x040E: // Ў
    case 0x045E: // ў
    case 0x0407: // Ї
    case 0x0457: // ї
    case 0x0403: // Ѓ
    case 0x0453: // ѓ
    case 0x040C: // Ќ
    case 0x045C: // ќ
        return true;
    default:
        return false;
    }
}

// Letters without a decomposition that readers take for a base letter with a
// stroke or for two letters; `c` is case-folded.
const char16_t* letter_variant(char32_t c, bool turkic) {
    switch (c) {
    case 0x00DF: // ß
        return u"ss";
    case 0x00F8: // ø
        return u"o";
    case 0x00E6: // æ
        return u"ae";
    case 0x0153: // œ
        return u"oe";
    case 0x0142: // ł
        return u"l";
    case 0x0111: // đ
    case 0x00F0: // ð
        return u"d";
    case 0x00FE: // þ
        return u"th";
    case 0x0127: // ħ
        return u"h";
    case 0x0167: // ŧ
        return u"t";
    case 0x0131: // ı: its own letter in Turkish, an i elsewhere
        return turkic ? nullptr : u"i";
    default:
        return nullptr;
    }
}

void append_base(char32_t c, bool turkic, std::u16string& out) {
    if (is_accent_mark(c))
        return;
    c = turkic && c == u'I' ? char32_t(0x0131) : QChar::toCaseFolded(c);
    if (const char16_t* variant = letter_variant(c, turkic))
        out += variant;
    else
        append_char(out, c);
}

// Full compatibility decomposition, accents dropped, each part folded.
void decompose_into(char32_t c, bool turkic, std::u16string& out) {
    if (QChar::decompositionTag(c) == QChar::NoDecomposition) {
        append_base(c, turkic, out);
        return;
    }
    const QString parts = QChar::decomposition(c);
    for (const char32_t part : QStringView(parts).toUcs4())
        decompose_into(part, turkic, out);
}

void fold_char(char32_t c, bool turkic, std::u16string& out) {
    if (turkic && c == 0x0130) { // İ
        out.push_back(u'i');
        return;
    }
    if (is_letter_of_its_own(c)) {
        append_char(out, QChar::toCaseFolded(c));
        return;
    }
    decompose_into(turkic && c == u'I' ? c : QChar::toCaseFolded(c), turkic, out);
}

// The fold of every character of the Basic Multilingual Plane, made once:
// a keyword is folded by lookups alone.
class FoldTable {
  public:
    explicit FoldTable(bool turkic) {
        at_.reserve(0x10001);
        for (char32_t c = 0; c < 0x10000; ++c) {
            at_.push_back(std::uint32_t(pool_.size()));
            if (QChar::isSurrogate(c))
                pool_.push_back(char16_t(c));
            else
                fold_char(c, turkic, pool_);
        }
        at_.push_back(std::uint32_t(pool_.size()));
    }
    std::u16string_view of(char16_t c) const {
        return std::u16string_view(pool_).substr(at_[c], at_[c + 1] - at_[c]);
    }

  private:
    std::vector<std::uint32_t> at_;
    std::u16string pool_;
};

const FoldTable& fold_table(bool turkic) {
    if (turkic) {
        static const FoldTable table(true);
        return table;
    }
    static const FoldTable table(false);
    return table;
}

// Calls `on_char(position, length)` after appending each character's fold to `out`.
template <typename OnChar>
void fold_accents(QStringView text, bool turkic, std::u16string& out, OnChar on_char) {
    const FoldTable& table = fold_table(turkic);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const std::size_t before = out.size();
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            fold_char(QChar::surrogateToUcs4(c, text[i + 1]), turkic, out);
            on_char(i, out.size() - before);
            ++i;
            continue;
        }
        out += table.of(c.unicode());
        on_char(i, out.size() - before);
    }
}

} // namespace

void fold_into(QStringView text, std::u16string& out, SearchFold fold) {
    if (fold == SearchFold::case_only)
        fold_into(text, out);
    else
        fold_accents(text, fold == SearchFold::accents_turkic, out, [](qsizetype, std::size_t) {});
}

FoldedText fold_with_origins(QStringView text, SearchFold fold) {
    FoldedText folded;
    if (fold == SearchFold::case_only) {
        // One unit for one (a pair for a pair).
        fold_into(text, folded.text);
        for (qsizetype i = 0; i < qsizetype(folded.text.size()); ++i)
            folded.origin.push_back(i);
    } else {
        fold_accents(text, fold == SearchFold::accents_turkic, folded.text,
                     [&](qsizetype at, std::size_t units) {
                         folded.origin.insert(folded.origin.end(), units, at);
                     });
    }
    folded.origin.push_back(text.size());
    return folded;
}

qsizetype FoldedText::origin_end(std::size_t e) const {
    const qsizetype last = origin[e - 1];
    while (e < text.size() && origin[e] == last)
        ++e;
    return origin[e];
}

bool holds_word_start(std::u16string_view text, std::u16string_view word) {
    for (std::size_t p = text.find(word); p != std::u16string_view::npos;
         p = text.find(word, p + 1)) {
        if (p == 0)
            return true;
        char32_t before = text[p - 1];
        if (QChar::isLowSurrogate(before) && p >= 2 && QChar::isHighSurrogate(text[p - 2]))
            before = QChar::surrogateToUcs4(text[p - 2], text[p - 1]);
        if (!QChar::isLetterOrNumber(before) && !QChar::isMark(before))
            return true;
    }
    return false;
}
