#include "app/workspace.h"
#include "search/body_search.h"
#include "search/rating.h"
#include "store/header_index.h"

#include <QtTest>

namespace {

QStringList keys_of(const QStringList& rows) {
    QStringList out;
    for (const QString& row : rows)
        out << read_lv_row(row).keys;
    return out;
}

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

} // namespace

class TestBodySearch : public QObject {
    Q_OBJECT
  private slots:
    void rows_after_rating_in_file_order_data();
    void rows_after_rating_in_file_order();
    void tasks_ignore_colour_filter();
    void last_line_is_not_searched();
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
    QTest::newRow("two letters search no body")
        << "sh" << true << QStringList{"ship yard", "zoo ship", "header only ship"};
    QTest::newRow("locale lower-casing") << "ärgernis" << true << QStringList{"Ärger"};
    QTest::newRow("non-ASCII word") << "GROSSes großES" << true << QStringList{"Ärger"};
    QTest::newRow("kelvin sign lower-cases to k") << "KELVIN" << true << QStringList{"temp"};
    QTest::newRow("short words skipped, later word used")
        << "qq worsh" << true << QStringList{"alpha"};
}

void TestBodySearch::rows_after_rating_in_file_order() {
    QFETCH(QString, search);
    QFETCH(bool, switch_on);
    Workspace ws;
    ws.SFdb_notes = notes;
    reload_SFdb_notes(ws, search, search, switch_on);
    QTEST(keys_of(ws.lv_rows), "keys");
    if (switch_on && search == "ship")
        QCOMPARE(ws.lv_rows[3], QStringLiteral("boat,,,,,1,,,"));
}

void TestBodySearch::tasks_ignore_colour_filter() {
    Workspace ws;
    ws.task_mode = 1;
    ws.color_filter = 0;
    ws.SFdb_tasks = {"~^~^~^~green~-~-~-~20240101,,,0,0,0,0,1,3,4,,,,,,",
                     "call the plumber",
                     "~^~^~^~odd~-~-~-~1,2,3",
                     "plumber again",
                     "~^~^~^~no marker",
                     "plumber",
                     ""};
    reload_SFdb_tasks(ws, u"plumb", {}, {}, u"plumb", true);
    QCOMPARE(ws.lv_rows, (QStringList{"green,completed,,,\"20240101,,,0,0,0,0,1,3,4,,,,,,\",0,,,",
                                      "odd,,,,\"1,2,3\",2,,,", "\"no marker\",,,,,4,,,"}));
}

void TestBodySearch::last_line_is_not_searched() {
    Workspace ws;
    ws.SFdb_notes = {"~^~^~^~a", "nothing", "~^~^~^~b", "target"};
    in_keys_to_SFin_keys(ws, u"target");
    search_notes_tasks_add_lv(ws, ws.SFdb_notes);
    QVERIFY(ws.lv_rows.isEmpty());
    ws.SFdb_notes.append(QString());
    search_notes_tasks_add_lv(ws, ws.SFdb_notes);
    QCOMPARE(ws.lv_rows, QStringList{"b,,,,,2,,,"});
}

QTEST_GUILESS_MAIN(TestBodySearch)
#include "tst_body_search.moc"
