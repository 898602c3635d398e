/*
 * Tests the search through record bodies, which adds rows after those the keyword rating has
 * listed. Small hand-written lists pin down the order, the short-word rule, locale lower-casing
 * and the treatment of the last line. A generated database then compares the product's search with
 * a plain line-by-line one, direct_body_rows, in several locales and from both strings and file
 * bytes. In these comparisons the rating runs first without bodies, because its rows decide which
 * records the body search must leave out.
 */
#include "../common/result_rows.h"
#include "app/db_operations.h"
#include "corpus.h"
#include "record/days_left.h"
#include "search/body_search.h"
#include "search/rating.h"
#include "store/db_format.h"
#include "store/header_index.h"
#include "store/session.h"

#include <QtTest>

namespace {

QStringList keys_of(const QList<ResultRow>& rows) {
    QStringList out;
    for (const ResultRow& row : rows)
        out << row.keys;
    return out;
}

// Positions matter here: the boat header is at index 1, which a test below expects in its row. The
// final empty line keeps the last record's text from being the last line of the list, which is not
// searched.
const QStringList notes{
    "stray ship line before any header",
    "~^~^~^~boat",
    "Shipping list",
    "",
    "~^~^~^~ship yard",
    "builds SHIPS",
    "~^~^~^~zoo ship",
    "no word here",
    "",
    "~^~^~^~alpha",
    "worship",
    "ship again",
    "~^~^~^~header only ship",
    "",
    "~^~^~^~Ärger",
    "großes ÄRGERNIS",
    "Über SHIPment",
    "~^~^~^~temp",
    "20 \u212Aelvin",
    "",
};

// The body search as described: each record's body lines (never the last
// line of the list) lower-cased by the locale and searched for each word
// longer than two characters, also lower-cased; rows in file order, records
// the rating listed left out.
QList<ResultRow> direct_body_rows(const QStringList& db, const QStringList& words,
                                  const QList<ResultRow>& rated_rows) {
    // This takes the default locale, so a test must set that before calling.
    const QLocale locale;
    QStringList lowered;
    QList<ResultRow> out;
    for (const QString& w : words)
        if (w.size() > 2)
            lowered << locale.toLower(w);
    // Rated records are recognised by their keyword text, so records with equal keywords are left
    // out together.
    QStringList rated;
    for (const ResultRow& row : rated_rows)
        rated << row.keys;
    for (qsizetype h = 0; h < db.size(); ++h) {
        if (!db[h].trimmed().startsWith(QStringLiteral("~^~^~^~")))
            continue;
        bool hit = false;
        // The body ends at the next header or just before the list's last line, whichever comes
        // first. With no word longer than two characters the inner loop has nothing to try and no
        // record is a hit.
        for (qsizetype i = h + 1; i < db.size() - 1 && !is_header_trimmed(db[i]); ++i)
            for (const QString& w : lowered)
                hit = hit || locale.toLower(trimmed(db[i])).contains(w);
        const HeaderParts parts = read_header_text(header_text_of_line(db[h]));
        if (!hit || rated.contains(parts.keys.toString()))
            continue;
        const QString days = parts.has_task_marker
                                 ? days_left_bar_from_task_opt(parts.options).value_or(QString())
                                 : QString();
        // The row points at the header's line, not at the body line where the word was found.
        out << make_result_row(parts.keys.toString(), days, parts.options.toString(), int(h));
    }
    return out;
}

} // namespace

class TestBodySearch : public QObject {
    Q_OBJECT
  private slots:
    void rows_after_rating_in_file_order_data();
    void rows_after_rating_in_file_order();
    void tasks_ignore_colour_filter();
    void last_line_is_not_searched();
    // Runs after each data row, so a locale set by one row does not leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void fast_equals_direct_data();
    void fast_equals_direct();
};

void TestBodySearch::rows_after_rating_in_file_order_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("switch_on");
    QTest::addColumn<QStringList>("keys");
    // Rated first ("ship yard", "zoo ship", "header only ship"), then bodies in file order; the
    // rated "ship yard" is not listed twice, the stray leading line gives
    // nothing, a header-only occurrence is not a body hit.
    QTest::newRow("ship") << "ship" << true
                          << QStringList{"ship yard", "zoo ship", "header only ship",
                                         "boat",      "alpha",    "Ärger"};
    QTest::newRow("switch off") << "ship" << false
                                << QStringList{"ship yard", "zoo ship", "header only ship"};
    // The length limit applies to bodies only; two letters still match the start of a keyword in
    // the rating.
    QTest::newRow("two letters search no body")
        << "sh" << true << QStringList{"ship yard", "zoo ship", "header only ship"};
    QTest::newRow("locale lower-casing") << "ärgernis" << true << QStringList{"Ärger"};
    // Lower-casing does not turn ß into ss, so the first word finds nothing and the second one
    // makes the hit.
    QTest::newRow("non-ASCII word") << "GROSSes großES" << true << QStringList{"Ärger"};
    // The body holds U+212A, which lower-cases to a plain k, so a search that looks only for the
    // ASCII letter in either case would miss it.
    QTest::newRow("kelvin sign lower-cases to k") << "KELVIN" << true << QStringList{"temp"};
    QTest::newRow("short words skipped, later word used")
        << "qq worsh" << true << QStringList{"alpha"};
}

void TestBodySearch::rows_after_rating_in_file_order() {
    QFETCH(QString, search);
    QFETCH(bool, switch_on);
    Session session;
    session.notes.replace_lines(notes);
    reload_notes(session, search, search, switch_on);
    QTEST(keys_of(session.result_rows.list()), "keys");
    if (switch_on && search == "ship")
        QCOMPARE(session.result_rows[3], make_result_row("boat", {}, {}, 1));
}

// None of the keywords starts with plumb, so all three rows come from bodies although a colour
// filter is set. The second record has only three option fields and so shows no days left, and the
// third has no task marker at all.
void TestBodySearch::tasks_ignore_colour_filter() {
    Session session;
    session.mode = Mode::Tasks;
    session.color_filter = ColourFilter::White;
    session.tasks.replace_lines({"~^~^~^~green~-~-~-~20240101,,,0,0,0,0,1,3,4,,,,,,",
                                 "call the plumber", "~^~^~^~odd~-~-~-~1,2,3", "plumber again",
                                 "~^~^~^~no marker", "plumber", ""});
    reload_tasks(session, u"plumb", {}, {}, u"plumb", true);
    QCOMPARE(session.result_rows.list(),
             (QList<ResultRow>{
                 make_result_row("green", "completed", "20240101,,,0,0,0,0,1,3,4,,,,,,", 0),
                 make_result_row("odd", {}, "1,2,3", 2), make_result_row("no marker", {}, {}, 4)}));
}

void TestBodySearch::last_line_is_not_searched() {
    Session session;
    session.notes.replace_lines({"~^~^~^~a", "nothing", "~^~^~^~b", "target"});
    split_search_words(session, u"target");
    search_notes_tasks_add_lv(session, session.notes.lines());
    QVERIFY(session.result_rows.isEmpty());
    session.notes.append({QString()});
    search_notes_tasks_add_lv(session, session.notes.lines());
    QCOMPARE(session.result_rows.list(), QList<ResultRow>{make_result_row("b", {}, {}, 2)});
}

void TestBodySearch::fast_equals_direct_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<bool>("from_bytes");
    for (const char* locale : {"C", "en_US", "de_DE", "tr_TR", "ru_RU"}) {
        QTest::addRow("%s notes", locale) << QString(locale) << false << false;
        QTest::addRow("%s tasks", locale) << QString(locale) << true << false;
        QTest::addRow("%s notes file", locale) << QString(locale) << false << true;
        QTest::addRow("%s tasks file", locale) << QString(locale) << true << true;
    }
}

namespace {

// The lines as a file holds them after years of use: some in windows-1251,
// some UTF-8 with a stray invalid byte (read in the code page as a whole),
// LF and CR LF mixed, and a few lines changed, removed or added since the
// file was read.
LineStore as_loaded_file(const QStringList& lines) {
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool body = !is_header_trimmed(lines[i]);
        // Characters outside Latin-1 are lost in this conversion, which does no harm: both
        // searches later read the finished store, not the original list.
        if (body && i % 13 == 5)
            bytes += "\xCA\xCE\xD2 \xEA\xEE\xF2 Cat " + lines[i].toLatin1();
        else if (body && i % 17 == 3)
            bytes += lines[i].toUtf8() + " KAT\xFF";
        else
            bytes += lines[i].toUtf8();
        // Every fifth line, from index 0, ends in LF alone and the others in CR LF.
        bytes += i % 5 == 0 ? "\n" : "\r\n";
    }
    LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    // Headers are passed over here and in the removal below, so the records from the file stay in
    // place while their bodies change.
    for (qsizetype i = 2; i < store.size(); i += 19)
        if (!is_header_trimmed(store[i]))
            store.replace(i, QString::fromUtf8("changed КОТ ") + store[i]);
    // Lines taken out leave their bytes behind; new lines have none.
    for (qsizetype i = 4; i < store.size(); i += 23)
        if (!is_header_trimmed(store[i]))
            store.removeAt(i);
    // The step is odd, so the inserts alternate: a header at 8, a body line at 37, a header at 66.
    // A header put inside a record takes over the body lines that follow it.
    for (qsizetype i = 8; i < store.size(); i += 29)
        store.insert(i, i % 2 ? QStringLiteral("new cat line") : QStringLiteral("~^~^~^~new zqx"));
    return store;
}

} // namespace

// The eight-at-a-time scan and the cached rows against the direct search on
// a generated database, with characters that lower-case to ASCII sprinkled
// into some lines and a few lines indented or ending in blanks.
void TestBodySearch::fast_equals_direct() {
    QFETCH(QString, locale);
    QFETCH(bool, tasks);
    QFETCH(bool, from_bytes);
    QLocale::setDefault(QLocale(locale));
    CorpusOptions options;
    options.records = 600;
    options.tasks = tasks;
    options.max_body_lines = 6;
    Session session;
    session.mode = tasks ? Mode::Tasks : Mode::Notes;
    QStringList db = make_corpus(options);
    for (qsizetype i = 0; i < db.size(); i += 7) {
        if (is_header_trimmed(db[i]))
            continue;
        db[i] = i % 3 == 0 ? db[i] + QString::fromUtf8(" \u212Aat") : db[i];
        db[i] = i % 5 == 0 ? QString::fromUtf8("\u0130s ") + db[i] + "  " : db[i];
        db[i] = i % 11 == 0 ? QStringLiteral("\t ") + db[i] : db[i];
    }
    // The same lines go in either as strings or through file bytes, so lines with and without
    // stored bytes are both searched.
    session.current_database().replace_lines(from_bytes ? as_loaded_file(db) : LineStore(db));
    // An empty search loads the database and its header index once; the loop below only rates
    // again.
    tasks ? reload_tasks(session, u"", {}, {}, u"", false) : reload_notes(session, u"", u"", false);
    // The list mixes cases, scripts and a two-letter word that must search no body. In x,y,abc
    // only the last part is long enough for bodies.
    QStringList searches{"cat", "KAT", "ist", "is", "zqx", "ÉTé", "x,y,abc", "ко", "кот"};
    for (const QString& w : corpus_search_words(options.seed, 8))
        searches << w << w.toUpper() << w.left(3);
    qsizetype found = 0;
    for (const QString& search : searches) {
        split_search_words(session, search);
        // Rating without bodies gives the first part of the expected list, and the direct search
        // appends the rest. This must be copied before the second rating replaces the rows.
        rerate_list(session, search, false);
        const QList<ResultRow> expected =
            session.result_rows.list() + direct_body_rows(session.current_db(),
                                                          session.search_words,
                                                          session.result_rows.list());
        rerate_list(session, search, true);
        QVERIFY2(session.result_rows.list() == expected, qPrintable("search: " + search));
        QCOMPARE(wrong_row_entry(session), QString());
        found += expected.size();
    }
    // Guards against a comparison that passes because nearly every search came back empty.
    QVERIFY(found > 500);
}

QTEST_GUILESS_MAIN(TestBodySearch)
#include "tst_body_search.moc"
