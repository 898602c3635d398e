/*
 * Runs three-way merges of record files and compares the result with what is expected: the merged
 * lines, the number of records taken from theirs, and the keywords of records kept twice. The
 * merge cases are table rows that one test function fetches by column name and passes to
 * merge_records as base, ours and theirs. The other tests set up their own input where exact
 * bytes, line breaks, empty lines between records or the number of deletions matter. The merge
 * result also feeds merge_summary and drops_many_records, which turn it into a text and a yes or
 * no.
 */
#include "store/record_merge.h"

#include <QtTest>

namespace {

// Builds a store in which each line, the last one too, ends in CR LF. The empty list is handled
// apart because joining it and adding the break would give a file of one empty line instead of an
// empty file.
LineStore store(const QStringList& lines) {
    return LineStore::from_bytes(
        lines.isEmpty() ? QByteArray() : (lines.join("\r\n") + "\r\n").toUtf8(), "windows-1251");
}

const QString A = QStringLiteral("~^~^~^~alpha");
const QString B = QStringLiteral("~^~^~^~beta");
const QString C = QStringLiteral("~^~^~^~gamma");
const QString D = QStringLiteral("~^~^~^~delta");
const QString X = QStringLiteral("~^~^~^~same keys");

// A header with options: keywords, the ~-~-~-~ mark, then comma-separated fields of which only the
// first, the due value, varies. Two tasks made with the same keywords can thus differ in their
// options alone.
QString task(const QString& keys, const QString& due) {
    return QStringLiteral("~^~^~^~%1~-~-~-~%2,,w,0,0,0,0,0,0,7,,,,,,").arg(keys, due);
}

} // namespace

class TestRecordMerge : public QObject {
    Q_OBJECT
  private slots:
    void merges_records_data();
    void merges_records();
    void untouched_and_taken_records_keep_their_bytes();
    void summary_names_the_records_kept_twice();
    void merged_file_keeps_the_saved_layout();
    void many_dropped_records_are_told_data();
    void many_dropped_records_are_told();
};

// The columns are the inputs of the merge, then its expected results. Values must be streamed in
// this order, and QFETCH finds them by these names.
void TestRecordMerge::merges_records_data() {
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<int>("from_theirs");
    QTest::addColumn<QStringList>("kept_twice");

    const QStringList base{A, "a1", B, "b1"};
    QTest::addRow("changed in theirs only")
        << false << base << base << QStringList{A, "a2", B, "b1"} << QStringList{A, "a2", B, "b1"}
        << 1 << QStringList{};
    QTest::addRow("changed in ours only") << false << base << QStringList{A, "a1", B, "b2"} << base
                                          << QStringList{A, "a1", B, "b2"} << 0 << QStringList{};
    QTest::addRow("same change on both sides")
        << false << base << QStringList{A, "a2", B, "b1"} << QStringList{A, "a2", B, "b1"}
        << QStringList{A, "a2", B, "b1"} << 0 << QStringList{};
    // Ours stays in its place. The copy from theirs goes to the end, after B, with a plus added to
    // its keywords so the two can be told apart. It is listed in kept_twice by its plain keywords
    // and is not counted in from_theirs.
    QTest::addRow("different changes on both sides: kept twice")
        << false << base << QStringList{A, "a2", B, "b1"} << QStringList{A, "a3", B, "b1"}
        << QStringList{A, "a2", B, "b1", A + "+", "a3"} << 0 << QStringList{"alpha"};
    QTest::addRow("each side changed another record")
        << false << base << QStringList{A, "a2", B, "b1"} << QStringList{A, "a1", B, "b2"}
        << QStringList{A, "a2", B, "b2"} << 1 << QStringList{};
    // D follows A in theirs, so it is put after A here too and not at the end, while C, added in
    // ours, keeps its place after B.
    QTest::addRow("each side added a record, theirs after its neighbour")
        << false << base << QStringList{A, "a1", B, "b1", C} << QStringList{A, "a1", D, B, "b1"}
        << QStringList{A, "a1", D, B, "b1", C} << 1 << QStringList{};
    QTest::addRow("add/add, same keywords, other lines")
        << false << base << QStringList{A, "a1", B, "b1", C, "c1"}
        << QStringList{A, "a1", B, "b1", C, "c2"}
        << QStringList{A, "a1", B, "b1", C, "c1", C + "+", "c2"} << 0 << QStringList{"gamma"};
    QTest::addRow("add/add, same lines: once")
        << false << base << QStringList{A, "a1", B, "b1", C, "c1"}
        << QStringList{A, "a1", B, "b1", C, "c1"} << QStringList{A, "a1", B, "b1", C, "c1"} << 0
        << QStringList{};
    // Taking over a deletion counts as one change from theirs, although no line of theirs is
    // added.
    QTest::addRow("deleted in theirs") << false << base << base << QStringList{B, "b1"}
                                       << QStringList{B, "b1"} << 1 << QStringList{};
    QTest::addRow("deleted in ours") << false << base << QStringList{B, "b1"} << base
                                     << QStringList{B, "b1"} << 0 << QStringList{};
    // A change wins over a deletion, so edited text is not lost. Here the record comes back from
    // theirs and counts as 1; in the next row it is already in ours and counts as 0.
    QTest::addRow("deleted in ours, changed in theirs: the change stays")
        << false << base << QStringList{B, "b1"} << QStringList{A, "a2", B, "b1"}
        << QStringList{A, "a2", B, "b1"} << 1 << QStringList{};
    QTest::addRow("changed in ours, deleted in theirs: the change stays")
        << false << base << QStringList{A, "a2", B, "b1"} << QStringList{B, "b1"}
        << QStringList{A, "a2", B, "b1"} << 0 << QStringList{};
    // Keywords need not be unique. The first X is compared with the first X and the second with
    // the second, so a change to each on different sides merges without a conflict.
    QTest::addRow("records with equal keywords match in order")
        << false << QStringList{X, "x1", X, "x2"} << QStringList{X, "x1", X, "x2 ours"}
        << QStringList{X, "x1 theirs", X, "x2"} << QStringList{X, "x1 theirs", X, "x2 ours"} << 1
        << QStringList{};
    // Records are matched by keywords, so a renamed one is a deletion of the old record plus an
    // addition of the new one, which makes 2.
    QTest::addRow("keywords changed in theirs")
        << false << base << base << QStringList{A + " new", "a1", B, "b1"}
        << QStringList{A + " new", "a1", B, "b1"} << 2 << QStringList{};
    // Lines above the first header are merged as a unit of their own: theirs changed them, ours
    // changed A, and both changes survive.
    QTest::addRow("lines before the first record")
        << false << QStringList{"loose", A} << QStringList{"loose", A, "a2"}
        << QStringList{"loose theirs", A} << QStringList{"loose theirs", A, "a2"} << 1
        << QStringList{};
    // With no base, A was added on both sides with different bodies and is kept twice. C comes
    // from theirs and lands after A, its neighbour there. Only C counts in from_theirs.
    QTest::addRow("empty base keeps every record of both")
        << false << QStringList{} << QStringList{A, "a1", B} << QStringList{A, "a2", C}
        << QStringList{A, "a1", C, B, A + "+", "a2"} << 1 << QStringList{"alpha"};
    // Ours already holds the body of theirs under the keywords with a plus, as an earlier merge
    // would leave it. Merging the same file again must not add another copy.
    QTest::addRow("theirs kept twice before is not kept again")
        << false << QStringList{} << QStringList{A, "a1", B, A + "+", "a2"} << QStringList{A, "a2"}
        << QStringList{A, "a1", B, A + "+", "a2"} << 0 << QStringList{};

    const QString old_task = task("rent", "20261201");
    const QString moved = task("rent", "20261208");
    // For tasks, the options in the header and the body are merged apart: the new due value comes
    // from ours and the body t2 from theirs, with no conflict.
    QTest::addRow("task options moved in ours, body changed in theirs")
        << true << QStringList{old_task, "t1"} << QStringList{moved, "t1"}
        << QStringList{old_task, "t2"} << QStringList{moved, "t2"} << 1 << QStringList{};
    QTest::addRow("task options moved on both sides, body changed in theirs")
        << true << QStringList{old_task, "t1"} << QStringList{moved, "t1"}
        << QStringList{moved, "t2"} << QStringList{moved, "t2"} << 1 << QStringList{};
    // The plus goes after the keywords and before the options mark, so the copy is still a task
    // with its own due value.
    QTest::addRow("task options and body changed on both sides")
        << true << QStringList{old_task, "t1"} << QStringList{moved, "t2"}
        << QStringList{task("rent", "20261215"), "t3"}
        << QStringList{moved, "t2", task("rent+", "20261215"), "t3"} << 0 << QStringList{"rent"};
}

void TestRecordMerge::merges_records() {
    QFETCH(bool, tasks);
    QFETCH(QStringList, base);
    QFETCH(QStringList, ours);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, merged);
    QFETCH(int, from_theirs);
    QFETCH(QStringList, kept_twice);
    const RecordMerge m =
        merge_records(store(base), store(ours), store(theirs), tasks, "windows-1251");
    QCOMPARE(m.lines.toStringList(), merged);
    QCOMPARE(m.from_theirs, from_theirs);
    QCOMPARE(m.kept_twice, kept_twice);
    // Ours against an unchanged file is ours, byte for byte.
    QCOMPARE(
        merge_records(store(base), store(ours), store(base), tasks, "windows-1251").lines.encoded(),
        store(ours).encoded());
}

// Ours keeps an LF file with a windows-1251 line; theirs, CR LF, changed
// another record. Each record keeps its side's bytes and breaks.
void TestRecordMerge::untouched_and_taken_records_keep_their_bytes() {
    // The high bytes are not valid UTF-8, so writing this record back as UTF-8 would change it and
    // fail the byte comparison below.
    const QByteArray legacy = "~^~^~^~\xEF\xF0\xE8\xE2\xE5\xF2\n\xE1\xEE\xE4\xE8\n";
    const QByteArray base = legacy + "~^~^~^~two\nold";
    const QByteArray theirs = legacy + "~^~^~^~two\r\nnew\r\n";
    // The record "two" differs from the base only by the break at its end, which the base lacks.
    // That does not count as a change in ours, so the version from theirs replaces it instead of
    // being kept twice.
    const QByteArray ours = legacy + "~^~^~^~two\nold\n~^~^~^~three\n";
    const RecordMerge m = merge_records(
        LineStore::from_bytes(base, "windows-1251"), LineStore::from_bytes(ours, "windows-1251"),
        LineStore::from_bytes(theirs, "windows-1251"), false, "windows-1251");
    QCOMPARE(m.lines.encoded(), legacy + "~^~^~^~two\r\nnew\r\n~^~^~^~three\n");
    // A record without a break at the end of its file gets one before the next.
    const RecordMerge joined = merge_records(
        LineStore::from_bytes(base, ""), LineStore::from_bytes(base + "\n~^~^~^~four", ""),
        LineStore::from_bytes(base + "\n~^~^~^~five", ""), false, "");
    // The base has four lines, so mid(4) leaves the added records. Without the inserted break, the
    // two headers would run together into one line. The parentheses around the list keep its
    // commas from splitting the macro's arguments.
    QCOMPARE(joined.lines.toStringList().mid(4), (QStringList{"~^~^~^~five", "~^~^~^~four"}));
}

void TestRecordMerge::summary_names_the_records_kept_twice() {
    RecordMerge m;
    m.from_theirs = 3;
    m.kept_twice = QStringList{"alpha", "beta"};
    const QString text = merge_summary(m);
    QVERIFY2(text.contains("3 records") && text.contains("2 kept twice") &&
                 text.contains("alpha, beta"),
             qPrintable(text));
    // Only the list is cleared and from_theirs stays 3, so the summary still has something to
    // report but must drop the part about records kept twice.
    m.kept_twice.clear();
    QVERIFY(!merge_summary(m).contains("twice"));
}

// The other side's last record, written without the empty line after it, is
// followed by a record of ours: that record keeps the empty line before it.
void TestRecordMerge::merged_file_keeps_the_saved_layout() {
    const QStringList base{A, "a1", "", B, "b1", ""};
    const QStringList ours{A, "a1", "", B, "b1", "", C, "c1", ""};
    const QStringList theirs{A, "a1", "", B, "b1", "", D};
    const RecordMerge m =
        merge_records(store(base), store(ours), store(theirs), false, "windows-1251");
    // D ended its file without an empty line. One is added after it because C now follows.
    QCOMPARE(m.lines.toStringList(), (QStringList{A, "a1", "", B, "b1", "", D, "", C, "c1", ""}));
    // Last in the merged file too: no line is added after it.
    const RecordMerge last = merge_records(store(base), store(base), store(theirs), false, "");
    QCOMPARE(last.lines.toStringList(), theirs);
}

// Three lines for each record, numbered from first so that all keywords differ. Lists with the
// same first are prefixes of one another, which lets the shorter one stand for a file with its
// last records deleted.
QStringList records(int first, int count) {
    QStringList lines;
    for (int i = first; i < first + count; ++i)
        lines << QStringLiteral("~^~^~^~record %1").arg(i) << "body"
              << "";
    return lines;
}

void TestRecordMerge::many_dropped_records_are_told_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("kept_by_theirs");
    QTest::addColumn<bool>("many");
    // Two limits apply. By share, exactly half (5 of 10) is still accepted and 6 of 10 is too
    // many. By number, 350 of 1000 is too many though it is well under half, while 300 is not.
    QTest::addRow("one of ten deleted") << 10 << 9 << false;
    QTest::addRow("half deleted") << 10 << 5 << false;
    QTest::addRow("more than half deleted") << 10 << 4 << true;
    QTest::addRow("the only record deleted") << 1 << 0 << true;
    QTest::addRow("a few hundred of many deleted") << 1000 << 650 << true;
    QTest::addRow("three hundred of many deleted") << 1000 << 700 << false;
}

// Records deleted on the other side are counted; many of them are too many
// to merge without a word, from either side.
void TestRecordMerge::many_dropped_records_are_told() {
    QFETCH(int, held);
    QFETCH(int, kept_by_theirs);
    QFETCH(bool, many);
    const QStringList all = records(0, held);
    const QStringList fewer = records(0, kept_by_theirs);
    // Ours equals the base, so each missing record is a plain deletion by theirs and the merged
    // lines are exactly the shorter list. With none kept, the merged file is empty.
    const RecordMerge m = merge_records(store(all), store(all), store(fewer), false, "");
    QCOMPARE(m.dropped_from_ours, held - kept_by_theirs);
    // Counts the records ours had before the merge, not those left after it.
    QCOMPARE(m.records_ours, held);
    QCOMPARE(drops_many_records(m), many);
    QCOMPARE(m.lines.toStringList(), fewer);
    // The same deletions made here drop records of theirs.
    const RecordMerge mirrored = merge_records(store(all), store(fewer), store(all), false, "");
    QCOMPARE(mirrored.dropped_from_theirs, held - kept_by_theirs);
    QCOMPARE(drops_many_records(mirrored), many);
}

// Starts the tests without a GUI application. The moc output is included below because a class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestRecordMerge)
#include "tst_record_merge.moc"
