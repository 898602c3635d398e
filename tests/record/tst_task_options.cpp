/*
 * Checks how task options are parsed, evaluated and written back, along with the digit, date and
 * count readers. Parsing needs exactly sixteen fields but accepts unreadable values in them.
 * Formatting gives back the text a field was read with unless its value has changed, so odd texts
 * survive a round trip. One test takes its samples from the files in the tests directory, so
 * option texts written in any test there become its input.
 */
#include "record/task_options.h"

#include "record/comma_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <climits>

class TestTaskOptions : public QObject {
    Q_OBJECT
  private slots:
    void is_digit_data();
    void is_digit();
    void tdate_data();
    void tdate();
    void date_text_round_trip();
    void count_data();
    void count();
    void days_prior_data();
    void days_prior();
    void round_trip_of_test_data();
    void round_trip_of_odd_texts_data();
    void round_trip_of_odd_texts();
    void changed_value_rewrites_only_its_field_data();
    void changed_value_rewrites_only_its_field();
};

void TestTaskOptions::is_digit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    // Empty text is not a number, although it contains no wrong character.
    QTest::addRow("empty") << "" << false;
    QTest::addRow("leading zeros") << "007" << true;
    QTest::addRow("all ten digits") << "0123456789" << true;
    QTest::addRow("minus sign") << "-5" << false;
    QTest::addRow("plus sign") << "+5" << false;
    QTest::addRow("inner blank") << "1 2" << false;
    QTest::addRow("trailing blank") << "12 " << false;
    QTest::addRow("letter") << "12a" << false;
    // Only ASCII digits count; a Unicode-aware check such as QChar::isDigit would accept this one.
    QTest::addRow("arabic-indic digit") << QString(QChar(0x0663)) << false;
    // Only the characters are looked at, so a true result does not mean the number fits an integer
    // type.
    QTest::addRow("beyond 64 bits") << "123456789012345678901234567890" << true;
}

void TestTaskOptions::is_digit() {
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(IsDigit(text), digits);
}

void TestTaskOptions::tdate_data() {
    // Differs from 1 January 2020, so the rows can tell the two fallbacks apart. It has to match
    // the date passed in tdate().
    const QDate today(2026, 12, 17);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addRow("plain") << "20240315" << QDate(2024, 3, 15);
    QTest::addRow("leap day") << "20240229" << QDate(2024, 2, 29);
    // Text that is not exactly eight digits gives the fixed date 1 January 2020.
    QTest::addRow("empty") << "" << QDate(2020, 1, 1);
    QTest::addRow("seven digits") << "2024031" << QDate(2020, 1, 1);
    QTest::addRow("nine digits") << "202403150" << QDate(2020, 1, 1);
    QTest::addRow("letter inside") << "2024a315" << QDate(2020, 1, 1);
    QTest::addRow("iso form") << "2024-01-01" << QDate(2020, 1, 1);
    QTest::addRow("blank padded") << " 20240315" << QDate(2020, 1, 1);
    QTest::addRow("beyond 32 bits") << "99999999999" << QDate(2020, 1, 1);
    // Eight digits that name no calendar day give the date passed in instead.
    QTest::addRow("30 February") << "20240230" << today;
    QTest::addRow("29 February, no leap year") << "20230229" << today;
    QTest::addRow("month 13") << "20241330" << today;
    QTest::addRow("month 0") << "20240015" << today;
    QTest::addRow("day 0") << "20240100" << today;
    // QDate has no year 0, so this is not a valid date either.
    QTest::addRow("year 0") << "00000101" << today;
}

void TestTaskOptions::tdate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(tdate_by_yyyymmdd(text, QDate(2026, 12, 17)), date);
}

void TestTaskOptions::date_text_round_trip() {
    QCOMPARE(date_text(QDate(2020, 1, 1)), QStringLiteral("20200101"));
    // The year is padded to four digits; without the zero the text would have seven and could not
    // be read back.
    QCOMPARE(date_text(QDate(987, 6, 5)), QStringLiteral("09870605"));
    const QDate d(2031, 11, 9);
    // The fallback passed here differs from d, so a failed read cannot look like a success.
    QCOMPARE(tdate_by_yyyymmdd(date_text(d), QDate(2000, 1, 1)), d);
}

void TestTaskOptions::count_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addRow("empty") << "" << 0;
    QTest::addRow("plain") << "42" << 42;
    QTest::addRow("leading zeros") << "0007" << 7;
    // A sign makes the text no count, so the result is 0 and not a negative number.
    QTest::addRow("negative") << "-3" << 0;
    QTest::addRow("letter") << "3x" << 0;
    QTest::addRow("INT_MAX") << "2147483647" << INT_MAX;
    QTest::addRow("INT_MAX + 1 saturates") << "2147483648" << INT_MAX;
    // Cut to 32 bits this would become 5, a believable but wrong count; the largest int is
    // expected instead.
    QTest::addRow("2^32 + 5 does not wrap") << "4294967301" << INT_MAX;
    QTest::addRow("forty digits") << QString(40, u'9') << INT_MAX;
    QTest::addRow("zeros before a large value") << "000000000002147483647" << INT_MAX;
}

void TestTaskOptions::count() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(count_of(text), count);
}

void TestTaskOptions::days_prior_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("written");
    // The largest count that is kept; one more is reset to 0.
    QTest::addRow("1000 counts") << "1000" << 1000 << "1000";
    QTest::addRow("1001 is reset") << "1001" << 0 << "0";
    // Empty or unreadable text counts as 0 but is written back as it stands. Only a readable count
    // above the limit is replaced by 0.
    QTest::addRow("empty stays empty") << "" << 0 << "";
    QTest::addRow("letters stay") << "abc" << 0 << "abc";
    QTest::addRow("leading zeros kept") << "005" << 5 << "005";
    QTest::addRow("beyond 32 bits is reset") << "99999999999" << 0 << "0";
    // A date in this field is a readable number, 20200101, far above 1000, so it is reset like any
    // other large count.
    QTest::addRow("fallback date in the field") << "20200101" << 0 << "0";
}

void TestTaskOptions::days_prior() {
    QFETCH(QString, field);
    QFETCH(int, count);
    QFETCH(QString, written);
    // The count as the yellow days (field 3) of a task evaluated today.
    std::optional<TaskOptions> options =
        TaskOptions::parse(QStringLiteral("20240101,,,%1,0,0,0,0,0,0,,,,,,").arg(field));
    // QVERIFY leaves the slot on failure, so the options are not used below when parsing failed.
    QVERIFY(options);
    // This step resets a count that is too large, so it has to come before the value and the text
    // are checked.
    options->evaluate(QDate(2024, 1, 1));
    QCOMPARE(options->yellow_days.value_or(0), count);
    QCOMPARE(comma_split(options->format()).value(3), written);
}

// Every options text the tests hold (after a task marker, or a quoted
// literal of 16 fields) comes back from parse and format byte for byte, or as
// the re-joined fields when its text is not in the form the program writes.
void TestTaskOptions::round_trip_of_test_data() {
    // Takes what follows a task marker up to the next quote or line end. In source code this may
    // be a piece of a literal, and parse then decides whether it counts.
    const QRegularExpression after_marker(QStringLiteral("~-~-~-~([^\"\\r\\n]*)"));
    // Needs at least fifteen commas between the quotes. The first part may hold commas too, so
    // longer texts also match and are left for parse to turn away.
    const QRegularExpression literal(QStringLiteral("\"([^\"\\n]*(?:,[^\",\\n]*){15})\""));
    QStringList texts;
    // Starts one directory above this test's own source directory and goes through all directories
    // below it, so the test needs the sources to be present when it runs.
    QDirIterator it(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression* re : {&after_marker, &literal})
            for (auto m = re->globalMatch(text); m.hasNext();)
                texts.append(m.next().captured(1));
    }
    int parsed = 0, same_bytes = 0;
    // as_const keeps the loop from detaching the list.
    for (const QString& text : std::as_const(texts)) {
        const std::optional<TaskOptions> options = TaskOptions::parse(text);
        if (!options)
            continue;
        ++parsed;
        // The reference is what splitting and joining alone make of the text. Parsing and
        // formatting without a change must add nothing to that.
        const QString rejoined = comma_join(comma_split(text));
        QCOMPARE(options->format(), rejoined);
        // Adds 1 when the text came back unchanged.
        same_bytes += options->format() == text;
    }
    // The scan found the tests' task data at all.
    QVERIFY2(same_bytes > 100, qPrintable(QString::number(same_bytes)));
    QVERIFY(parsed >= same_bytes);
}

void TestTaskOptions::round_trip_of_odd_texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addRow("written by the program") << "20240613,4,,2,,0,0,0,0,3,,,,,," << true;
    // An unreadable date does not make parsing fail; only the number of fields does, as the last
    // rows show.
    QTest::addRow("no calendar date") << "20240231,,,0,0,0,0,0,0,0,,,,,," << true;
    QTest::addRow("seven digits") << "2024031,,,0,0,0,0,0,0,0,,,,,," << true;
    QTest::addRow("date in words") << "soon,,,0,0,0,0,0,0,0,,,,,," << true;
    QTest::addRow("leading zeros") << "20240101,007,031,005,0010,0,0,0,03,0042,,,,,," << true;
    QTest::addRow("letters in numbers")
        << "20240101,x,y,abc,def,yes,no,maybe,red,soon,,,,,," << true;
    QTest::addRow("huge counts") << "20240101,99999999999,,99999999999,5000,0,0,0,0,0,,,,,,"
                                 << true;
    // The quotes come back because these two fields contain a comma and a blank.
    QTest::addRow("quoted fields") << "20240101,,,\"1,2\",\"3 4\",0,0,0,0,0,,,,,," << true;
    QTest::addRow("spare fields used") << "20240101,,,0,0,0,0,0,0,0,a,b,\"c d\",e,f,g" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("15 fields") << "20240101,,,0,0,0,0,0,0,0,,,,," << false;
    QTest::addRow("17 fields") << "20240101,,,0,0,0,0,0,0,0,,,,,,," << false;
    // The blank between 7 and 1 separates, so parsing sees seventeen fields.
    QTest::addRow("blank splits a field") << "20240101,,,0,0,0,0,0,0,7 1,,,,,," << false;
}

void TestTaskOptions::round_trip_of_odd_texts() {
    QFETCH(QString, text);
    QFETCH(bool, parses);
    const std::optional<TaskOptions> options = TaskOptions::parse(text);
    QCOMPARE(options.has_value(), parses);
    if (parses)
        QCOMPARE(options->format(), text);
}

// A value set anew is written in its canonical form; every other field keeps
// the bytes it was read with.
void TestTaskOptions::changed_value_rewrites_only_its_field_data() {
    // The index of the field to change, or -1 for none; the slot's switch must have a case for it.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("expected");
    // Most fields are unreadable or not in the form the program would write, so an unwanted
    // rewrite shows up. The slot parses the same text, and both copies must stay equal.
    const QString odd = QStringLiteral("2024031,x,007,abc,0005,yes,1,1,03,0042,a,,,,,z");
    QTest::addRow("nothing") << -1 << odd;
    QTest::addRow("completion") << 0 << "20240305,x,007,abc,0005,yes,1,1,03,0042,a,,,,,z";
    QTest::addRow("monthly day") << 2 << "2024031,x,8,abc,0005,yes,1,1,03,0042,a,,,,,z";
    QTest::addRow("red days") << 4 << "2024031,x,007,abc,6,yes,1,1,03,0042,a,,,,,z";
    QTest::addRow("done") << 7 << "2024031,x,007,abc,0005,yes,1,0,03,0042,a,,,,,z";
    QTest::addRow("status") << 8 << "2024031,x,007,abc,0005,yes,1,1,2,0042,a,,,,,z";
    // 42 equals the value read from 0042, so the field does not count as changed and keeps its
    // zeros.
    QTest::addRow("same value again") << 9 << "2024031,x,007,abc,0005,yes,1,1,03,0042,a,,,,,z";
}

void TestTaskOptions::changed_value_rewrites_only_its_field() {
    QFETCH(int, change);
    QFETCH(QString, expected);
    std::optional<TaskOptions> options =
        TaskOptions::parse(u"2024031,x,007,abc,0005,yes,1,1,03,0042,a,,,,,z");
    QVERIFY(options);
    // Seven digits read as the fixed fallback, not as the date passed in, which is used only for
    // eight digits naming no calendar day.
    QCOMPARE(options->completion_on(QDate(2024, 3, 5)), QDate(2020, 1, 1));
    QCOMPARE(options->monthly_day, std::optional<int>(7));
    // The text 03 is not an exact status and reads as None; setting Red later writes 2 in its
    // place.
    QCOMPARE(options->status, Status::None);
    // With -1 no case applies, and the text must come back exactly as parsed.
    switch (change) {
    case 0:
        options->completion = QDate(2024, 3, 5);
        break;
    case 2:
        options->monthly_day = 8;
        break;
    case 4:
        options->red_days = 6;
        break;
    case 7:
        options->done = false;
        break;
    case 8:
        options->status = Status::Red;
        break;
    case 9:
        options->days_left = 42;
        break;
    }
    QCOMPARE(options->format(), expected);
}

QTEST_APPLESS_MAIN(TestTaskOptions)
#include "tst_task_options.moc"
