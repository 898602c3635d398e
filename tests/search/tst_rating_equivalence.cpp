/*
 * Compares two ways of rating the same generated database. One Session is loaded and then copied,
 * so both start from equal lines and index. For each search both get the same split words,
 * rerate_list fills one and direct_rerate the other, and rows and remembered texts must agree.
 */
#include "../common/result_rows.h"
#include "app/db_operations.h"
#include "corpus.h"
#include "rating_direct.h"
#include "search/rating.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QtTest>

// The keystroke path (cached folds and collation order) against the rating
// written straight from its description, on generated databases, under
// several user locales.
class TestRatingEquivalence : public QObject {
    Q_OBJECT
  private slots:
    // Runs after every data row, also when a check has failed and returned early, so a locale
    // never leaks into the next row.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void fast_equals_direct_data();
    void fast_equals_direct();
};

void TestRatingEquivalence::fast_equals_direct_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<int>("filter");
    for (const char* locale : {"C", "en_US", "de_DE", "sv_SE", "ru_RU"}) {
        // The number is cast to ColourFilter: 4 lets all tasks through, 2 only the red ones.
        QTest::addRow("%s notes", locale) << QString(locale) << false << 4;
        QTest::addRow("%s tasks all", locale) << QString(locale) << true << 4;
        QTest::addRow("%s tasks red", locale) << QString(locale) << true << 2;
    }
}

void TestRatingEquivalence::fast_equals_direct() {
    QFETCH(QString, locale);
    QFETCH(bool, tasks);
    QFETCH(int, filter);
    QLocale::setDefault(QLocale(locale));
    CorpusOptions options;
    options.records = 1500;
    options.tasks = tasks;
    options.max_body_lines = 2;
    // 60 per mille of 1500 records is about 90, enough for malformed records to turn up among the
    // results.
    options.malformed_per_mille = 60;
    options.odd_keys_per_mille = 60;
    Session fast;
    fast.mode = tasks ? Mode::Tasks : Mode::Notes;
    fast.color_filter = ColourFilter(filter);
    fast.current_database().replace_lines(make_corpus(options));
    (tasks ? reload_tasks(fast, u"", {}, {}, u"", false) : reload_notes(fast, u"", u"", false));
    Session direct = fast;
    QStringList searches{"",    "   ", "ka", "KA to", "cat dog ship", "\"ka to\"",      "x,,y",
                         "ri,", "é",   "КО", "ü st",  "\"\"",         "a b c d e f g h"};
    searches += corpus_search_words(options.seed, 6);
    qsizetype partial_lists = 0; // searches that list some records but not all
    for (const QString& search : searches) {
        split_search_words(fast, search);
        // Copied instead of split again, so a difference can only come from the rating.
        direct.search_words = fast.search_words;
        rerate_list(fast, search, false);
        direct_rerate(direct, search);
        QVERIFY2(fast.result_rows.list() == direct.result_rows.list(),
                 qPrintable("search: " + search));
        QCOMPARE(wrong_row_entry(fast), QString());
        QCOMPARE(fast.filtern, direct.filtern);
        QCOMPARE(fast.filtert, direct.filtert);
        partial_lists +=
            !fast.result_rows.isEmpty() && fast.result_rows.size() < fast.header_index.size();
    }
    // Two empty or two complete lists agree too easily; this makes sure that several searches
    // really selected among the records.
    QVERIFY(partial_lists >= 5);
}

QTEST_GUILESS_MAIN(TestRatingEquivalence)
#include "tst_rating_equivalence.moc"
