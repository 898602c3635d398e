/*
 * Tests searching with accents and letter variants folded away, and with words excluded by a
 * leading minus. The checks go from the fold itself through the splitting of search text to
 * keyword rating, body search and highlighting. Expected results are partly written out by hand
 * and partly computed by plain reference functions, without_excluded and direct_folded_body_keys,
 * on generated records. The fold follows the default locale, so tests that depend on it set the
 * locale before anything is folded or loaded, and cleanup puts the C locale back after each row.
 */
#include "../common/result_rows.h"
#include "app/db_operations.h"
#include "corpus.h"
#include "record/comma_text.h"
#include "search/fold.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "store/db_format.h"
#include "store/session.h"

#include <QtTest>

#include <random>

// Search that forgives accents and letter variants, and words excluded with
// a leading minus.
class TestForgivingSearch : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void fold_data();
    void fold();
    void search_words_data();
    void search_words();
    void keywords_data();
    void keywords();
    void exclusion_keeps_the_order_of_the_rest();
    void bodies_data();
    void bodies();
    void body_fold_equals_direct_data();
    void body_fold_equals_direct();
    void highlight_data();
    void highlight();
};

namespace {

QString folded(const QString& text, SearchFold fold) {
    std::u16string out;
    fold_into(text, out, fold);
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

// A notes file read from its bytes (UTF-8, CR LF): one record per keyword
// text, each with its body line.
LineStore notes_file(const QStringList& records, const QStringList& bodies = {}) {
    QStringList lines;
    for (qsizetype i = 0; i < records.size(); ++i)
        lines << "~^~^~^~" + records[i] << bodies.value(i, "body") << QString();
    return LineStore::from_bytes(corpus_file_bytes(lines), "windows-1251");
}

// Drops order and repeats, for checks that ask only which records were found.
QSet<QString> as_set(const QStringList& list) {
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

void TestForgivingSearch::fold_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const char* locale : {"en_US", "de_DE", "tr_TR"}) {
        QTest::addRow("%s accents", locale) << locale << "Café Résumé"
                                            << "cafe resume";
        // The accent is a separate combining character here, and the result must equal that of the
        // precomposed letter.
        QTest::addRow("%s decomposed", locale) << locale << "Cafe\u0301"
                                               << "cafe";
        QTest::addRow("%s yo", locale) << locale << "Ёлка ёж"
                                       << "елка еж";
        // й also decomposes into a base letter and a mark, but unlike ё it must not lose the mark:
        // и and й are different letters to a reader.
        QTest::addRow("%s short i is a letter", locale) << locale << "Йод й"
                                                        << "йод й";
        QTest::addRow("%s sharp s", locale) << locale << "Straße STRAẞE"
                                            << "strasse strasse";
        // These letters have no Unicode decomposition, so removing combining marks alone would
        // leave them as they are. Some grow: Æ becomes ae and Þ becomes th.
        QTest::addRow("%s strokes and ligatures", locale)
            << locale << "Øre Æble Œuvre Łódź Đorđe Þór Ħal"
            << "ore aeble oeuvre lodz dorde thor hal";
        // One character can fold to several, as the ligature and the kilogram sign do, so folded
        // positions differ from those in the text.
        QTest::addRow("%s compatibility forms", locale) << locale << "ﬁle ２３ ㎏"
                                                        << "file 23 kg";
        // Each bold letter is a surrogate pair in UTF-16 and has to be folded as one character,
        // not as two halves.
        QTest::addRow("%s outside the BMP", locale) << locale << "𝐀𝐁c"
                                                    << "abc";
        // The vowel sign is a combining mark too, but dropping it would change the word, so it
        // stays.
        QTest::addRow("%s Indic signs stay", locale) << locale << "कि"
                                                     << "कि";
        // The letter is split into its base and U+3099 and the voicing mark is kept. The expected
        // text is therefore longer than the input, though nothing is lost.
        QTest::addRow("%s kana voicing stays", locale) << locale << "が"
                                                       << "か\u3099";
        // Here the marks are dropped: pointed and unpointed spelling give the same folded text.
        QTest::addRow("%s Hebrew points", locale) << locale << "שָׁלוֹם"
                                                  << "שלום";
    }
    // Outside Turkish, every i folds to i; in Turkish the dotless i is a
    // letter of its own and the capital I is its capital.
    QTest::newRow("en i") << "en_US"
                          << "Iİıi"
                          << "iiii";
    QTest::newRow("de i") << "de_DE"
                          << "ISIK ışık İzmir"
                          << "isik isik izmir";
    QTest::newRow("tr i") << "tr_TR"
                          << "Iİıi"
                          << "ıiıi";
    QTest::newRow("tr words") << "tr_TR"
                              << "IŞIK ışık İZMİR izmir"
                              << "ısık ısık izmir izmir";
}

void TestForgivingSearch::fold() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The fold calls below are given no locale, so the default has to be set before them.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(folded(text, search_fold(true)), expected);
    // With the option off the answer is the case-only fold in every locale of the table.
    QCOMPARE(search_fold(false), SearchFold::case_only);
}

void TestForgivingSearch::search_words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("excluded");
    QTest::newRow("minus word") << "cat -food" << QStringList{"cat"} << QStringList{"food"};
    QTest::newRow("only excluded") << "-a -bc" << QStringList{} << QStringList{"a", "bc"};
    // A minus with nothing after it excludes nothing and is searched as a word.
    QTest::newRow("lone minus") << "- cat" << QStringList{"-", "cat"} << QStringList{};
    // Quotes are the way to search for a word that itself begins with a minus.
    QTest::newRow("quoted minus word")
        << "\"-cat\" dog" << QStringList{"-cat", "dog"} << QStringList{};
    // Only the first minus is taken off, so the excluded word is -x.
    QTest::newRow("double minus") << "--x" << QStringList{} << QStringList{"-x"};
    QTest::newRow("minus inside") << "e-mail" << QStringList{"e-mail"} << QStringList{};
    QTest::newRow("after a comma") << "cat,-dog" << QStringList{"cat"} << QStringList{"dog"};
}

void TestForgivingSearch::search_words() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QStringList, excluded);
    Session session;
    // A leftover from an earlier search: splitting must replace the list, also when the new text
    // excludes nothing.
    session.excluded_words = {"old"};
    split_search_words(session, text);
    QCOMPARE(session.search_words, words);
    QCOMPARE(session.excluded_words, excluded);
}

void TestForgivingSearch::keywords_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("accents");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    const QStringList cafes{"Café menu", "cafe", "tea"};
    const QStringList yolka{"ёлка", "Елка игрушки", "йод"};
    const QStringList streets{"Straße", "Strasse", "Strand"};
    const QStringList turkish{"İstanbul", "ılık", "ilik", "ışık"};
    for (const char* locale : {"en_US", "de_DE", "tr_TR"}) {
        // The locale and the option are part of the row name, so the same case can be listed with
        // the option on and off without two rows sharing a name.
        auto row = [&](const char* name, bool accents, const QStringList& records,
                       const QString& search, const QStringList& expected) {
            QTest::addRow("%s %s %s", locale, accents ? "on" : "off", name)
                << locale << accents << records << search << expected;
        };
        row("cafe finds Café", true, cafes, "cafe", {"Café menu", "cafe"});
        row("café finds cafe", true, cafes, "CAFÉ", {"Café menu", "cafe"});
        // With the option off an accent counts as a difference, though case still does not.
        row("cafe alone", false, cafes, "cafe", {"cafe"});
        row("résumé", true, {"résumé 2024", "resume"}, "resume", {"résumé 2024", "resume"});
        row("ёлка finds елка", true, yolka, "ёлка", {"ёлка", "Елка игрушки"});
        // The search word is only the start of the keyword, and capital Е matches as well.
        row("елка finds ёлка", true, yolka, "елк", {"ёлка", "Елка игрушки"});
        // The fold keeps й apart from и, so the search comes back empty even with the option on.
        row("й stays й", true, yolka, "иод", {});
        row("ёлка alone", false, yolka, "ёлка", {"ёлка"});
        row("strasse finds Straße", true, streets, "strasse", {"Straße", "Strasse"});
        row("straße finds Strasse", true, streets, "straße", {"Straße", "Strasse"});
        row("strasse alone", false, streets, "strasse", {"Strasse"});
        row("excluded word", true, {"cat food", "cat toy", "catalog"}, "cat -food",
            {"cat toy", "catalog"});
        row("excluded word off", false, {"cat food", "cat toy", "catalog"}, "cat -food",
            {"cat toy", "catalog"});
        // With only excluded words every other record is listed. The keywords of a header are
        // separated by blanks too, so food is the second keyword of the first record and is enough
        // to leave it out.
        row("excluded by any keyword", false, {"bar food", "bar"}, "-fo", {"bar"});
        row("excluded accent folded", true, cafes, "-cafe", {"tea"});
        row("excluded accent kept", false, cafes, "-cafe", {"tea", "Café menu"});
        // An excluded word is compared with the start of a keyword: cat is inside bobcat but does
        // not begin it.
        row("excluded inside a keyword stays", false, {"bobcat", "cat"}, "-cat", {"bobcat"});
        // These two marks fold to nothing. Every keyword starts with an empty text, so a word that
        // is empty after folding must be ignored or it would leave out all records.
        row("excluded accents alone", true, cafes, "-\u0301\u0301", cafes);
        row("lone minus is a word", false, {"- dash", "cat"}, "-", {"- dash"});
        row("quoted minus word", false, {"-cat x", "cat"}, "\"-cat\"", {"-cat x"});
    }
    // Only in Turkish are the dotted and the dotless i two letters.
    auto row = [&](const char* name, const char* locale, const QString& search,
                   const QStringList& expected) {
        QTest::addRow("%s on %s", locale, name) << locale << true << turkish << search << expected;
    };
    row("istanbul", "en_US", "istanbul", {"İstanbul"});
    row("istanbul", "tr_TR", "istanbul", {"İstanbul"});
    row("ISIK", "en_US", "ISIK", {"ışık"});
    // In Turkish both the search and the keyword fold to ısık. The row above reaches the same
    // record through isik on both sides.
    row("ISIK", "tr_TR", "ISIK", {"ışık"});
    // The dotted i is another letter in Turkish, so the same letters typed in small case find
    // nothing.
    row("isik", "tr_TR", "isik", {});
    row("ilik", "en_US", "ilik", {"ılık", "ilik"});
    row("ilik", "de_DE", "ılık", {"ılık", "ilik"});
    row("ilik", "tr_TR", "ilik", {"ilik"});
    row("ılık", "tr_TR", "ılık", {"ılık"});
    // With the option off even a Turkish locale does not match the capital İ of the record with
    // the small i typed here.
    QTest::newRow("tr_TR off istanbul")
        << "tr_TR" << false << turkish << "istanbul" << QStringList{};
}

// Each search over a notes file, rated as the window rates it. The order of
// the rows is the rating's, checked on its own below.
void TestForgivingSearch::keywords() {
    QFETCH(QString, locale);
    QFETCH(bool, accents);
    QFETCH(QStringList, records);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    QLocale::setDefault(QLocale(locale));
    Session session;
    session.ignore_accents = accents;
    // The lines go through file bytes, so this covers stored text as well as strings.
    session.notes.replace_lines(notes_file(records));
    reload_notes(session, search, search, false);
    // Compared as sets, because the expected lists in the table are not in rating order.
    QCOMPARE(as_set(row_keys(session.result_rows)), as_set(expected));
    QCOMPARE(wrong_row_entry(session), QString());
    // The option turned over on the same index rates as a fresh start with it.
    Session fresh;
    fresh.ignore_accents = !accents;
    fresh.notes.replace_lines(session.notes.lines());
    reload_notes(fresh, search, search, false);
    // Only the rating runs again, with no reload and no new split of the words. Anything kept in
    // folded form from the first search therefore has to be brought up to date by this call, or
    // the rows would differ from those of the fresh session.
    session.ignore_accents = !accents;
    rerate_list(session, search, false);
    QCOMPARE(session.result_rows.list(), fresh.result_rows.list());
}

namespace {

// The rows of `rows` less the records that have a keyword starting with one
// of `excluded`, each folded by `fold`.
QList<ResultRow> without_excluded(const ResultRows& rows, const QStringList& excluded,
                                  SearchFold fold) {
    // The excluded words are folded once, and each keyword is folded the same way before the two
    // are compared.
    const std::vector<std::u16string> out = fold_words(excluded, fold);
    QList<ResultRow> kept;
    for (const ResultRow& row : rows) {
        bool left_out = false;
        for (const QString& keyword : comma_split(row.keys)) {
            std::u16string k;
            fold_into(keyword, k, fold);
            // One keyword that starts with one of the words is enough to drop the whole record.
            for (const std::u16string& word : out)
                left_out = left_out || k.starts_with(word);
        }
        if (!left_out)
            kept << row;
    }
    return kept;
}

} // namespace

// Leaving records out changes nothing else: the rest keep their ratings and
// their order, in notes and in tasks, with the option on and off.
void TestForgivingSearch::exclusion_keeps_the_order_of_the_rest() {
    CorpusOptions options;
    options.records = 800;
    // Bodies are switched off both here and in the rating calls, so only keywords decide what is
    // left out.
    options.max_body_lines = 0;
    const QStringList words = corpus_search_words(options.seed, 12);
    qsizetype compared = 0, left_out = 0;
    for (const char* locale : {"en_US", "tr_TR"}) {
        QLocale::setDefault(QLocale(locale));
        for (const bool tasks : {false, true}) {
            options.tasks = tasks;
            for (const bool accents : {false, true}) {
                Session session;
                session.mode = tasks ? Mode::Tasks : Mode::Notes;
                session.ignore_accents = accents;
                session.current_database().replace_lines(make_corpus(options));
                tasks ? reload_tasks(session, u"", {}, {}, u"", false)
                      : reload_notes(session, u"", u"", false);
                // The last word has no successor, so twelve words make eleven searches for each
                // combination of locale, mode and option.
                for (qsizetype i = 0; i + 1 < words.size(); ++i) {
                    // Three letters of one word and the whole of the next give a broad and a
                    // narrow match in the same search, so the ratings vary.
                    const QString search = words[i].left(3) + " " + words[i + 1];
                    // The excluded word is five places further on, wrapping round at the end: for
                    // i = 8 of twelve words it is number 1. With twelve words that place never
                    // coincides with either of the two searched.
                    const QString excluding = search + " -" + words[(i + 5) % words.size()];
                    split_search_words(session, search);
                    rerate_list(session, search, false);
                    const QList<ResultRow> all = session.result_rows.list();
                    // The expected rows come from the search without the exclusion, so scores and
                    // order are those the other records had before. They must be taken now, since
                    // the next rating overwrites them.
                    const QList<ResultRow> expected = without_excluded(
                        session.result_rows, {words[(i + 5) % words.size()]}, search_fold(accents));
                    split_search_words(session, excluding);
                    rerate_list(session, excluding, false);
                    // The lists are compared in order, so a record that merely changed place also
                    // fails.
                    QVERIFY2(session.result_rows.list() == expected, qPrintable(excluding));
                    compared += expected.size();
                    left_out += all.size() - expected.size();
                }
            }
        }
    }
    // Both totals are checked: enough rows must have stayed, and enough must have been left out,
    // for the comparisons to mean something.
    QVERIFY(compared > 500);
    QVERIFY(left_out > 50);
}

void TestForgivingSearch::bodies_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("accents");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    for (const char* locale : {"en_US", "de_DE", "tr_TR"}) {
        auto row = [&](const char* name, bool accents, const QString& search,
                       const QStringList& expected) {
            QTest::addRow("%s %s %s", locale, accents ? "on" : "off", name)
                << locale << accents << search << expected;
        };
        // The accented body is in the boat record, whose keyword does not match, so both rows come
        // from bodies and stand in file order.
        row("accented body", true, "cafe", {"boat", "ascii"});
        row("accented body", false, "cafe", {"ascii"});
        row("code page line", true, "елка", {"legacy"});
        row("code page line", false, "елка", {});
        row("sharp s", true, "hauptstrasse", {"strasse"});
        row("sharp s", false, "hauptstrasse", {});
        // boat is rated by its keyword, ship yard is found through steamboat, and zoo is dropped
        // because its body has cargo.
        row("body excludes a body hit", false, "boat -cargo", {"boat", "ship yard"});
        // The body word steamboat starts with steam, so that record goes, although boat is found
        // inside the same word.
        row("body excludes a word start only", true, "boat -steam", {"boat", "zoo"});
        // Searching looks inside words but excluding does not: ats occurs in boats without
        // starting it, so zoo stays.
        row("inside a word is no word start", true, "boat -ats", {"boat", "ship yard", "zoo"});
        // A body can also remove a record that the rating has listed by its keyword.
        row("body excludes a rated record", false, "boat -meet", {"ship yard", "zoo"});
        // Two characters are too few to exclude by body text, just as they are too few to search
        // it, so Meet does not remove boat.
        row("short excluded words spare bodies", false, "boat -me", {"boat", "ship yard", "zoo"});
        // No search words are left, so all records are listed except the one whose body has Ünter,
        // in descending order of their keywords.
        row("excluded accent folded", true, "-unter",
            {"zoo", "tr", "strasse", "ship yard", "legacy", "ascii"});
        // Without folding, Ünter does not start with unter, so boat keeps its place in the same
        // order.
        row("excluded accent kept", false, "-unter",
            {"zoo", "tr", "strasse", "ship yard", "legacy", "boat", "ascii"});
    }
    auto row = [&](const char* name, const char* locale, const QString& search,
                   const QStringList& expected) {
        QTest::addRow("%s on %s", locale, name) << locale << true << search << expected;
    };
    // Outside Turkish the search and the body line both fold to isik; in Turkish both become ısık.
    // The record is found either way, but a dotted search finds it only outside Turkish.
    row("dotless", "en_US", "ışık", {"tr"});
    row("dotless", "tr_TR", "ışık", {"tr"});
    row("dotted", "en_US", "isik", {"tr"});
    row("dotted", "tr_TR", "isik", {});
    row("capital I", "tr_TR", "ILIK", {"tr"});
}

// The body search ("Search Text" on) over a file read from its bytes: ASCII
// and UTF-8 lines and one line in the legacy code page.
void TestForgivingSearch::bodies() {
    QFETCH(QString, locale);
    QFETCH(bool, accents);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    QLocale::setDefault(QLocale(locale));
    // The file is put together in three parts so that one line can be raw code page bytes between
    // UTF-8 ones.
    QByteArray bytes =
        corpus_file_bytes({"~^~^~^~boat", "Meet at the Café Ünter", "", "~^~^~^~ship yard",
                           "steamboat", "", "~^~^~^~zoo", "boats and cargo", "", "~^~^~^~legacy"});
    bytes += "\xB8\xEB\xEA\xE0 \xE8 \xA8\xC6\r\n"; // "ёлка и ЁЖ" in windows-1251
    bytes += corpus_file_bytes({"", "~^~^~^~ascii", "plain cafe text", "", "~^~^~^~strasse",
                                "Hauptstraße 5", "", "~^~^~^~tr", "Işık ılık", ""});
    Session session;
    session.ignore_accents = accents;
    session.notes.replace_lines(LineStore::from_bytes(bytes, "windows-1251"));
    QCOMPARE(session.notes.lines().kind(10), LineStore::Kind::Legacy);
    reload_notes(session, search, search, true);
    // Order counts here, unlike in the keyword test: rated rows come first, then body hits in file
    // order.
    QCOMPARE(row_keys(session.result_rows), expected);
    QCOMPARE(wrong_row_entry(session), QString());
}

void TestForgivingSearch::body_fold_equals_direct_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"en_US", "de_DE", "tr_TR"})
        QTest::newRow(locale) << QString(locale);
}

namespace {

// The body search as described, on folded text: each body line (never the
// list's last line) folded and searched for each folded word longer than two
// characters; records the rating listed are left out.
QStringList direct_folded_body_keys(const LineStore& db, const QStringList& words, SearchFold fold,
                                    const QStringList& rated) {
    std::vector<std::u16string> folded_words;
    for (const QString& w : words)
        if (w.size() > 2)
            folded_words.push_back(folded(w, fold).toStdU16String());
    QStringList out;
    qsizetype header = -1;
    bool matched = false;
    // Finishes the record before the current line. It does nothing while header is -1, so a match
    // in stray lines ahead of the first header is dropped.
    auto close = [&] {
        if (header < 0 || !matched)
            return;
        const QString keys = read_header_text(header_text_of_line(db[header])).keys.toString();
        if (!rated.contains(keys))
            out << keys;
    };
    for (qsizetype i = 0; i < db.size(); ++i) {
        // A new header and the last line both end the open record, and neither is itself searched.
        // A last line that is a header opens a record that is never listed, as it can have no
        // body.
        if (is_header_line(db, i) || i == db.size() - 1) {
            close();
            header = is_header_line(db, i) ? i : -1;
            matched = false;
            continue;
        }
        // The line is trimmed before folding, and the words were folded by the same rule, so an
        // exact comparison is enough from here on.
        const std::u16string line = folded(db[i].trimmed(), fold).toStdU16String();
        for (const std::u16string& w : folded_words)
            matched = matched || line.find(w) != std::u16string::npos;
    }
    return out;
}

} // namespace

// The byte-level shortcuts of the body search against the plain folded
// search, on a generated file with accented words strewn into its lines.
void TestForgivingSearch::body_fold_equals_direct() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    CorpusOptions options;
    options.records = 500;
    options.max_body_lines = 6;
    QStringList lines = make_corpus(options);
    const QStringList strewn{"Café", "naïve", "STRAẞE", "Ёлка", "İstanbul", "ışık", "ﬁle"};
    // Every fifth line is a candidate and the words follow in turn: index 0 would get the first, 5
    // the second, and 35 the first again. Headers and empty lines are passed over and their turn
    // is lost, which keeps the keywords and the record limits as generated.
    for (qsizetype i = 0; i < lines.size(); i += 5)
        if (!lines[i].trimmed().startsWith("~^~^~^~") && !lines[i].isEmpty())
            lines[i] += " " + strewn[(i / 5) % strewn.size()];
    Session session;
    session.ignore_accents = true;
    // The text has to go through bytes for this test, because the shortcuts it checks work on the
    // stored bytes.
    session.notes.replace_lines(LineStore::from_bytes(corpus_file_bytes(lines), "windows-1251"));
    reload_notes(session, u"", u"", false);
    // Most of these meet one of the strewn words in another spelling: naive for naïve, file for
    // the ligature. The dotted and dotless spellings give different hits by locale.
    QStringList searches{"cafe",     "CAFÉ", "naive", "strasse", "елка",
                         "istanbul", "isik", "ışık",  "file",    "xyz"};
    for (const QString& w : corpus_search_words(options.seed, 6))
        searches << w.toUpper();
    qsizetype found = 0;
    for (const QString& search : searches) {
        split_search_words(session, search);
        rerate_list(session, search, false);
        // Taken before the second rating, which replaces the rows. It serves both as the start of
        // the expected list and as the records the direct search must leave out.
        const QStringList rated = row_keys(session.result_rows);
        const QStringList expected =
            rated + direct_folded_body_keys(session.notes.lines(), session.search_words,
                                            search_fold(true), rated);
        rerate_list(session, search, true);
        QVERIFY2(row_keys(session.result_rows) == expected, qPrintable(search));
        // Counts only the rows that bodies added, so the limit below cannot be reached by keyword
        // matches alone.
        found += expected.size() - rated.size();
    }
    QVERIFY(found > 100);
}

void TestForgivingSearch::highlight_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("accents");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("ranges"); // start, length, start, length ...
    // The first range starts at index 2 and covers the four letters of Café; the comma and two
    // blanks put the second at 10.
    QTest::newRow("accent") << "en_US" << true << "A Café, a cafe" << QStringList{"cafe"}
                            << QList<int>{2, 4, 10, 4};
    QTest::newRow("accent off") << "en_US" << false << "A Café, a cafe" << QStringList{"cafe"}
                                << QList<int>{10, 4};
    // A combining accent takes a place of its own, so the first word is 7 long and the second 8.
    // The mark after the last matched letter belongs to the range, or the highlight would cut a
    // letter from its accent.
    QTest::newRow("decomposed, mark taken in")
        << "en_US" << true << "resume\u0301 re\u0301sume\u0301!" << QStringList{"résumé"}
        << QList<int>{0, 7, 8, 8};
    // The match ends in the middle of ß, which folds to two letters, and the range takes the
    // character whole: five characters in both spellings. The line break counts as one, so the
    // second range starts at 7.
    QTest::newRow("sharp s whole")
        << "de_DE" << true << "Straße\nStrasse" << QStringList{"stras"} << QList<int>{0, 5, 7, 5};
    // Seven folded letters correspond to six characters of the text, so the length cannot be taken
    // from the search word.
    QTest::newRow("expansion inside")
        << "de_DE" << true << "Die Straße" << QStringList{"strasse"} << QList<int>{4, 6};
    // The ligature is one character, which makes the range 3 long for a word of four letters.
    QTest::newRow("ligature") << "en_US" << true << "a ﬁle" << QStringList{"file"}
                              << QList<int>{2, 3};
    // The bold letter takes two UTF-16 units, so the first range is 4 long and the next word
    // starts at 5.
    QTest::newRow("outside the BMP")
        << "en_US" << true << "𝐀bc abc" << QStringList{"abc"} << QList<int>{0, 4, 5, 3};
    // The second search word matches the beginning of the same words, and the overlapping hits
    // come out as one range each.
    QTest::newRow("yo") << "en_US" << true << "Ёлка елка" << QStringList{"елка", "ёл"}
                        << QList<int>{0, 4, 5, 4};
    // The dotted isik at index 10 is not marked in Turkish; the next row has the same text in
    // English, where it is.
    QTest::newRow("Turkish I") << "tr_TR" << true << "IŞIK ışık isik" << QStringList{"ışık"}
                               << QList<int>{0, 4, 5, 4};
    QTest::newRow("dotless elsewhere") << "en_US" << true << "IŞIK ışık isik" << QStringList{"ışık"}
                                       << QList<int>{0, 4, 5, 4, 10, 4};
}

// Ranges count characters of the original text, as the editor does.
void TestForgivingSearch::highlight() {
    QFETCH(QString, locale);
    QFETCH(bool, accents);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, ranges);
    QLocale::setDefault(QLocale(locale));
    QList<int> got;
    // Start and length are laid out one after the other, so a missing or extra range shows up as a
    // different list length.
    for (const TextRange& r : highlight_ranges(text, words, search_fold(accents)))
        got << int(r.start) << int(r.length);
    QCOMPARE(got, ranges);
}

QTEST_GUILESS_MAIN(TestForgivingSearch)
#include "tst_forgiving_search.moc"
