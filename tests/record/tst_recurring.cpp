/*
 * Checks how repeating tasks are moved to their next date, first on single header lines with
 * weekly_monthly_shift_one_task, then over a whole Session with shift_repeating_tasks. A task
 * marked done whose date is past moves to its next weekly or monthly day and loses its done mark.
 * Moved or not, a task with sixteen fields then gets a fresh status and days-left count, while its
 * other text is carried along. Today is passed in, so the results do not depend on the clock, and
 * the session pass also records it.
 */
#include "store/repeating_tasks.h"

#include "store/db_format.h"
#include "store/session.h"

#include <QTest>

namespace {

// Builds a task header line: header marker, some keywords, the seven-character task marker, then
// the options.
QString header(QStringView options) {
    return QStringLiteral("~^~^~^~buy milk~-~-~-~") + options.toString();
}

} // namespace

class TestRecurring : public QObject {
    Q_OBJECT
  private slots:
    void shift_one_data();
    void shift_one();
    void moved_task_colours_data();
    void moved_task_colours();
    void bad_input_data();
    void bad_input();
    void long_header_keeps_its_text();
    void pass_over_database();
    void pass_sets_today_without_tasks();
};

// Options in and out; fields 5 and 6 are "1" so that a refresh of them shows.
void TestRecurring::shift_one_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");
    // A Thursday, which is weekday 4 when Monday is 1 and Sunday is 7.
    const QDate thu(2020, 3, 5);
    // The next Monday is 9 March, 4 days ahead. Done goes from 1 to 0 and the status from 3 to 0,
    // while fields 5 and 6 come back as they were stored.
    QTest::addRow("Thu, weekly Monday") << thu << "20200301,1,,0,0,1,1,1,3,0,,,,,,"
                                        << "20200309,1,,0,0,1,1,0,0,4,,,,,,";
    // Today itself counts as the next weekday, so 0 days are left, and with 0 red days the task is
    // red at once.
    QTest::addRow("Thu, weekly Thursday is today") << thu << "20200227,4,,0,0,1,1,1,3,0,,,,,,"
                                                   << "20200305,4,,0,0,1,1,0,2,0,,,,,,";
    QTest::addRow("Thu, weekly Sunday") << thu << "20200301,7,,0,0,1,1,1,3,0,,,,,,"
                                        << "20200308,7,,0,0,1,1,0,0,3,,,,,,";
    // February 2020 has no day 31, so its last day, the 29th, is taken: 19 days from the 10th.
    QTest::addRow("10 Feb, monthly 31 clamps")
        << QDate(2020, 2, 10) << "20200131,,31,0,0,1,1,1,3,0,,,,,,"
        << "20200229,,31,0,0,1,1,0,0,19,,,,,,";
    // The 5th of February has gone by, so March is used: 19 days to the 29th plus 5 makes 24.
    QTest::addRow("10 Feb, monthly 5") << QDate(2020, 2, 10) << "20200205,,5,0,0,1,1,1,3,0,,,,,,"
                                       << "20200305,,5,0,0,1,1,0,0,24,,,,,,";
    // January's 30th has passed, and the clamp is applied to the following month, not to the
    // current one.
    QTest::addRow("31 Jan, monthly 30 clamps next month")
        << QDate(2020, 1, 31) << "20200130,,30,0,0,1,1,1,3,0,,,,,,"
        << "20200229,,30,0,0,1,1,0,0,29,,,,,,";
    QTest::addRow("20 Dec, monthly 15 crosses the year")
        << QDate(2020, 12, 20) << "20201215,,15,0,0,1,1,1,3,0,,,,,,"
        << "20210115,,15,0,0,1,1,0,0,26,,,,,,";
    QTest::addRow("10 Mar, monthly 10 is today")
        << QDate(2020, 3, 10) << "20200210,,10,0,0,1,1,1,3,0,,,,,,"
        << "20200310,,10,0,0,1,1,0,2,0,,,,,,";
    // With both repetitions set, weekday 1 would give 9 March, but day 20 of the month is used.
    QTest::addRow("monthly wins over weekly") << thu << "20200301,1,20,0,0,1,1,1,3,0,,,,,,"
                                              << "20200320,1,20,0,0,1,1,0,0,15,,,,,,";
    // A date equal to today is not past, so the task stays where it is and only the stored 7 is
    // refreshed to 0.
    QTest::addRow("done on its date today: not moved") << thu << "20200305,4,,0,0,0,0,1,3,7,,,,,,"
                                                       << "20200305,4,,0,0,0,0,1,3,0,,,,,,";
    QTest::addRow("done early: stays green") << thu << "20200310,2,,0,0,0,0,1,3,9,,,,,,"
                                             << "20200310,2,,0,0,0,0,1,3,5,,,,,,";
    QTest::addRow("done, no repetition: not moved") << thu << "20200101,,,0,0,0,0,1,3,9,,,,,,"
                                                    << "20200101,,,0,0,0,0,1,3,0,,,,,,";
    QTest::addRow("repetition not digits: not moved") << thu << "20200101,x,-3,0,0,0,0,1,3,9,,,,,,"
                                                      << "20200101,x,-3,0,0,0,0,1,3,0,,,,,,";
    // Moving needs the done mark; an open task stays on its old date, and its days left stop at 0
    // instead of going negative.
    QTest::addRow("not done, long past: red, not moved") << thu << "20190101,1,,0,0,0,0,0,0,9,,,,,,"
                                                         << "20190101,1,,0,0,0,0,0,2,0,,,,,,";
    // The text 01 does not count as done, so the task is neither moved nor green, and the field
    // keeps its text.
    QTest::addRow("done flag must be exactly 1") << thu << "20200301,1,,0,0,0,0,01,0,9,,,,,,"
                                                 << "20200301,1,,0,0,0,0,01,2,0,,,,,,";
    QTest::addRow("yellow 1500 is rewritten 0") << thu << "20200320,,,1500,3,0,0,0,0,9,,,,,,"
                                                << "20200320,,,0,3,0,0,0,0,15,,,,,,";
    // The limit is 1000 inclusive. Yellow starts 1000 days before 20 March and is long reached,
    // hence status 1; red falls back to 0 days and is not reached.
    QTest::addRow("red 1001 is rewritten 0, 1000 kept")
        << thu << "20200320,,,1000,1001,0,0,0,0,9,,,,,,"
        << "20200320,,,1000,0,0,0,0,1,15,,,,,,";
    // Red starts on 5 March, which is today, and yellow on 8 March. Red applies although yellow
    // has not been reached.
    QTest::addRow("red date before yellow date") << thu << "20200310,,,2,5,0,0,0,0,9,,,,,,"
                                                 << "20200310,,,2,5,0,0,0,2,5,,,,,,";
    QTest::addRow("reserved fields carried") << thu << "20200310,,,0,0,0,0,0,0,9,a,,\"b c\",,,z"
                                             << "20200310,,,0,0,0,0,0,0,5,a,,\"b c\",,,z";
    QTest::addRow("blanks re-joined as commas") << thu << "20200310  ,,, 0,0,0,0,0,0,9,,,,,,"
                                                << "20200310,,,0,0,0,0,0,0,5,,,,,,";
}

void TestRecurring::shift_one() {
    QFETCH(QDate, today);
    QFETCH(QString, options);
    QFETCH(QString, expected);
    // Whole lines are compared, so the text in front of the options must come back unchanged too.
    QCOMPARE(weekly_monthly_shift_one_task(header(options), today), header(expected));
}

// Moved on Thursday to next Monday with yellow 2, red 0, then re-read daily.
void TestRecurring::moved_task_colours_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("status");
    // The task is due on the 9th, so yellow 2 starts on the 7th and red 0 on the 9th itself.
    QTest::addRow("Fri") << 6 << "0";
    QTest::addRow("Sat") << 7 << "1";
    QTest::addRow("Sun") << 8 << "1";
    QTest::addRow("Mon") << 9 << "2";
    // The move cleared the done mark, so the task is no longer eligible for another move after its
    // date passes.
    QTest::addRow("Tue, overdue, not moved again") << 10 << "2";
}

void TestRecurring::moved_task_colours() {
    QFETCH(int, day);
    QFETCH(QString, status);
    const QString moved =
        weekly_monthly_shift_one_task(header(u"20200302,1,,2,0,0,0,1,3,0,,,,,,"), {2020, 3, 5});
    QCOMPARE(moved, header(u"20200309,1,,2,0,0,0,0,0,4,,,,,,"));
    const QString later = weekly_monthly_shift_one_task(moved, QDate(2020, 3, day));
    // Skips the seven characters of the task marker. A plain split is enough because none of these
    // fields is quoted.
    const QStringList fields = later.mid(later.indexOf(task_marker) + 7).split(u',');
    QCOMPARE(fields[0], QStringLiteral("20200309"));
    QCOMPARE(fields[8], status);
}

void TestRecurring::bad_input_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    const QString h = QStringLiteral("~^~^~^~k~-~-~-~");
    QTest::addRow("no task marker") << "~^~^~^~just a note"
                                    << "~^~^~^~just a note";
    QTest::addRow("0 fields") << h << h;
    // With a wrong field count nothing is evaluated: the done mark, status 3 and days left 7 stay
    // as stored.
    QTest::addRow("15 fields only re-joined")
        << h + "20200101,1,,0,0,0,0,1,3,7,,,,," << h + "20200101,1,,0,0,0,0,1,3,7,,,,,";
    QTest::addRow("17 fields only re-joined")
        << h + "20200101,1,,0,0,0,0,1,3,7,,,,,,," << h + "20200101,1,,0,0,0,0,1,3,7,,,,,,,";
    // The blank after the date comes back as a comma, the only change to such a line.
    QTest::addRow("15 fields with blanks re-joined")
        << h + "20200101 1,,0,0,0,0,1,3,7,,,,," << h + "20200101,1,,0,0,0,0,1,3,7,,,,,";
    QTest::addRow("500 fields") << h + QString(499, u',') << h + QString(499, u',');
    // Eight digits that form no calendar date count as today. That is not past, so the task is not
    // moved, 0 days are left, and the date text stays as it was.
    QTest::addRow("month 13: current moment, never past")
        << h + "20241330,1,,0,0,0,0,1,3,7,,,,,," << h + "20241330,1,,0,0,0,0,1,3,0,,,,,,";
    // Text of the wrong shape is read as 1 January 2020, which is past on 5 March, so the done
    // task moves to Monday the 9th.
    QTest::addRow("iso date reads 1 Jan 2020, moved")
        << h + "2024-01-01,1,,0,0,0,0,1,3,7,,,,,," << h + "20200309,1,,0,0,0,0,0,0,4,,,,,,";
    // The fallback date makes the task red, yet the original text is kept, since evaluating does
    // not rewrite the date field.
    QTest::addRow("iso date, not done: red")
        << h + "2024-01-01,,,0,0,0,0,0,0,7,,,,,," << h + "2024-01-01,,,0,0,0,0,0,2,0,,,,,,";
    // The huge day is cut to the month's last day, 31 March, which is 26 days after the 5th.
    QTest::addRow("monthly beyond 32 bits: last day of the month")
        << h + "20200301,,99999999999,0,0,0,0,1,3,7,,,,,,"
        << h + "20200331,,99999999999,0,0,0,0,0,0,26,,,,,,";
    // The computed date would lie beyond year 9999, so the task keeps its date and its done mark,
    // and only the days left are refreshed.
    QTest::addRow("weekly beyond 32 bits: not moved past year 9999")
        << h + "20200301,99999999999,,0,0,0,0,1,3,7,,,,,,"
        << h + "20200301,99999999999,,0,0,0,0,1,3,0,,,,,,";
    // Weekday 9 less Thursday's 4 gives 5 days, hence 10 March; the value is not limited to 1 to
    // 7.
    QTest::addRow("weekly 9 is read as the formula says")
        << h + "20200301,9,,0,0,0,0,1,3,7,,,,,," << h + "20200310,9,,0,0,0,0,0,0,5,,,,,,";
    QTest::addRow("days prior beyond 32 bits: 0")
        << h + "20200320,,,99999999999,4294967296,0,0,0,0,7,,,,,,"
        << h + "20200320,,,0,0,0,0,0,0,15,,,,,,";
    // Here h.mid(8) is the task marker. The options begin after the first one, so field 0 is an x,
    // a marker and the date. That is no date, reads as 1 January 2020 and makes the task red.
    QTest::addRow("second marker stays in the options")
        << h + "x" + h.mid(8) + "20200320,,,0,0,0,0,0,0,7,,,,,,"
        << h + "x" + h.mid(8) + "20200320,,,0,0,0,0,0,2,0,,,,,,";
}

void TestRecurring::bad_input() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(weekly_monthly_shift_one_task(line, QDate(2020, 3, 5)), expected);
}

// Long keywords and a long spare field 10 must come through uncut while the days left change from
// 9 to 5.
void TestRecurring::long_header_keeps_its_text() {
    const QString keywords(5000, u'k');
    const QString note(5000, u'n');
    const QString line =
        QStringLiteral("~^~^~^~") + keywords + "~-~-~-~20200310,,,0,0,0,0,0,0,9," + note + ",,,,,";
    const QString expected =
        QStringLiteral("~^~^~^~") + keywords + "~-~-~-~20200310,,,0,0,0,0,0,0,5," + note + ",,,,,";
    QCOMPARE(weekly_monthly_shift_one_task(line, QDate(2020, 3, 5)), expected);
}

void TestRecurring::pass_over_database() {
    Session session;
    // A line counts as a task only if, blanks around it aside, it starts with the header marker
    // and also holds a task marker. The second line has options but no header marker in front, and
    // the fifth has only the task marker.
    session.tasks.replace_lines({
        header(u"20200301,1,,0,0,0,0,1,3,0,,,,,,"),
        QStringLiteral("body ~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,"),
        QStringLiteral("  \t") + header(u"20200310,,,0,0,0,0,0,0,0,,,,,,") + QStringLiteral("  "),
        QStringLiteral("~^~^~^~a note header"),
        QStringLiteral("  ~-~-~-~ marker without header marker"),
        header(u"20200310,,,0,0,0,0,0,0,0,,,,,"),
        QString(),
    });
    shift_repeating_tasks(session, QDate(2020, 3, 5));
    // Lines keep their number and order. Only the first and third change, and the third also loses
    // its outer blanks; the line with fifteen fields comes back as it was.
    const QStringList expected = {
        header(u"20200309,1,,0,0,0,0,0,0,4,,,,,,"),
        QStringLiteral("body ~-~-~-~20200301,1,,0,0,0,0,1,3,0,,,,,,"),
        header(u"20200310,,,0,0,0,0,0,0,5,,,,,,"),
        QStringLiteral("~^~^~^~a note header"),
        QStringLiteral("  ~-~-~-~ marker without header marker"),
        header(u"20200310,,,0,0,0,0,0,0,0,,,,,"),
        QString(),
    };
    QCOMPARE(session.tasks.lines(), expected);
    QCOMPARE(session.today_yyyymmdd, QStringLiteral("20200305"));
}

void TestRecurring::pass_sets_today_without_tasks() {
    Session session;
    // Neither line is a task, so the pass has nothing to rewrite, but it must still record today
    // in the session.
    session.tasks.replace_lines({QStringLiteral("~^~^~^~note only"), QStringLiteral("text")});
    const QStringList before = session.tasks.lines();
    shift_repeating_tasks(session, QDate(2031, 1, 2));
    QCOMPARE(session.today_yyyymmdd, QStringLiteral("20310102"));
    QCOMPARE(session.tasks.lines(), before);
}

QTEST_APPLESS_MAIN(TestRecurring)
#include "tst_recurring.moc"
