/*
 * Checks how typed search text becomes an ordered list of result rows, for notes and for tasks.
 * The small cases send text through split_search_words and build_rating_cache and compare single
 * scores. The larger ones load lines into a Session, call reload_notes or reload_tasks, and
 * compare the rows, their status and the remembered text. Some then change the filter or the index
 * in the same Session and call rerate_list, which works on what the reload left there. Two tests
 * change the process-wide default locale and put it back before they compare.
 */
#include "app/db_operations.h"
#include "search/open_record.h"
#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QStringList notes_db(const QStringList& keys) {
    QStringList db;
    for (const QString& k : keys)
        db << QStringLiteral("~^~^~^~") + k << QStringLiteral("body of ") + k << QString();
    return db;
}

QStringList keys_of(const QList<ResultRow>& rows) {
    QStringList out;
    for (const ResultRow& row : rows)
        out << row.keys;
    return out;
}

// Both values go in with a single arg call, so a "%1" inside the keywords would not be replaced in
// turn. A task made here is one line, so its line number equals its place in the list.
QString task(const QString& keys, const QString& options) {
    return QStringLiteral("~^~^~^~%1~-~-~-~%2").arg(keys, options);
}

// Builds 16 comma-separated fields. Counted from 0, field 7 is 1 for status 3 and 0 otherwise,
// field 8 is the status and field 9 the days: opts(2, "3") gives "20240201,,,0,0,0,0,0,2,3,,,,,,".
// The days are text so that a test can pass a value such as "x".
QString opts(int status, const QString& days) {
    return QStringLiteral("20240201,,,0,0,0,0,%1,%2,%3,,,,,,")
        .arg(status == 3 ? 1 : 0)
        .arg(status)
        .arg(days);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the _data
// slot that shares its name, so the two names must stay in step.
class TestRating : public QObject {
    Q_OBJECT
  private slots:
    void search_words_data();
    void search_words();
    void score_data();
    void score();
    void notes_worked_example();
    void notes_empty_search_lists_all_in_reverse_order();
    void equal_headers_list_the_later_line_first_data();
    void equal_headers_list_the_later_line_first();
    void large_index_orders_as_one_sort_data();
    void large_index_orders_as_one_sort();
    void tasks_worked_example_and_malformed_tasks();
    void colour_filter();
    void remembered_search_text();
    void rows_follow_a_changed_index();
    void row_status_data();
    void row_status();
    void row_by_keys();
    void opened_row_gives_its_own_entry();
};

namespace {
// The row numbers come out ascending, so the last element is the match furthest down the list.
QList<int> rows_of_keys(const Session& session, const QString& keys) {
    QList<int> rows;
    for (int i = 0; i < session.result_rows.size(); ++i)
        if (session.result_rows[i].keys == keys)
            rows << i;
    return rows;
}
} // namespace

void TestRating::search_words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks separate once") << " cat   food " << QStringList{"cat", "food"};
    QTest::newRow("blanks only") << "   " << QStringList{};
    // Commas differ from blanks: a run of blanks separates once, but two commas in a row, or one
    // at the end, leave an empty word.
    QTest::newRow("double comma") << "x,,y" << QStringList{"x", "", "y"};
    QTest::newRow("trailing comma") << "x," << QStringList{"x", ""};
    QTest::newRow("quoted words") << "\"big cat\" dog" << QStringList{"big cat", "dog"};
    QTest::newRow("empty quotes") << "\"\"" << QStringList{""};
    QTest::newRow("case kept") << "CaT" << QStringList{"CaT"};
}

void TestRating::search_words() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    Session session;
    // A leftover word shows that splitting replaces the old list instead of adding to it, even
    // when the new text holds no word.
    session.search_words = {"old"};
    split_search_words(session, text);
    QCOMPARE(session.search_words, words);
}

// The expected values fit one sum: each search word that begins a keyword adds 50 minus the
// product of their positions, both counted from 1. The total is held between 1 and 2000 once
// something matches, and is 0 when nothing does.
void TestRating::score_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("expected");
    // "cat" is word 1 on keyword 2 and "food" is word 2 on keyword 1, so each adds 50 - 2 = 48,
    // and the total is 96.
    QTest::newRow("two words, two keywords") << "food cat"
                                             << "cat food" << 96;
    QTest::newRow("prefix") << "cats"
                            << "cat food" << 49;
    // "cat" begins keyword 1 and adds 49; "food" is word 2 on keyword 2 and adds 50 - 4 = 46,
    // which makes 95.
    QTest::newRow("three keywords") << "catalog food dog"
                                    << "cat food" << 95;
    QTest::newRow("no match") << "dog"
                              << "cat food" << 0;
    QTest::newRow("not a prefix") << "bobcat"
                                  << "cat food" << 0;
    QTest::newRow("case ignored") << "Food"
                                  << "cat food" << 48;
    QTest::newRow("longer word never matches") << "cat"
                                               << "cats" << 0;
    QTest::newRow("two words on one keyword") << "catalog"
                                              << "cat catalog" << 49 + 48;
    // "zet" is word 8 and "zeta" keyword 7, so the sum is 50 - 56 = -6. The floor of 1 keeps a
    // matching record apart from one that scores 0 and is left out.
    QTest::newRow("negative floored to 1") << "a b c d e f zeta"
                                           << "q q q q q q q zet" << 1;
    // Nine words on ten keywords make 90 matches: 90 * 50 - 45 * 55 = 2025, just above the cap.
    QTest::newRow("capped at 2000") << "a a a a a a a a a a"
                                    << "a a a a a a a a a" << 2000;
    QTest::newRow("empty word matches every keyword") << "x y z"
                                                      << "\"\"" << 49 + 48 + 47;
    // Unquoted keywords are split at the blank, and neither "big" nor "cat" begins with the whole
    // word "big cat".
    QTest::newRow("quoted word needs a quoted keyword") << "big cat"
                                                        << "\"big cat\"" << 0;
    QTest::newRow("quoted keyword") << "\"big cats\" dog"
                                    << "\"big cat\"" << 49;
    QTest::newRow("non-ASCII case") << "ÄRGER Москва"
                                    << "ärg моск" << 49 + 46;
    QTest::newRow("comma in keywords") << "tap,repair"
                                       << "rep" << 48;
}

void TestRating::score() {
    QFETCH(QString, keys);
    QFETCH(QString, search);
    QFETCH(int, expected);
    Session session;
    split_search_words(session, search);
    // The index holds a single entry, so entry 0 is the one scored. The search words are folded
    // before score gets them.
    const auto cache = build_rating_cache({HeaderEntry{keys, 0}});
    QCOMPARE(cache->score(0, fold_words(session.search_words)), expected);
}

void TestRating::notes_worked_example() {
    Session session;
    session.notes.replace_lines(
        notes_db({"food cat", "cats", "catalog food dog", "dog", "catnip", "bobcat", "Food"}));
    reload_notes(session, u"cat food", u"cat food", false);
    // The scores are 96, 95, 49, 49 and 48. "cats" and "catnip" tie and stand in reverse
    // alphabetical order; "dog" and "bobcat" score 0 and are missing.
    const QList<ResultRow> expected{
        make_result_row("food cat", {}, {}, 0), make_result_row("catalog food dog", {}, {}, 6),
        make_result_row("cats", {}, {}, 3), make_result_row("catnip", {}, {}, 12),
        make_result_row("Food", {}, {}, 18)};
    QCOMPARE(session.result_rows.list(), expected);
    QCOMPARE(session.filtern, QStringLiteral("cat food"));
}

void TestRating::notes_empty_search_lists_all_in_reverse_order() {
    Session session;
    // Text made of blanks gives no search words, so no record is dropped and the order comes from
    // the headers alone. "Zebra" leads because case is ignored.
    session.notes.replace_lines(notes_db({"apple", "Zebra", "mango", "banana"}));
    reload_notes(session, u"   ", u"   ", false);
    QCOMPARE(keys_of(session.result_rows.list()),
             (QStringList{"Zebra", "mango", "banana", "apple"}));
}

// Headers that compare equal but for case leave the order to their lines,
// whatever the numbers' digits; a header ordered against a longer one reads
// as if the line number's separator still followed it.
void TestRating::equal_headers_list_the_later_line_first_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("row_lines");
    QStringList case_variants(9, QStringLiteral("before any record"));
    case_variants << "~^~^~^~X"
                  << "~^~^~^~x"
                  << "";
    const QStringList prefix{"~^~^~^~ab c", "~^~^~^~ab", ""};
    for (const char* locale : {"C", "en_US"}) {
        QTest::addRow("%s case variants at lines 9 and 10", locale)
            << locale << case_variants << QList<int>{10, 9};
        QTest::addRow("%s prefix of a longer header", locale)
            << locale << prefix << QList<int>{1, 0};
    }
}

void TestRating::equal_headers_list_the_later_line_first() {
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    // A default-constructed QLocale takes the current default, which is what has to be put back
    // later.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Session session;
    session.notes.replace_lines(lines);
    reload_notes(session, u"", u"", false);
    QList<int> row_lines;
    for (const ResultRow& row : session.result_rows)
        row_lines << row.line;
    // Restored before the comparison, because a failing QTEST returns at once and would leave the
    // changed locale to the tests that follow.
    QLocale::setDefault(before);
    QTEST(row_lines, "row_lines");
}

// An index large enough to be ordered in chunks on several threads, with
// many headers equal but for case, orders exactly as one collator sort.
void TestRating::large_index_orders_as_one_sort_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US") << "en_US";
}

void TestRating::large_index_orders_as_one_sort() {
    QFETCH(QString, locale);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    HeaderIndex heads;
    // Holds pairs that differ only in case, a blank and a comma after the same prefix, and a
    // non-ASCII letter, the places where a shortcut in the ordering could part from the collator.
    const QStringList words{"Apple", "apple", "ab", "ab c", "ab,c", "Zebra", "zebra", "Ärger"};
    // 7919 leaves 7 when divided by 8, so the index steps through all eight words. With 97 numbers
    // that makes 776 different headers, each used about 90 times, so ties are plentiful.
    for (int i = 0; i < 70000; ++i)
        heads.append(
            HeaderEntry{words[(i * 7919) % words.size()] + QString::number(i % 97), i * 3});
    const auto cache = build_rating_cache(heads);
    // Made after setDefault, so that it collates under the locale the cache was built with.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QString> texts;
    for (const HeaderEntry& entry : std::as_const(heads))
        texts.push_back(entry.header_text + u'#');
    std::vector<int> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 0);
    // Descending order, with the higher index first on a tie. Lines are i * 3 and rise with the
    // index, so this is also the later line first.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int cmp = collator.compare(texts[a], texts[b]);
        return cmp > 0 || (cmp == 0 && a > b);
    });
    QLocale::setDefault(before);
    QVERIFY(cache->order == expected);
}

// Every task is a single line here, so the line numbers expected below (6 for "today", 4 for
// "done") are places in this list.
void TestRating::tasks_worked_example_and_malformed_tasks() {
    Session session;
    session.mode = Mode::Tasks;
    session.tasks.replace_lines(
        {task("far", opts(0, "20000")), task("bad days", opts(1, "x")), task("soon", opts(2, "3")),
         task("fifteen", "20240201,,,0,0,0,0,0,0,5,,,,,"), task("done", opts(3, "0")),
         "~^~^~^~no marker", task("today", opts(1, "0")), task("later", opts(0, "9990"))});
    reload_tasks(session, u"", {}, QDate(2024, 1, 1), u"", false);
    // Days 0, 3 and 9990 come out in rising order. The four rows from "no marker" to "bad days"
    // stand in reverse alphabetical order, as equally rated notes do, and the finished task comes
    // last.
    QCOMPARE(
        keys_of(session.result_rows.list()),
        (QStringList{"today", "soon", "later", "no marker", "fifteen", "far", "bad days", "done"}));
    QCOMPARE(session.result_rows[0], make_result_row("today", "0", opts(1, "0"), 6));
    QCOMPARE(session.result_rows[0].status, Status::Yellow);
    // A finished task shows the word "completed" in place of its days field, which holds "0" here.
    QCOMPARE(session.result_rows.back(), make_result_row("done", "completed", opts(3, "0"), 4));
    QCOMPARE(session.result_rows.back().status, Status::Done);
    // Malformed tasks keep nothing of the task listed before them.
    QCOMPARE(session.result_rows[3].days_left, QString());
    QCOMPARE(session.result_rows[3].options, QString());
    QCOMPARE(session.result_rows[4].days_left, QString());
    QCOMPARE(session.result_rows[6].days_left, QStringLiteral("x"));
}

void TestRating::colour_filter() {
    Session session;
    session.mode = Mode::Tasks;
    session.color_filter = ColourFilter::Red;
    session.tasks.replace_lines({task("cat red", opts(2, "1")), task("cat white", opts(0, "1")),
                                 task("dog red", opts(2, "1")), task("cat odd", "1,2")});
    // "dog red" passes the filter but not the search, and "cat white" the reverse, so a row has to
    // pass both.
    reload_tasks(session, u"cat", {}, {}, u"cat", false);
    QCOMPARE(keys_of(session.result_rows.list()), QStringList{"cat red"});
    session.color_filter = ColourFilter::Yellow; // a task without 16 options counts as yellow
    rerate_list(session, u"cat", false);
    QCOMPARE(keys_of(session.result_rows.list()), QStringList{"cat odd"});

    Session notes;
    // Notes are listed whatever the colour filter says. A note that carries task options still
    // gets its days text from them.
    notes.color_filter = ColourFilter::Red;
    notes.notes.replace_lines({task("cat white", opts(0, "1")), "~^~^~^~cat note"});
    reload_notes(notes, u"cat", u"cat", false);
    QCOMPARE(keys_of(notes.result_rows.list()), (QStringList{"cat white", "cat note"}));
    QCOMPARE(notes.result_rows[0].days_left, QStringLiteral("1"));
}

void TestRating::remembered_search_text() {
    Session session;
    session.notes.replace_lines(notes_db({"dog"}));
    session.filtern = "old";
    // The two texts differ on purpose: the first is searched for, the second is remembered exactly
    // as given, blanks included.
    reload_notes(session, u"zzz", u" zzz ", false);
    QVERIFY(session.result_rows.isEmpty());
    QCOMPARE(session.filtern, QStringLiteral(" zzz ")); // stored though nothing matched
    session.notes.replace_lines({"before any header"});
    reload_notes(session, u"x", u"x", false);
    QCOMPARE(session.filtern, QStringLiteral(" zzz ")); // empty index: kept

    Session tasks;
    tasks.mode = Mode::Tasks;
    tasks.color_filter = ColourFilter::Green;
    tasks.filtert = "old";
    tasks.tasks.replace_lines({task("open", opts(0, "1"))});
    reload_tasks(tasks, u"", {}, {}, u"new", false);
    QCOMPARE(tasks.filtert, QStringLiteral("old")); // no task passes the filter
    tasks.color_filter = ColourFilter::White;
    rerate_list(tasks, u"new", false);
    QCOMPARE(tasks.filtert, QStringLiteral("new"));
}

void TestRating::rows_follow_a_changed_index() {
    Session session;
    session.notes.replace_lines(notes_db({"alpha", "beta"}));
    reload_notes(session, u"", u"", false);
    // Replaces the index without touching the lines, so rows made from ratings cached for the old
    // index would still show "alpha" and "beta".
    session.header_index = HeaderIndex{{"gamma", 0}};
    rerate_list(session, u"", false);
    QCOMPARE(session.result_rows.list(), QList<ResultRow>{make_result_row("gamma", {}, {}, 0)});
}

// Records with equal keywords are told apart by the entry their row carries;
// a row without one, or with an entry that no longer has its keywords, falls
// back to the first entry with those keywords.
void TestRating::opened_row_gives_its_own_entry() {
    Session session;
    session.notes.replace_lines(notes_db({"dup", "other", "dup"}));
    reload_notes(session, u"", u"", false);
    QList<int> entries;
    for (int row : rows_of_keys(session, "dup"))
        entries << row_heads_ind(session, row, u"dup");
    // Sorted because only the set of entries matters here, not which of the equal rows is listed
    // first.
    std::sort(entries.begin(), entries.end());
    QCOMPARE(entries, (QList<int>{0, 2}));
    const int last = rows_of_keys(session, "dup").constLast();
    // Rebuilding from the plain list keeps the rows but drops the entries they carried, so the
    // lookup has only the keywords to go by.
    session.result_rows = ResultRows(session.result_rows.list());
    QCOMPARE(row_heads_ind(session, last, u"dup"), 0);
    // Rating again gives the rows their entries back, which the next line needs to find the one to
    // rename.
    rerate_list(session, u"", false);
    session.header_index[session.result_rows.entry(last)] = {"renamed", 4};
    // Once one "dup" entry is renamed, the other is the only match left: 2 if entry 0 was renamed,
    // otherwise 0.
    QCOMPARE(row_heads_ind(session, last, u"dup"), session.result_rows.entry(last) == 0 ? 2 : 0);
}

void TestRating::row_status_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<Status>("status");
    QTest::newRow("note") << QString() << Status::None;
    // The status is field 8 counted from 0, just before the days; the 1 in front of it stays the
    // same through all four colours.
    QTest::newRow("white") << "20240101,,,0,0,0,0,1,0,4,,,,,," << Status::None;
    QTest::newRow("yellow") << "20240101,,,0,0,0,0,1,1,4,,,,,," << Status::Yellow;
    QTest::newRow("red") << "20240101,,,0,0,0,0,1,2,4,,,,,," << Status::Red;
    QTest::newRow("done") << "20240101,,,0,0,0,0,1,3,4,,,,,," << Status::Done;
    QTest::newRow("too few fields") << "1,2,3" << Status::None;
}

// A row's status is read from its options once, when the row is made.
void TestRating::row_status() {
    QFETCH(QString, options);
    QFETCH(Status, status);
    const ResultRow row = make_result_row("big cat", "12", options, 40);
    QCOMPARE(row.status, status);
    QCOMPARE(row.keys, QStringLiteral("big cat"));
    QCOMPARE(row.line, 40);
}

void TestRating::row_by_keys() {
    const QList<ResultRow> rows{make_result_row("a", {}, {}, 1), make_result_row("Cat", {}, {}, 2),
                                make_result_row("cat", {}, {}, 3),
                                make_result_row("cat", {}, {}, 4)};
    QCOMPARE(SF_lv_ind_by_keys(ResultRows(rows), u"cat"), 2);
    // The match is exact in case, and 0 is returned when nothing matches as well as for the first
    // row, so a caller cannot tell the two apart by the result.
    QCOMPARE(SF_lv_ind_by_keys(ResultRows(rows), u"CAT"), 0);
    QCOMPARE(SF_lv_ind_by_keys(ResultRows(), u"cat"), 0);
}

QTEST_GUILESS_MAIN(TestRating)
#include "tst_rating.moc"
