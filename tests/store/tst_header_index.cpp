/*
 * Follows header lines from a database list into the index and back: build_header_index turns
 * lines into entries, an entry splits into keywords and options, and a lookup gives the first and
 * last line of a record by its keywords. The table tests for entries and their parts need no
 * session. The others fill a Session, run a reload or a lookup, and read the outcome from the
 * session's fields; where tasks are involved, the mode is set first, since it picks the current
 * list.
 */
#include "app/db_operations.h"
#include "store/header_index.h"
#include "store/repeating_tasks.h"
#include "store/session.h"

#include <QtTest>

class TestHeaderIndex : public QObject {
    Q_OBJECT
  private slots:
    void entries_data();
    void entries();
    void reading_an_entry_data();
    void reading_an_entry();
    void seed_notes_reload();
    void shift_header_changes_only_the_entry();
    void lookup_data();
    void lookup();
};

void TestHeaderIndex::entries_data() {
    QTest::addColumn<QStringList>("db");
    QTest::addColumn<HeaderIndex>("heads");
    QTest::newRow("hash in keywords")
        << QStringList{"x", "~^~^~^~a#b", "body"} << HeaderIndex{{"a#b", 1}};
    QTest::newRow("blanks after and before the marker")
        << QStringList{"~^~^~^~   k1 k2  ", " \t~^~^~^~k3"} << HeaderIndex{{"k1 k2", 0}, {"k3", 1}};
    QTest::newRow("marker later in a line is body")
        << QStringList{"~^~^~^~a", "text ~^~^~^~b"} << HeaderIndex{{"a", 0}};
    QTest::newRow("task header keeps its options") << QStringList{"~^~^~^~k1 k2~-~-~-~20240101,,,0"}
                                                   << HeaderIndex{{"k1 k2~-~-~-~20240101,,,0", 0}};
    // After the marker come 998 letters, a blank and the word, 1003 characters in all. A cut at
    // 999 keeps the blank, and the second trim takes it off, which leaves 998.
    QTest::newRow("999 characters, trimmed again")
        << QStringList{"~^~^~^~" + QString(998, 'a') + " tail"}
        << HeaderIndex{{QString(998, 'a'), 0}};
    QTest::newRow("no header lines") << QStringList{"", "text"} << HeaderIndex{};
}

void TestHeaderIndex::entries() {
    QFETCH(QStringList, db);
    QFETCH(HeaderIndex, heads);
    QVERIFY(build_header_index(db) == heads);
}

void TestHeaderIndex::reading_an_entry_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("task");
    QTest::newRow("hash in keywords") << "a#b#12"
                                      << "a#b#12"
                                      << "" << false;
    QTest::newRow("task") << " k1 k2 ~-~-~-~1,2"
                          << "k1 k2"
                          << "1,2" << true;
    QTest::newRow("first task marker ends keywords") << "k~-~-~-~a~-~-~-~b"
                                                     << "k"
                                                     << "a~-~-~-~b" << true;
    // The options are empty here just as they are without a task marker; has_task_marker is what
    // tells the two apart.
    QTest::newRow("empty options") << "k~-~-~-~"
                                   << "k"
                                   << "" << true;
}

void TestHeaderIndex::reading_an_entry() {
    QFETCH(QString, header);
    const HeaderEntry entry{header, 7};
    const HeaderParts parts = entry.parts();
    QTEST(parts.keys.toString(), "keys");
    QTEST(entry.keys().toString(), "keys");
    QTEST(parts.options.toString(), "options");
    QTEST(parts.has_task_marker, "task");
}

void TestHeaderIndex::seed_notes_reload() {
    Session session;
    session.notes.replace_lines({"~^~^~^~keyword1 keyword2"});
    reload_notes(session, u"", u"", false);
    // The outer parentheses are needed: the preprocessor does not group by braces, so the comma in
    // the list would otherwise split the macro's arguments.
    QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~keyword1 keyword2", ""}));
    QVERIFY(session.header_index == (HeaderIndex{{"keyword1 keyword2", 0}}));
    QCOMPARE(session.result_rows.list(),
             QList<ResultRow>{make_result_row("keyword1 keyword2", {}, {}, 0)});
    reload_notes(session, u"key", u"key", false);
    QCOMPARE(session.notes.lines().size(), 2); // an empty last line is not doubled
    QCOMPARE(session.search_words, QStringList{"key"});
}

void TestHeaderIndex::shift_header_changes_only_the_entry() {
    // Done, weekly on Monday, due 2024-01-01: by 2024-01-10 it has moved on.
    const QString header = "~^~^~^~gym~-~-~-~20240101,1,,0,0,0,0,1,3,0,,,,,,";
    const QDate today(2024, 1, 10);
    Session session;
    session.mode = Mode::Tasks;
    session.tasks.replace_lines(
        {"  " + header, "body", "~^~^~^~other~-~-~-~20240101,,,0,0,0,0,1,3,0,,,,,,"});
    const QStringList before = session.tasks.lines();
    reload_tasks(session, u"", header, today, u"", false);
    const QString shifted = weekly_monthly_shift_one_task(header, today);
    // Guards the checks below: with an unchanged header they would hold even if nothing had been
    // shifted.
    QVERIFY(shifted != header);
    // mid(7) drops the seven characters of the header marker, which entries do not hold.
    QCOMPARE(session.header_index[0].header_text, shifted.mid(7));
    QCOMPARE(session.header_index[0].line, 0);
    QCOMPARE(session.header_index[1].header_text, session.tasks.lines()[2].mid(7));
    QCOMPARE(session.header_index[1].line, 2);
    // Only the three original lines are compared, as a reload may add an empty last line. They
    // must be as before: the shift shows in the index alone.
    QCOMPARE(session.tasks.lines().mid(0, 3), before);
}

// Both bounds are zero-based and inclusive: a record ends at the line before the next header, or
// at the last line of the list. -1 in both means not found. In the first row the header is at 1
// and the next one at 4, so the record runs from 1 to 3.
void TestHeaderIndex::lookup_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("db");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("beg");
    QTest::addColumn<int>("end");
    const QStringList notes{"lead", "~^~^~^~a b", "x", "", "~^~^~^~c", "y", ""};
    QTest::newRow("middle record") << Mode::Notes << notes << "a b" << 1 << 3;
    QTest::newRow("last record runs to the last line") << Mode::Notes << notes << "c" << 4 << 6;
    QTest::newRow("keys trimmed") << Mode::Notes << notes << "  c \t" << 4 << 6;
    QTest::newRow("case differs") << Mode::Notes << notes << "C" << -1 << -1;
    QTest::newRow("blanks before the marker")
        << Mode::Notes << QStringList{" \t~^~^~^~a ", "b", "~^~^~^~c"} << "a" << 0 << 1;
    // Stricter than the index, which trims blanks on both sides of the marker: such a header gets
    // an entry but is not found here.
    QTest::newRow("blanks after the marker: not found")
        << Mode::Notes << QStringList{"~^~^~^~ a", "b"} << "a" << -1 << -1;
    QTest::newRow("neighbours: the later one")
        << Mode::Notes << QStringList{"~^~^~^~a", "1", "~^~^~^~a", "2", "~^~^~^~b"} << "a" << 2
        << 3;
    QTest::newRow("apart: the first one")
        << Mode::Notes << QStringList{"~^~^~^~a", "1", "~^~^~^~b", "~^~^~^~a", "2"} << "a" << 0
        << 1;
    const QStringList tasks{"~^~^~^~t1~-~-~-~1,2", "b", "~^~^~^~plain", "~^~^~^~t2 ~-~-~-~x", ""};
    QTest::newRow("task cut at the marker") << Mode::Tasks << tasks << "t2" << 3 << 4;
    QTest::newRow("task without marker is never found")
        << Mode::Tasks << tasks << "plain" << -1 << -1;
    QTest::newRow("task record ends at a marker-less header")
        << Mode::Tasks << tasks << "t1" << 0 << 1;
}

void TestHeaderIndex::lookup() {
    QFETCH(Mode, mode);
    QFETCH(QStringList, db);
    QFETCH(QString, keys);
    Session session;
    session.mode = mode;
    session.current_database().replace_lines(db);
    if (mode == Mode::Tasks)
        session.notes.replace_lines({"~^~^~^~" + keys}); // the other mode's list is not read
    find_keys_db_beg_end_ind_by_keys(session, keys);
    QTEST(session.db_beg_ind, "beg");
    QTEST(session.db_end_ind, "end");
}

QTEST_GUILESS_MAIN(TestHeaderIndex)
#include "tst_header_index.moc"
