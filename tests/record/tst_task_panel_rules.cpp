/*
 * Checks the date rules of a task panel as plain functions, without a window or an application
 * object. Qt Test fills each table-driven check from the slot of the same name ending in _data,
 * and that check then runs once per row. A fixed 10 March 2024 stands for today or for the
 * completion date, so the results do not depend on the day the tests run.
 */
#include "record/task_panel_rules.h"

#include <QTest>

class TestTaskPanelRules : public QObject {
    Q_OBJECT
  private slots:
    void completion_date_correction();
    void yellow_red_by_completed_data();
    void yellow_red_by_completed();
    void picked_date_data();
    void picked_date();
    void days_edit_data();
    void days_edit();
};

// A date before today is raised to today; today itself and later dates come back unchanged.
void TestTaskPanelRules::completion_date_correction() {
    const QDate today(2024, 3, 10);
    QCOMPARE(corrected_completion_date(QDate(2024, 3, 9), today), today);
    QCOMPARE(corrected_completion_date(today, today), today);
    QCOMPARE(corrected_completion_date(QDate(2025, 1, 1), today), QDate(2025, 1, 1));
}

void TestTaskPanelRules::yellow_red_by_completed_data() {
    QTest::addColumn<QString>("yellow_text");
    QTest::addColumn<QString>("red_text");
    QTest::addColumn<QDate>("yellow");
    QTest::addColumn<QDate>("red");
    const QDate c(2024, 3, 10);
    QTest::addRow("counts") << "5"
                            << "2" << c.addDays(-5) << c.addDays(-2);
    QTest::addRow("zeros") << "0"
                           << "0" << c << c;
    QTest::addRow("no upper bound") << "1200"
                                    << "1001" << c.addDays(-1200) << c.addDays(-1001);
    // Text that is not wholly a number counts as 0 days: 3a does not become 3, and the warning
    // falls on the completion date itself.
    QTest::addRow("empty and letters count 0") << ""
                                               << "3a" << c << c;
    // Leading zeros are accepted, 007 being 7 days, but a leading blank makes the whole text count
    // as 0.
    QTest::addRow("leading zeros") << "007"
                                   << " 1" << c.addDays(-7) << c;
}

void TestTaskPanelRules::yellow_red_by_completed() {
    QFETCH(QString, yellow_text);
    QFETCH(QString, red_text);
    QFETCH(QDate, yellow);
    QFETCH(QDate, red);
    const YellowRedDates d =
        warning_dates_for_completion(QDate(2024, 3, 10), yellow_text, red_text);
    QCOMPARE(d.yellow, yellow);
    QCOMPARE(d.red, red);
}

void TestTaskPanelRules::picked_date_data() {
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("days_text");
    const QDate c(2024, 3, 10);
    QTest::addRow("before completion") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << "5";
    QTest::addRow("on completion") << c << c << "0";
    QTest::addRow("after completion pulled back") << QDate(2024, 3, 11) << c << "0";
    // 31 days of January, 29 of February in a leap year and 10 of March make 70.
    QTest::addRow("across a year") << QDate(2023, 12, 31) << QDate(2023, 12, 31) << "70";
    QTest::addRow("1200 days before") << c.addDays(-1200) << c.addDays(-1200) << "1200";
}

void TestTaskPanelRules::picked_date() {
    QFETCH(QDate, picked);
    QFETCH(QDate, date);
    QFETCH(QString, days_text);
    const PickedDaysPrior p = days_prior_by_picked_date(picked, QDate(2024, 3, 10));
    QCOMPARE(p.date, date);
    QCOMPARE(p.days_text, days_text);
}

void TestTaskPanelRules::days_edit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: the edit is emptied, no date
    const QDate c(2024, 3, 10);
    QTest::addRow("digits") << "5" << QDate(2024, 3, 5);
    QTest::addRow("zero") << "0" << c;
    // Unlike the warning counts above, text with a non-digit gives no date here instead of
    // counting as 0.
    QTest::addRow("letter") << "5x" << QDate();
    QTest::addRow("empty") << "" << QDate();
    QTest::addRow("minus sign") << "-3" << QDate();
    QTest::addRow("blank") << "3 " << QDate();
}

void TestTaskPanelRules::days_edit() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> got = picker_date_by_days_edit(text, QDate(2024, 3, 10));
    // Presence is compared first; QCOMPARE leaves the slot on a mismatch.
    QCOMPARE(got.has_value(), date.isValid());
    if (got)
        QCOMPARE(*got, date);
}

QTEST_APPLESS_MAIN(TestTaskPanelRules)
#include "tst_task_panel_rules.moc"
