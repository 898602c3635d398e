/*
 * Checks comma_split and comma_join against tables of texts and field lists, then against each
 * other. Qt Test runs a _data slot before the slot of the same name and repeats that slot for each
 * row, with the columns fetched by name. Splitting accepts loose input such as blanks as
 * separators, while joining writes one form, so joined text must split back to its fields, but
 * split text need not join back to the same text.
 */
#include "record/comma_text.h"

#include <QTest>

class TestCommaText : public QObject {
    Q_OBJECT
  private slots:
    void split_data();
    void split();
    void join_data();
    void join();
    void seed_options_round_trip();
};

void TestCommaText::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("blanks only") << "  \t " << QStringList{};
    QTest::addRow("comma between letters") << "a,b" << QStringList{"a", "b"};
    QTest::addRow("blank separates") << "a b,c" << QStringList{"a", "b", "c"};
    QTest::addRow("quoted keeps blank") << "\"a b\",c" << QStringList{"a b", "c"};
    QTest::addRow("several blanks once") << "  cat   food  " << QStringList{"cat", "food"};
    // Commas mark empty fields, unlike runs of blanks, which collapse into one separator.
    QTest::addRow("double comma") << "a,,b" << QStringList{"a", "", "b"};
    QTest::addRow("trailing comma") << "a," << QStringList{"a", ""};
    QTest::addRow("leading comma") << ",a" << QStringList{"", "a"};
    QTest::addRow("lone comma") << "," << QStringList{"", ""};
    // Blanks beside a comma belong to that comma, so this gives three fields, not more.
    QTest::addRow("comma blank comma") << "a , , b" << QStringList{"a", "", "b"};
    QTest::addRow("doubled quote inside") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
    QTest::addRow("empty quotes") << "\"\"" << QStringList{""};
    QTest::addRow("unclosed quote") << "\"a b" << QStringList{"a b"};
    // The closing quote ends the field by itself, so cd starts a new one without a separator.
    QTest::addRow("text after closing quote") << "\"ab\"cd,e" << QStringList{"ab", "cd", "e"};
    // The explicit lengths are needed: without them the conversion would stop at the NUL.
    QTest::addRow("nul is ordinary")
        << QString::fromUtf8("a\0b,c", 5) << QStringList{QString::fromUtf8("a\0b", 3), "c"};
    QTest::addRow("sixteen fields") << "20240101,,,0,0,0,0,0,0,7,,,,,,"
                                    << QStringList{"20240101", "",  "", "0", "0", "0", "0", "0",
                                                   "0",        "7", "", "",  "",  "",  "",  ""};
}

void TestCommaText::split() {
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(comma_split(text), fields);
}

void TestCommaText::join_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::addRow("none") << QStringList{} << "";
    // A lone empty field needs quotes, because empty text splits into no fields at all.
    QTest::addRow("one empty") << QStringList{""} << "\"\"";
    QTest::addRow("plain") << QStringList{"a", "b"} << "a,b";
    QTest::addRow("blank quoted") << QStringList{"a b", "c"} << "\"a b\",c";
    QTest::addRow("comma quoted") << QStringList{"1,2"} << "\"1,2\"";
    QTest::addRow("quote doubled") << QStringList{"x\"y"} << "\"x\"\"y\"";
    QTest::addRow("empty fields") << QStringList{"", "", "a", ""} << ",,a,";
    QTest::addRow("nine field row")
        << QStringList{"food cat", "", "", "", "", "12", "", "", ""} << "\"food cat\",,,,,12,,,";
}

void TestCommaText::join() {
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QCOMPARE(comma_join(fields), text);
    QCOMPARE(comma_split(text), fields.isEmpty() ? QStringList{} : fields);
}

void TestCommaText::seed_options_round_trip() {
    for (const QString& opts : {QStringLiteral("20261224,,,0,0,0,0,0,0,7,,,,,,"),
                                QStringLiteral("20261217,,,0,0,0,0,0,0,0,,,,,,")}) {
        const QStringList fields = comma_split(opts);
        QCOMPARE(fields.size(), 16);
        QCOMPARE(comma_join(fields), opts);
    }
}

QTEST_APPLESS_MAIN(TestCommaText)
#include "tst_comma_text.moc"
