#include "record/task_options.h"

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
};

void TestTaskOptions::is_digit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::addRow("empty") << "" << false;
    QTest::addRow("leading zeros") << "007" << true;
    QTest::addRow("all ten digits") << "0123456789" << true;
    QTest::addRow("minus sign") << "-5" << false;
    QTest::addRow("plus sign") << "+5" << false;
    QTest::addRow("inner blank") << "1 2" << false;
    QTest::addRow("trailing blank") << "12 " << false;
    QTest::addRow("letter") << "12a" << false;
    QTest::addRow("arabic-indic digit") << QString(QChar(0x0663)) << false;
    QTest::addRow("beyond 64 bits") << "123456789012345678901234567890" << true;
}

void TestTaskOptions::is_digit() {
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(IsDigit(text), digits);
}

void TestTaskOptions::tdate_data() {
    const QDate today(2026, 12, 17);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addRow("plain") << "20240315" << QDate(2024, 3, 15);
    QTest::addRow("leap day") << "20240229" << QDate(2024, 2, 29);
    QTest::addRow("empty") << "" << QDate(2020, 1, 1);
    QTest::addRow("seven digits") << "2024031" << QDate(2020, 1, 1);
    QTest::addRow("nine digits") << "202403150" << QDate(2020, 1, 1);
    QTest::addRow("letter inside") << "2024a315" << QDate(2020, 1, 1);
    QTest::addRow("iso form") << "2024-01-01" << QDate(2020, 1, 1);
    QTest::addRow("blank padded") << " 20240315" << QDate(2020, 1, 1);
    QTest::addRow("beyond 32 bits") << "99999999999" << QDate(2020, 1, 1);
    QTest::addRow("30 February") << "20240230" << today;
    QTest::addRow("29 February, no leap year") << "20230229" << today;
    QTest::addRow("month 13") << "20241330" << today;
    QTest::addRow("month 0") << "20240015" << today;
    QTest::addRow("day 0") << "20240100" << today;
    QTest::addRow("year 0") << "00000101" << today;
}

void TestTaskOptions::tdate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(tdate_by_yyyymmdd(text, QDate(2026, 12, 17)), date);
}

void TestTaskOptions::date_text_round_trip() {
    QCOMPARE(date_text(QDate(2020, 1, 1)), QStringLiteral("20200101"));
    QCOMPARE(date_text(QDate(987, 6, 5)), QStringLiteral("09870605"));
    const QDate d(2031, 11, 9);
    QCOMPARE(tdate_by_yyyymmdd(date_text(d), QDate(2000, 1, 1)), d);
}

void TestTaskOptions::count_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addRow("empty") << "" << 0;
    QTest::addRow("plain") << "42" << 42;
    QTest::addRow("leading zeros") << "0007" << 7;
    QTest::addRow("negative") << "-3" << 0;
    QTest::addRow("letter") << "3x" << 0;
    QTest::addRow("INT_MAX") << "2147483647" << INT_MAX;
    QTest::addRow("INT_MAX + 1 saturates") << "2147483648" << INT_MAX;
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
    QTest::addRow("1000 counts") << "1000" << 1000 << "1000";
    QTest::addRow("1001 is reset") << "1001" << 0 << "0";
    QTest::addRow("empty stays empty") << "" << 0 << "";
    QTest::addRow("letters stay") << "abc" << 0 << "abc";
    QTest::addRow("leading zeros kept") << "005" << 5 << "005";
    QTest::addRow("beyond 32 bits is reset") << "99999999999" << 0 << "0";
    QTest::addRow("fallback date in the field") << "20200101" << 0 << "0";
}

void TestTaskOptions::days_prior() {
    QFETCH(QString, field);
    QFETCH(int, count);
    QFETCH(QString, written);
    QCOMPARE(days_prior_count(field), count);
    QCOMPARE(field, written);
}

QTEST_APPLESS_MAIN(TestTaskOptions)
#include "tst_task_options.moc"
