/*
 * Remembers a record from one list of lines and looks for it in another, checking whether it is
 * reported as unchanged, changed or gone, and at which line. The record is taken by its line and,
 * if wanted, counted among records with equal keywords; the search then weighs keywords, body and
 * that count. After a successful search, the follow step updates line and counts but leaves the
 * remembered body alone. The last test covers headers too long for the shortened keywords.
 */
#include "store/header_index.h"
#include "store/record_on_show.h"

#include <QTest>

// Finding the record on show again in a list another program changed.

namespace {

const QStringList two_dups{"~^~^~^~dup",   "d first", "", "~^~^~^~dup", "d second", "",
                           "~^~^~^~gamma", "g1",      ""};

// The record at `line` of `opened`, counted among equal keywords as the
// window counts it once the record is being edited.
RecordOnShow opened_at(const QStringList& opened, int line, bool counted) {
    // The store ends with this function while the result is read later, so the result must not
    // refer to the store's lines.
    const LineStore db(opened);
    RecordOnShow on_show = record_on_show_at(db, line);
    if (counted)
        place_among_equal_keys(on_show, build_header_index(db));
    return on_show;
}

} // namespace

class TestRecordOnShow : public QObject {
    Q_OBJECT
  private slots:
    void found_by_what_it_is_data();
    void found_by_what_it_is();
    void follow_moves_the_hint();
    void full_keys_are_never_cut();
};

void TestRecordOnShow::found_by_what_it_is_data() {
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<RecordFound>("found");
    QTest::addColumn<int>("begin");

    const QStringList three{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "", "~^~^~^~gamma"};
    QTest::addRow("where it was") << three << 3 << false << three << RecordFound::Unchanged << 3;
    QTest::addRow("moved down") << three << 3 << false << (QStringList{"~^~^~^~new", ""} + three)
                                << RecordFound::Unchanged << 5;
    // Empty or blank lines after the body are not compared: two of them here against one when
    // opened still count as unchanged.
    QTest::addRow("moved up, its separator lines differ")
        << three << 3 << false
        << QStringList{"~^~^~^~beta", "b1", "", "", "~^~^~^~alpha", "a1", " "}
        << RecordFound::Unchanged << 0;
    QTest::addRow("changed") << three << 3 << false
                             << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b2", "",
                                            "~^~^~^~gamma"}
                             << RecordFound::Changed << 3;
    QTest::addRow("gone") << three << 3 << false
                          << QStringList{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma"}
                          << RecordFound::Gone << -1;
    QTest::addRow("second of equal keywords, another inserted above")
        << two_dups << 3 << true << (QStringList{"~^~^~^~x", "x", ""} + two_dups)
        << RecordFound::Unchanged << 6;
    QTest::addRow("second of equal keywords, one more of them above")
        << two_dups << 3 << true << (QStringList{"~^~^~^~dup", "d new", ""} + two_dups)
        << RecordFound::Unchanged << 6;
    QTest::addRow("second of equal keywords changed, the first not taken for it")
        << two_dups << 3 << true
        << QStringList{"~^~^~^~x", "", "~^~^~^~dup", "d first", "", "~^~^~^~dup", "d 2", ""}
        << RecordFound::Changed << 5;
    QTest::addRow("second of two equal records changed")
        << QStringList{"~^~^~^~dup", "same", "", "~^~^~^~dup", "same"} << 3 << true
        << QStringList{"~^~^~^~dup", "same", "", "~^~^~^~dup", "other"} << RecordFound::Changed
        << 3;
    // One "dup" is left where there were two, and its body is not the opened one, so it is not
    // reported as a change of the second.
    QTest::addRow("second of equal keywords gone, the first changed")
        << two_dups << 3 << true << QStringList{"~^~^~^~dup", "d 1", "", "~^~^~^~gamma", "g1"}
        << RecordFound::Gone << -1;
    // A single record with these keywords would be reported as changed; with two and no count
    // there is no telling which, so neither is chosen.
    QTest::addRow("uncounted, two with its keywords now, neither as opened")
        << three << 3 << false << QStringList{"~^~^~^~beta", "b2", "", "~^~^~^~beta", "b3", ""}
        << RecordFound::Gone << -1;
}

void TestRecordOnShow::found_by_what_it_is() {
    QFETCH(QStringList, opened);
    QFETCH(int, line);
    QFETCH(bool, counted);
    QFETCH(QStringList, now);
    QFETCH(RecordFound, found);
    QFETCH(int, begin);
    const RecordOnShow on_show = opened_at(opened, line, counted);
    QVERIFY(!on_show.isEmpty());
    const RecordPlace place = find_record_on_show(LineStore(now), on_show);
    QCOMPARE(place.found, found);
    QCOMPARE(place.begin, begin);
    // A record that is gone has begin -1, which cannot index the list.
    if (found != RecordFound::Gone)
        QVERIFY(now[place.begin].startsWith("~^~^~^~" + on_show.keys));
}

// After a merge the record is looked for where it went, and counted anew
// among its equal keywords; what it was when opened stays.
void TestRecordOnShow::follow_moves_the_hint() {
    RecordOnShow on_show = opened_at(two_dups, 3, true);
    // The count starts at zero, so 1 is the second of the two. After one more is put above, it
    // becomes 2 of 3, and the line goes from 3 to 6.
    QCOMPARE(on_show.occurrence, 1);
    QCOMPARE(on_show.with_same_keys, 2);
    const QStringList now = QStringList{"~^~^~^~dup", "d new", ""} + two_dups;
    follow_record_on_show(on_show, LineStore(now));
    QCOMPARE(on_show.line, 6);
    QCOMPARE(on_show.occurrence, 2);
    QCOMPARE(on_show.with_same_keys, 3);
    QCOMPARE(on_show.body, QStringList{"d second"});
    follow_record_on_show(on_show, LineStore(QStringList{"~^~^~^~gamma"}));
    QCOMPARE(on_show.line, 6); // gone: nothing to follow
}

void TestRecordOnShow::full_keys_are_never_cut() {
    // The shortened keywords stop at max_header_text, while full_keys must return all 1100
    // characters without the spaces around them. The options come after those characters, so they
    // can be read only if the header is stored whole.
    const QString keys = QString(1100, QChar('k'));
    const RecordOnShow on_show =
        record_on_show_at(LineStore({" ~^~^~^~" + keys + " ~-~-~-~2024,1", "body"}), 0);
    QCOMPARE(on_show.keys.size(), max_header_text);
    QCOMPARE(on_show.full_keys(), keys);
    QCOMPARE(full_options_of_header(on_show.header), QStringLiteral("2024,1"));
}

QTEST_MAIN(TestRecordOnShow)
#include "tst_record_on_show.moc"
