/*
 * Generates notes and tasks databases as line lists from seeded numbers, so the same options give
 * the same lines again. The seed first builds a vocabulary; a second generator then draws each
 * record's header and body from it. All draws of a corpus come from one sequence, so adding,
 * dropping or moving one changes everything generated after it.
 */
#include "corpus.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and library.
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool per_mille(int p) { return below(1000) < p; }
};

const char16_t* const ascii_syllables[] = {
    u"ka",   u"to", u"ri", u"ne",  u"sa",  u"lo",  u"mi", u"du", u"pe", u"bar", u"cat", u"dog",
    u"ship", u"fo", u"od", u"tap", u"lin", u"gre", u"vo", u"st", u"an", u"el",  u"or",  u"qu"};
const char16_t* const other_syllables[] = {u"é",  u"ü",  u"ö",  u"å",  u"ñ",  u"ça", u"ко",
                                           u"ма", u"ри", u"Жу", u"λα", u"μέ", u"Ωσ", u"ç"};

QString make_word(Rng& rng, bool non_ascii) {
    QString word;
    const int parts = 1 + rng.below(3);
    for (int p = 0; p < parts; ++p)
        word += QString::fromUtf16(ascii_syllables[rng.below(std::size(ascii_syllables))]);
    // The extra syllable can land at either end or inside the word: "kato" offers positions 0 to
    // 4.
    if (non_ascii)
        word.insert(rng.below(int(word.size()) + 1),
                    QString::fromUtf16(other_syllables[rng.below(std::size(other_syllables))]));
    return word;
}

// Words are ranked by position, and the running sums of 1, 1/2, 1/3 and so on begin 1, 1.5, 1.83.
// Short words can come up twice, and then the weights of their ranks add up.
struct Vocabulary {
    std::vector<QString> words;
    std::vector<double> cumulative; // Zipf weights 1/rank

    explicit Vocabulary(std::uint64_t seed, int size = 6000) {
        Rng rng{seed};
        double total = 0;
        for (int r = 0; r < size; ++r) {
            words.push_back(make_word(rng, rng.per_mille(80)));
            total += 1.0 / (r + 1);
            cumulative.push_back(total);
        }
    }
    const QString& pick(Rng& rng) const {
        // The shift leaves 53 bits, which a double holds exactly, so the fraction is below 1.
        // Scaled by the total weight, an x of 1.2 falls between 1 and 1.5 and picks the second
        // word.
        const double x = double(rng.next() >> 11) / double(1ull << 53) * cumulative.back();
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), x);
        return words[std::min<std::size_t>(it - cumulative.begin(), words.size() - 1)];
    }
};

QString with_case(Rng& rng, const QString& word) {
    const int c = rng.below(10);
    if (c < 6)
        return word;
    if (c < 9)
        return word.left(1).toUpper() + word.mid(1);
    return word.toUpper();
}

QString keywords(Rng& rng, const Vocabulary& vocab, const CorpusOptions& o) {
    QStringList words;
    const int count = 1 + rng.below(6);
    for (int w = 0; w < count; ++w)
        words << with_case(rng, vocab.pick(rng));
    if (rng.per_mille(o.odd_keys_per_mille)) {
        // "ka to ri" becomes "ka to" in quotes followed by to ri, as the second word also stays in
        // place. A text of one word can only take the comma form.
        if (rng.below(2) == 0 && words.size() > 1)
            words[0] = QStringLiteral("\"%1 %2\"").arg(words[0], words[1]);
        else
            words.last() += u',' + vocab.pick(rng);
    }
    return words.join(u' ');
}

QString task_options(Rng& rng, const CorpusOptions& o) {
    const QDate date = QDate(2024, 1, 1).addDays(rng.below(900));
    const int status = rng.below(4);
    const int days = rng.per_mille(20) ? 20000 + rng.below(5000) : rng.below(400);
    QString days_text = QString::number(days);
    // Ten fields are built below, so six empty ones make 16; a malformed header has either five,
    // making 15, or an "x" before its days.
    int reserved = 6;
    if (rng.per_mille(o.malformed_per_mille)) {
        if (rng.below(2) == 0)
            days_text = QStringLiteral("x") + days_text;
        else
            reserved = 5;
    }
    // A braced list is evaluated left to right, which keeps the draws in field order.
    QStringList f{date.toString(u"yyyyMMdd"),
                  rng.below(5) == 0 ? QString::number(date.dayOfWeek()) : QString(),
                  QString(),
                  QString::number(rng.below(10)),
                  QString::number(rng.below(5)),
                  QStringLiteral("0"),
                  QStringLiteral("0"),
                  status == 3 ? QStringLiteral("1") : QStringLiteral("0"),
                  QString::number(status),
                  days_text};
    for (int r = 0; r < reserved; ++r)
        f << QString();
    return f.join(u',');
}

QString body_line(Rng& rng, const Vocabulary& vocab) {
    QStringList words;
    const int count = 2 + rng.below(11);
    for (int w = 0; w < count; ++w)
        words << with_case(rng, vocab.pick(rng));
    return words.join(u' ');
}

} // namespace

QStringList make_corpus(const CorpusOptions& o) {
    const Vocabulary vocab(o.seed);
    // The changed seed keeps this generator from replaying the vocabulary's numbers and gives
    // notes and tasks different records over the same words.
    Rng rng{o.seed ^ (o.tasks ? 0x7A5Cull : 0x407Eull)};
    QStringList lines;
    for (int r = 0; r < o.records; ++r) {
        QString header = QStringLiteral("~^~^~^~") + keywords(rng, vocab, o);
        // Integer division turns the default 10 into 3 per thousand, and a share below 3 into
        // none. Notes draw no number here.
        const bool no_marker = o.tasks && rng.per_mille(o.malformed_per_mille / 3);
        if (o.tasks && !no_marker)
            header += QStringLiteral("~-~-~-~") + task_options(rng, o);
        lines << header;
        // The + 1 makes the maximum reachable: 40 gives 0 to 40 lines, about one in eight of them
        // empty.
        const int body = rng.below(o.max_body_lines + 1);
        for (int b = 0; b < body; ++b)
            lines << (rng.below(8) == 0 ? QString() : body_line(rng, vocab));
        lines << QString();
    }
    return lines;
}

QByteArray corpus_file_bytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The seed must be the corpus's own, or the words come from another vocabulary.
QStringList corpus_search_words(std::uint64_t seed, int count) {
    const Vocabulary vocab(seed);
    Rng rng{seed + 1};
    QStringList out;
    // The first half comes from the 20 heaviest ranks, the rest from all: a count of 5 gives 2 and
    // 3. Words may repeat.
    for (int i = 0; i < count; ++i)
        out << vocab.words[rng.below(i < count / 2 ? 20 : int(vocab.words.size()))];
    return out;
}
