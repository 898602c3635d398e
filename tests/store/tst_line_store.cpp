// The line store against the whole-text reader and writer it replaced: same
// lines, the file's own bytes back, and edits that touch only their lines.
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/line_store.h"
#include "store/text_codec.h"

#include <QTest>

class TestLineStore : public QObject {
    Q_OBJECT
  private slots:
    void untouched_file_comes_back_byte_for_byte_data() { generated_files(); }
    void untouched_file_comes_back_byte_for_byte();
    void lines_as_the_old_reader_read_them_data() { generated_files(); }
    void lines_as_the_old_reader_read_them();
    void edit_keeps_other_lines_and_reads_back_data() { generated_files(); }
    void edit_keeps_other_lines_and_reads_back();
    void removal_between_lone_cr_and_empty_line();
    void copies_change_apart_data();
    void copies_change_apart();
    void byte_order_mark_stays_through_edits_data();
    void byte_order_mark_stays_through_edits();
    void header_test_on_bytes_data();
    void header_test_on_bytes();

  private:
    static void generated_files();
};

void TestLineStore::generated_files() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("one_encoding");    // the old reader read every line alike
    QTest::addColumn<bool>("old_writer_same"); // CR LF after every line, one encoding
    QTest::newRow("CR LF") << QByteArray("~^~^~^~a\r\nbody\r\n\r\n") << true << true;
    QTest::newRow("LF") << QByteArray("~^~^~^~a\nbody\n\n") << true << false;
    QTest::newRow("lone CR") << QByteArray("~^~^~^~a\rbody\r\r") << true << false;
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\r\r\n\n\re\r\n") << true << false;
    QTest::newRow("no final break") << QByteArray("~^~^~^~a\r\nlast") << true << false;
    QTest::newRow("trailing empty line") << QByteArray("x\r\n\r\n") << true << true;
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF~^~^~^~k\xC3\xA9\r\nb\r\n") << true << true;
    QTest::newRow("NUL") << QByteArray("a\0b\r\n\0\r\n", 8) << true << true;
    QTest::newRow("legacy") << QByteArray("~^~^~^~\xEC\xE8\xF0\r\n\xD2\xE5\xEA\r\n") << true
                            << true;
    QTest::newRow("invalid among UTF-8")
        << QByteArray("~^~^~^~caf\xC3\xA9\r\nstray \xFF\r\nd\xC3\xA9j\xC3\xA0\r\n") << false
        << false;
    QTest::newRow("empty file") << QByteArray() << true << true;
}

void TestLineStore::untouched_file_comes_back_byte_for_byte() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, one_encoding);
    QFETCH(bool, old_writer_same);
    const LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    QCOMPARE(store.encoded(), bytes);
    if (one_encoding && old_writer_same) {
        const DecodedText old = decode_file_bytes(bytes, "windows-1251");
        QByteArray codec = old.codec;
        QCOMPARE(encode_db_lines(split_db_lines(old.text), codec), store.encoded());
    }
}

void TestLineStore::lines_as_the_old_reader_read_them() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, one_encoding);
    const LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    const DecodedText old = decode_file_bytes(bytes, "windows-1251");
    if (one_encoding) {
        // The old reader kept a leading byte-order mark as text.
        QCOMPARE(store.toStringList(), split_db_lines(QStringView(old.text).mid(
                                           old.text.startsWith(QChar(0xFEFF)) ? 1 : 0)));
        QCOMPARE(store.codec(), old.codec);
    } else {
        // Each line on its own: the UTF-8 lines are not misread.
        QCOMPARE(store.at(0), QString::fromUtf8("~^~^~^~café"));
        QCOMPARE(store.at(1), QString::fromUtf8("stray я"));
        QCOMPARE(store.codec(), QByteArray());
    }
}

// A changed, a removed and an added line; the file read again holds the
// edited lines, and every other line keeps its bytes and its break.
void TestLineStore::edit_keeps_other_lines_and_reads_back() {
    QFETCH(QByteArray, bytes);
    LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    const LineStore before = store;
    if (store.size() < 2)
        store << "first";
    else
        store.replace(1, QString::fromUtf8("ändert 日"));
    store.append(QStringLiteral("~^~^~^~new"));
    store.append(QString());
    const QByteArray written = store.encoded();
    const LineStore again = LineStore::from_bytes(written, "windows-1251");
    QCOMPARE(again.toStringList(), store.toStringList());
    if (before.size() >= 2) {
        QCOMPARE(again.raw(0), before.raw(0));
        QVERIFY(written.startsWith(bytes.left(before.raw(0).size() + 1)));
    }
    const QByteArray usual = store.usual_break() == LineStore::Break::Lf   ? "\n"
                             : store.usual_break() == LineStore::Break::Cr ? "\r"
                                                                           : "\r\n";
    QVERIFY(written.endsWith("~^~^~^~new" + usual + usual));
}

// An edit brings a lone CR next to an empty line's lone LF: written as they
// were, the two would read back as one CR LF and the empty line would go.
void TestLineStore::removal_between_lone_cr_and_empty_line() {
    LineStore store = LineStore::from_bytes("a\rX\n\nend\n", "");
    store.removeAt(1);
    QCOMPARE(LineStore::from_bytes(store.encoded(), ""), (QStringList{"a", "", "end"}));
}

// A copy (the base kept for a merge) shares the line table until one side
// changes; neither side ever sees the other's edits. A million lines puts
// the table in the large blocks.
void TestLineStore::copies_change_apart_data() {
    QTest::addColumn<int>("lines");
    QTest::addRow("small") << 6;
    QTest::addRow("a million lines") << 1'000'000;
}

void TestLineStore::copies_change_apart() {
    QFETCH(int, lines);
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += QByteArray::number(i) + "\r\n";
    const LineStore read = LineStore::from_bytes(bytes, "");
    LineStore edited = read;
    edited.remove(1, 2);
    edited.replace(0, "zero");
    edited.insert(2, "new");
    edited.append("last");
    LineStore base = edited;
    edited.removeAt(0);
    QCOMPARE(read.encoded(), bytes);
    QCOMPARE(read.size(), lines);
    QCOMPARE(base.size(), lines);
    QCOMPARE(base.at(0), "zero");
    QCOMPARE(base.at(1), "3");
    QCOMPARE(base.at(2), "new");
    QCOMPARE(base.constLast(), "last");
    QCOMPARE(edited.at(0), "3");
    QCOMPARE(edited.size(), lines - 1);
    base.clear();
    QCOMPARE(edited.at(1), "new");
    QCOMPARE(LineStore::from_bytes(edited.encoded(), ""), edited);
}

void TestLineStore::byte_order_mark_stays_through_edits_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("written");
    QTest::addRow("none") << "none" << QByteArray("\xEF\xBB\xBF~^~^~^~only\r\nbody\r\n");
    QTest::addRow("first line changed")
        << "change" << QByteArray("\xEF\xBB\xBF~^~^~^~renamed\r\nbody\r\n");
    QTest::addRow("first line removed") << "remove"
                                        << QByteArray("\xEF\xBB\xBF"
                                                      "body\r\n");
    QTest::addRow("line put before it")
        << "insert" << QByteArray("\xEF\xBB\xBF~^~^~^~new\r\n~^~^~^~only\r\nbody\r\n");
}

// A one-record file with a byte-order mark: its first line is a header on
// its bytes and as text, and the mark leads the file whatever is edited.
void TestLineStore::byte_order_mark_stays_through_edits() {
    QFETCH(QString, edit);
    QFETCH(QByteArray, written);
    LineStore store = LineStore::from_bytes("\xEF\xBB\xBF~^~^~^~only\r\nbody\r\n", "");
    QCOMPARE(store.toStringList(), (QStringList{"~^~^~^~only", "body"}));
    QVERIFY(is_header_line(store, 0));
    QVERIFY(is_header_trimmed(store.at(0)));
    QCOMPARE(store.raw(0), QByteArrayView("~^~^~^~only"));
    if (edit == "change")
        store.replace(0, "~^~^~^~renamed");
    else if (edit == "remove")
        store.removeAt(0);
    else if (edit == "insert")
        store.prepend("~^~^~^~new");
    QCOMPARE(store.encoded(), written);
    QCOMPARE(LineStore::from_bytes(written, "").toStringList(), store.toStringList());
}

void TestLineStore::header_test_on_bytes_data() {
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("windows-1251") << QByteArray("windows-1251");
    QTest::newRow("windows-1252") << QByteArray("windows-1252");
    QTest::newRow("KOI8-R through Qt") << QByteArray("KOI8-R");
    QTest::newRow("UTF-16, no ASCII") << QByteArray("UTF-16LE");
}

// The header test on a line's bytes answers as the test on its decoded text,
// for every kind of line and every code page.
void TestLineStore::header_test_on_bytes() {
    QFETCH(QByteArray, codec);
    static const char lines[] = "~^~^~^~plain\r\n"
                                " \t\x01~^~^~^~indented\r\n"
                                "\0~^~^~^~after NUL\r\n"
                                "\xEF\xBB\xBF~^~^~^~after BOM\r\n"
                                "~^~^~^\r\n"
                                "~^~^~^~\r\n"
                                "   \r\n"
                                "\r\n"
                                "~^~^~^~caf\xC3\xA9\r\n"
                                "~^~^~^~\xEC\xE8\xF0\r\n"
                                "\xA0~^~^~^~legacy blank\r\n"
                                "\xC2\xA0~^~^~^~no-break space\r\n"
                                "body \xFF\r\n"
                                "last~^~^~^~";
    LineStore store = LineStore::from_bytes(QByteArray(lines, sizeof lines - 1), codec);
    store.append(QStringLiteral("\t~^~^~^~changed"));
    store.append(QStringLiteral("changed ~^~^~^~"));
    int headers = 0;
    for (qsizetype i = 0; i < store.size(); ++i) {
        QCOMPARE(is_header_line(store, i), is_header_trimmed(store.at(i)));
        headers += is_header_line(store, i) ? 1 : 0;
    }
    QVERIFY(headers >= 6);
}

QTEST_GUILESS_MAIN(TestLineStore)
#include "tst_line_store.moc"
