/*
 * Checks what is shown for a task's remaining or overdue days, worked out from its comma-separated
 * options. The bar text comes from the stored status and days-left fields and is absent unless
 * there are exactly sixteen fields. Lateness comes from the completion date and a given today, and
 * its number then feeds both the column text and the words.
 */
#include "record/days_left.h"

#include "store/db_format.h"

#include <QTest>

class TestDaysLeft : public QObject {
    Q_OBJECT
  private slots:
    void bar_data();
    void bar();
    void seed_task_shows_seven();
    void overdue_data();
    void overdue();
};

void TestDaysLeft::bar_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("has_text");
    QTest::addColumn<QString>("text");
    // Field 8 is 3, so the word is expected in place of the 5 in field 9.
    QTest::addRow("completed wins over days")
        << "20240101,,,0,0,1,1,1,3,5,,,,,," << true << "completed";
    QTest::addRow("red with 0 left") << "20240101,,,0,0,1,1,0,2,0,,,,,," << true << "0";
    QTest::addRow("stored text, not recomputed")
        << "20990101,,,0,0,0,0,0,0,0042,,,,,," << true << "0042";
    // An empty field still yields a value, an empty text, which differs from having no value.
    QTest::addRow("empty days field") << "20240101,,,0,0,0,0,0,1,,,,,,," << true << "";
    QTest::addRow("not a number") << "20240101,,,0,0,0,0,0,0,soon,,,,,," << true << "soon";
    // The status is compared as text: 03 is not 3, and the done flag in field 7 does not decide
    // either.
    QTest::addRow("status 3 only exactly") << "20240101,,,0,0,0,0,1,03,9,,,,,," << true << "9";
    QTest::addRow("0 fields") << "" << false << "";
    QTest::addRow("15 fields") << "20240101,,,0,0,0,0,0,3,7,,,,," << false << "";
    QTest::addRow("17 fields") << "20240101,,,0,0,0,0,0,3,7,,,,,,," << false << "";
    QTest::addRow("500 fields") << QString(499, u',') << false << "";
    // The blank separates 7 from 1, which makes seventeen fields.
    QTest::addRow("blank splits a field") << "20240101,,,0,0,0,0,0,0,7 1,,,,,," << false << "";
}

void TestDaysLeft::bar() {
    QFETCH(QString, options);
    QFETCH(bool, has_text);
    QFETCH(QString, text);
    const std::optional<QString> bar = days_left_bar_from_task_opt(options);
    QCOMPARE(bar.has_value(), has_text);
    if (has_text)
        QCOMPARE(*bar, text);
}

void TestDaysLeft::seed_task_shows_seven() {
    const QString header = seed_task_header(QDate(2024, 5, 1), 7);
    const qsizetype at = header.indexOf(task_marker);
    // A missing marker gives -1 and fails here, before the offset is used.
    QVERIFY(at > 0);
    QCOMPARE(days_left_bar_from_task_opt(QStringView(header).mid(at + task_marker.size())),
             std::optional<QString>(QStringLiteral("7")));
}

void TestDaysLeft::overdue_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("late"); // -1: not shown as late
    QTest::addRow("three days late, stored 0") << "20240302,,,0,0,1,1,0,2,0,,,,,," << 3;
    QTest::addRow("one day late") << "20240304,,,0,0,1,1,0,2,0,,,,,," << 1;
    // 31 days to 31 January, 29 more to 29 February and 5 to 5 March make 65.
    QTest::addRow("across a year") << "20231231,,,0,0,1,1,0,2,0,,,,,," << 65;
    QTest::addRow("leap day counted") << "20240228,,,0,0,1,1,0,2,0,,,,,," << 6;
    QTest::addRow("due today") << "20240305,,,0,0,1,1,0,2,0,,,,,," << -1;
    QTest::addRow("due later") << "20240310,,,0,0,0,0,0,0,5,,,,,," << -1;
    QTest::addRow("completed and past") << "20240101,,,0,0,1,1,1,3,0,,,,,," << -1;
    QTest::addRow("stale stored days, past date") << "20240303,,,0,0,0,0,0,0,4,,,,,," << 2;
    QTest::addRow("no calendar date") << "20240231,,,0,0,1,1,0,2,0,,,,,," << -1;
    QTest::addRow("not eight digits") << "2024031,,,0,0,1,1,0,2,0,,,,,," << -1;
    // The sign brings the text to eight characters, so a length check alone would let it through.
    QTest::addRow("signed date") << "-2024030,,,0,0,1,1,0,2,0,,,,,," << -1;
    QTest::addRow("15 fields") << "20240101,,,0,0,0,0,0,2,0,,,,," << -1;
}

// How late a task is comes from its completion date; the stored days-left
// field, 0 for every late task, says nothing about it.
void TestDaysLeft::overdue() {
    QFETCH(QString, options);
    QFETCH(int, late);
    const std::optional<int> days = days_overdue(options, QDate(2024, 3, 5));
    QCOMPARE(days.value_or(-1), late);
    if (days) {
        // The column uses the minus sign U+2212, not the ASCII hyphen, so one day late reads as
        // that sign followed by 1.
        QCOMPARE(overdue_column_text(*days), QChar(0x2212) + QString::number(late));
        QCOMPARE(overdue_words(*days), late == 1 ? QStringLiteral("1 day overdue")
                                                 : QString("%1 days overdue").arg(late));
    }
}

QTEST_APPLESS_MAIN(TestDaysLeft)
#include "tst_days_left.moc"
