/*
 * Checks how a task's status follows from its dates and how it reaches the stored options and the
 * colours. status_rule compares today with the yellow and red dates and the done mark;
 * task_options_from_panel turns panel values into options, whose text is split again to check
 * single fields. A status read from text leads to a colour, or to none where the background is
 * used. The tests share one fixed today.
 */
#include "record/status.h"

#include "record/comma_text.h"
#include "record/task_options.h"
#include "record/task_panel_rules.h"

#include <QTest>

namespace {
// The today passed to the calls under test, so the results do not depend on the clock.
const QDate T(2024, 6, 10);
}

class TestStatus : public QObject {
    Q_OBJECT
  private slots:
    void rule_data();
    void rule();
    void panel_data();
    void panel();
    void colours_data();
    void colours();
    void options_text();
    void options_text_quotes_odd_edits();
};

// Dates as offsets from today: negative is past.
void TestStatus::rule_data() {
    QTest::addColumn<int>("yellow");
    QTest::addColumn<int>("red");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("flags"); // yellow flag, red flag, status
    // Done gives status 3 whatever the dates say; the two flags still report the dates, as the
    // next row shows with both set.
    QTest::addRow("done, nothing due") << 5 << 9 << true << "003";
    QTest::addRow("done, overdue") << -5 << -1 << true << "113";
    QTest::addRow("red and yellow reached") << -2 << 0 << false << "112";
    // The flags are independent: red is reached and sets the status to 2 although yellow is still
    // a day away.
    QTest::addRow("red reached, yellow not") << 1 << -1 << false << "012";
    // A date equal to today counts as reached; a day later, as in the next row, it does not.
    QTest::addRow("yellow today") << 0 << 3 << false << "101";
    QTest::addRow("yellow tomorrow") << 1 << 3 << false << "000";
    QTest::addRow("red today") << -1 << 0 << false << "112";
    QTest::addRow("nothing reached") << 4 << 2 << false << "000";
}

void TestStatus::rule() {
    QFETCH(int, yellow);
    QFETCH(int, red);
    QFETCH(bool, done);
    QFETCH(QString, flags);
    const StatusFlags f = status_rule(T, T.addDays(yellow), T.addDays(red), done);
    // Joins the three results into one text, so 112 means yellow reached, red reached and status
    // 2.
    QCOMPARE(QString::number(f.yellow) + QString::number(f.red) + status_text(f.status), flags);
}

void TestStatus::panel_data() {
    QTest::addColumn<int>("completed");
    QTest::addColumn<QString>("yellow_days");
    QTest::addColumn<QString>("red_days");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("days_left");
    QTest::addRow("due today, red 0") << 0 << "0"
                                      << "0" << false << "2"
                                      << "0";
    // The days left stop at 0 for a past date instead of becoming -30.
    QTest::addRow("past, not done") << -30 << "0"
                                    << "0" << false << "2"
                                    << "0";
    QTest::addRow("past, done") << -30 << "0"
                                << "0" << true << "3"
                                << "0";
    // Red starts at 4 - 5, which is yesterday, and yellow at 4 - 3, which is tomorrow. The task is
    // red with 4 days still left.
    QTest::addRow("yellow 3, red 5, due in 4") << 4 << "3"
                                               << "5" << false << "2"
                                               << "4";
    QTest::addRow("yellow date is today") << 4 << "4"
                                          << "1" << false << "1"
                                          << "4";
    QTest::addRow("day before yellow") << 5 << "4"
                                       << "1" << false << "0"
                                       << "5";
    // Empty edits count as 0 days here, so both colours start on the completion date.
    QTest::addRow("far future, not capped") << 5000 << ""
                                            << "" << false << "0"
                                            << "5000";
}

// The panel keeps the pickers at completion minus the counts; the edits'
// texts travel unchanged, an empty one included.
void TestStatus::panel() {
    QFETCH(int, completed);
    QFETCH(QString, yellow_days);
    QFETCH(QString, red_days);
    QFETCH(bool, done);
    QFETCH(QString, status);
    QFETCH(QString, days_left);
    TaskPanelValues p;
    p.completed = T.addDays(completed);
    // An empty text converts to 0, which leaves the picker on the completion date.
    p.yellow = p.completed.addDays(-yellow_days.toInt());
    p.red = p.completed.addDays(-red_days.toInt());
    p.yellow_days_text = yellow_days;
    p.red_days_text = red_days;
    p.done = done;
    // Goes through the formatted text and back, so the checks see the fields as a reader of the
    // stored line would.
    const QStringList opt = comma_split(task_options_from_panel(p, T).format());
    QCOMPARE(opt.size(), 16);
    QCOMPARE(opt[8], status);
    QCOMPARE(opt[9], days_left);
    QCOMPARE(opt[0], p.completed.toString(u"yyyyMMdd"));
    QCOMPARE(opt[3], yellow_days);
    QCOMPARE(opt[4], red_days);
    QCOMPARE(opt[7], done ? QStringLiteral("1") : QStringLiteral("0"));
    // The expected flags are worked out from the pickers, with today included on both sides.
    QCOMPARE(opt[5], T >= p.yellow ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(opt[6], T >= p.red ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestStatus::colours_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<quint32>("bgr");
    QTest::addRow("white is the background") << "0" << false << 0u;
    // Blue is in the high byte and red in the low one: C0 blue with FD green and FD red is a pale
    // yellow.
    QTest::addRow("yellow") << "1" << true << 0xC0FDFDu;
    QTest::addRow("red") << "2" << true << 0xC0C0FEu;
    QTest::addRow("green") << "3" << true << 0xCDFFCDu;
    // Text that is not a known status gives no colour, the same result as for 0.
    QTest::addRow("unknown") << "4" << false << 0u;
    // Blanks are not trimmed, so a padded 1 is not read as yellow.
    QTest::addRow("padded") << " 1" << false << 0u;
    QTest::addRow("empty") << "" << false << 0u;
}

void TestStatus::colours() {
    QFETCH(QString, status);
    QFETCH(bool, fixed);
    QFETCH(quint32, bgr);
    const std::optional<quint32> colour = status_colour_bgr(status_from_text(status));
    // Whether there is a colour is checked before the value, which may only be read when it
    // exists.
    QCOMPARE(colour.has_value(), fixed);
    if (fixed)
        QCOMPARE(*colour, bgr);
}

void TestStatus::options_text() {
    TaskPanelValues p;
    p.completed = QDate(2024, 6, 13); // a Thursday
    p.yellow = p.completed.addDays(-2);
    p.red = p.completed;
    p.yellow_days_text = QStringLiteral("2");
    // A null text must come out as an empty field 4, not as 0.
    p.red_days_text = QString();
    TaskOptions opt = task_options_from_panel(p, T);
    // The second argument says whether the repetition is on. Thursday gives 4 in field 1, and the
    // monthly field stays empty.
    opt.weekly_day = weekly_day_of(p.completed, true);
    opt.monthly_day = monthly_day_of(p.completed, false);
    QCOMPARE(opt.format(), QStringLiteral("20240613,4,,2,,0,0,0,0,3,,,,,,"));
    // Switching the choice must also clear the earlier weekly 4; day 13 then goes into field 2.
    opt.weekly_day = weekly_day_of(p.completed, false);
    opt.monthly_day = monthly_day_of(p.completed, true);
    QCOMPARE(opt.format(), QStringLiteral("20240613,,13,2,,0,0,0,0,3,,,,,,"));
}

void TestStatus::options_text_quotes_odd_edits() {
    TaskPanelValues p;
    p.completed = p.yellow = p.red = T;
    // Unquoted, the comma here and the blank in the next edit would each add a field, making
    // eighteen instead of sixteen.
    p.yellow_days_text = QStringLiteral("1,2");
    p.red_days_text = QStringLiteral("3 4");
    const QStringList fields = comma_split(task_options_from_panel(p, T).format());
    QCOMPARE(fields.size(), 16);
    QCOMPARE(fields[3], QStringLiteral("1,2"));
    QCOMPARE(fields[4], QStringLiteral("3 4"));
}

QTEST_APPLESS_MAIN(TestStatus)
#include "tst_status.moc"
