/*
 * Checks that database bytes come back unchanged after being read into lines and written out
 * again. Bytes go through load_db_file or LineStore::from_bytes, which split and decode them, and
 * then through write_db_file or encoded(), with raw bytes compared at the end. Text is read as
 * UTF-8 where it is valid and in a legacy code page otherwise, so many cases sit on the border
 * between the two. Further cases cover the UTF-8 check, failed reads and writes, and telling a
 * cut-off file from a whole one. Tests that write files do so in their own temporary folder, so
 * they share no state and need no order.
 */
#include "../common/test_files.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/text_codec.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// HALVEDON_TEST_DATA has to be a string literal set by the build, because it is joined to "/" at
// compile time.
QString fixture(const char* name) {
    return QStringLiteral(HALVEDON_TEST_DATA "/") + QLatin1String(name);
}

// Stops at the first NUL, so text containing one has to use fromUtf8 with an explicit length
// instead.
QString utf8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// Lets the enum travel through the QVariant-based test table; addColumn and QFETCH with this type
// do not compile without it.
Q_DECLARE_METATYPE(Wholeness)

class TestDbFile : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once per row. Rename both together, or the partner finds no data to fetch.
    void split_lines_data();
    void split_lines();
    void load_fixture_data();
    void load_fixture();
    void round_trip_is_byte_exact_data();
    void round_trip_is_byte_exact();
    void binary_garbage_round_trips();
    void legacy_tables_are_bijective_data();
    void legacy_tables_are_bijective();
    void write_rules_data();
    void write_rules();
    void unencodable_line_is_written_as_utf8();
    void legacy_bytes_that_read_as_utf8_are_written_as_utf8();
    void missing_and_unreadable();
    void failed_write_is_reported_and_keeps_old_file();
    void utf8_check_data();
    void utf8_check();
    void store_reads_as_whole_text_data();
    void store_reads_as_whole_text();
    void late_legacy_byte_decodes_its_line_only();
    void whole_version_data();
    void whole_version();
};

void TestDbFile::split_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("no break") << "a" << QStringList{"a"};
    // A break ends a line rather than separating two, so "a\r\n" and "a" give the same list. The
    // list alone cannot tell whether the file ended in a break.
    QTest::addRow("final break adds no line") << "a\r\n" << QStringList{"a"};
    QTest::addRow("empty last line kept") << "a\r\n\r\n" << QStringList{"a", ""};
    QTest::addRow("only a break") << "\r\n" << QStringList{""};
    QTest::addRow("mixed ends") << "a\rb\nc\r\nd" << QStringList{"a", "b", "c", "d"};
    // Only CR followed by LF counts as one break. Here LF ends "a", then CR ends an empty line,
    // and "b" is left over.
    QTest::addRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    // The first CR ends "a"; the second pairs with the LF and ends an empty line.
    QTest::addRow("CR CR LF is two breaks") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::addRow("only empty lines") << "\n\n\n" << QStringList{"", "", ""};
}

void TestDbFile::split_lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(split_db_lines(text), lines);
}

void TestDbFile::load_fixture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("legacy");
    QTest::addColumn<QStringList>("lines");
    // The code page the store should report. It is empty when the file is read as UTF-8, even
    // though a legacy page was offered.
    QTest::addColumn<QByteArray>("codec");
    const QByteArray cp1251 = "windows-1251";
    QTest::addRow("mixed line ends")
        << fixture("mixed_line_ends.hvdn") << cp1251
        << QStringList{"~^~^~^~alpha", "body one", "body two", "body three", "", "~^~^~^~beta"}
        << QByteArray();
    QTest::addRow("last line without break")
        << fixture("no_final_break.hvdn") << cp1251 << QStringList{"~^~^~^~keyword1 keyword2"}
        << QByteArray();
    QTest::addRow("utf-8 byte-order mark belongs to the file, not to its first line")
        << fixture("utf8_bom.hvdn") << cp1251 << QStringList{utf8("~^~^~^~ключ"), utf8("日本")}
        << QByteArray();
    // The length 12 is 6 + 1 + 5 characters; without it the expected text would stop at the NUL.
    QTest::addRow("NUL is an ordinary character")
        << fixture("nul.hvdn") << cp1251
        << QStringList{"~^~^~^~a", QString::fromUtf8("before\0after", 12), QString(QChar(0))}
        << QByteArray();
    QTest::addRow("windows-1251") << fixture("windows1251.hvdn") << cp1251
                                  << QStringList{utf8("~^~^~^~привет мир"), utf8("Текст № 5")}
                                  << cp1251;
    // The same bytes as the row above, read with another page: EF is "п" in windows-1251 and "ï"
    // in windows-1252. The setting decides, not a guess from the content.
    QTest::addRow("code page named by the setting")
        << fixture("windows1251.hvdn") << QByteArray("windows-1252")
        << QStringList{utf8("~^~^~^~ïðèâåò ìèð"), utf8("Òåêñò ¹ 5")} << QByteArray("windows-1252");
    QTest::addRow("unknown code page falls back to windows-1251")
        << fixture("windows1251.hvdn") << QByteArray("no-such-codepage")
        << QStringList{utf8("~^~^~^~привет мир"), utf8("Текст № 5")} << cp1251;
    // Byte 98 has no character in windows-1251, so it is expected as U+0098. Giving it a
    // replacement character would lose the byte when the file is written back.
    QTest::addRow("invalid utf-8 and the byte 1251 leaves undefined")
        << fixture("not_utf8.hvdn") << cp1251
        << QStringList{"~^~^~^~x", utf8("\xc2\x98яАЂ Ђн\xc2\xa0Ђ"), "ok"} << cp1251;
}

void TestDbFile::load_fixture() {
    QFETCH(QString, file);
    QFETCH(QByteArray, legacy);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, codec);
    const LoadResult r = load_db_file(file, legacy);
    QCOMPARE(r.status, LoadStatus::Ok);
    QCOMPARE(r.lines, lines);
    QCOMPARE(r.lines.codec(), codec);
    // Every fixture starts with a record.
    QVERIFY(!r.no_header);
    QVERIFY(is_header_line(r.lines, 0));
}

void TestDbFile::round_trip_is_byte_exact_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : {"mixed_line_ends.hvdn", "no_final_break.hvdn", "utf8_bom.hvdn",
                             "nul.hvdn", "windows1251.hvdn", "not_utf8.hvdn"})
        QTest::addRow("%s", name) << fixture(name);
}

void TestDbFile::round_trip_is_byte_exact() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    const LoadResult r = load_db_file(file, "windows-1251");
    const QString out = dir.filePath("out.hvdn");
    // The loaded store is passed on as it is, because it carries what a plain string list cannot:
    // the kind of each break, a missing final break, the byte-order mark and the code page. Going
    // through a QStringList here would lose them.
    QVERIFY(write_db_file(out, r.lines).ok);
    QCOMPARE(read_bytes(out), read_bytes(file));
}

void TestDbFile::binary_garbage_round_trips() {
    QTemporaryDir dir;
    const QString path = dir.filePath("garbage.hvdn");
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
    QRandomGenerator rng(20240601);
    for (int round = 0; round < 40; ++round) {
        // The upper bound is exclusive, so sizes run from 1 to 2999 bytes.
        QByteArray bytes(int(rng.bounded(1, 3000)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(rng.bounded(256));
        write_bytes(path, bytes);
        const LoadResult r = load_db_file(path, "windows-1251");
        QCOMPARE(r.status, LoadStatus::Ok);
        QVERIFY(write_db_file(path, r.lines).ok);
        QCOMPARE(read_bytes(path), bytes);
    }
    // A header line of 5,000 characters stays whole.
    const QString long_header = QStringLiteral("~^~^~^~") + QString(5000, u'ж');
    QVERIFY(write_db_file(path, {long_header, "body"}).ok);
    QCOMPARE(load_db_file(path, "windows-1251").lines, (QStringList{long_header, "body"}));
}

void TestDbFile::legacy_tables_are_bijective_data() {
    QTest::addColumn<QByteArray>("codec");
    QTest::addRow("windows-1251") << QByteArray("windows-1251");
    QTest::addRow("windows-1252") << QByteArray("windows-1252");
}

void TestDbFile::legacy_tables_are_bijective() {
    QFETCH(QByteArray, codec);
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Byte 80 follows 7F here and is a lone continuation byte, so the input is not UTF-8 and the
    // code page has to be used.
    const DecodedText d = decode_file_bytes(all, codec);
    QCOMPARE(d.codec, codec);
    // 256 different characters from 256 bytes means no two bytes share one, which is what makes
    // encoding back possible. Bytes the page leaves undefined therefore need characters of their
    // own.
    QCOMPARE(QSet<QChar>(d.text.begin(), d.text.end()).size(), 256);
    // Encoding gets a copy of the name, and the compare below shows that text the page can hold
    // leaves that name as it was.
    QByteArray back_codec = codec;
    QCOMPARE(encode_file_text(d.text, back_codec), all);
    QCOMPARE(back_codec, codec);
}

void TestDbFile::write_rules_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("empty list writes an empty file") << QStringList{} << QByteArray();
    QTest::addRow("CR LF after the last line") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
    QTest::addRow("empty last line") << QStringList{"~^~^~^~keyword1 keyword2", ""}
                                     << QByteArray("~^~^~^~keyword1 keyword2\r\n\r\n");
    // One empty line is one CR LF, while no lines at all are zero bytes. This keeps the two lists
    // apart when the file is read again.
    QTest::addRow("one empty line") << QStringList{""} << QByteArray("\r\n");
}

void TestDbFile::write_rules() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("db.hvdn");
    // The old content is 24 bytes, longer than the 6 bytes of "a\r\nb\r\n", so a write that did
    // not shorten the file would leave a tail for the byte compare to find.
    write_bytes(path, "old content that must go");
    const WriteResult w = write_db_file(path, lines);
    QVERIFY2(w.ok, qPrintable(w.error));
    QCOMPARE(read_bytes(path), bytes);
    QCOMPARE(load_db_file(path, "windows-1251").lines, lines);
}

// In a file of the code page, a changed line the code page cannot hold is
// written as UTF-8 and the others keep their bytes.
void TestDbFile::unencodable_line_is_written_as_utf8() {
    QTemporaryDir dir;
    const QString path = dir.filePath("db.hvdn");
    // EC opens a three-byte UTF-8 sequence, but E8 is no continuation byte, so this line is not
    // UTF-8 and the store takes the code page.
    const QByteArray legacy = "~^~^~^~\xec\xe8\xf0\r\nx\r\n";
    LineStore lines = LineStore::from_bytes(legacy, "windows-1251");
    QCOMPARE(lines.codec(), QByteArray("windows-1251"));
    lines << utf8("мир") << utf8("日本 ü");
    QVERIFY(write_db_file(path, lines).ok);
    // "мир" fits the page and becomes EC E8 F0, while the Japanese line becomes UTF-8. The file
    // now mixes encodings, and the reload below works only because the choice is made line by
    // line.
    QCOMPARE(read_bytes(path), legacy + "\xec\xe8\xf0\r\n" + utf8("日本 ü\r\n").toUtf8());
    const LoadResult r = load_db_file(path, "windows-1251");
    QCOMPARE(r.lines, lines.toStringList());
    QCOMPARE(r.lines.codec(), QByteArray("windows-1251"));
}

// "Р—" is D0 97 in windows-1251, which is also the UTF-8 of "З": written in
// the code page it would come back as another text.
void TestDbFile::legacy_bytes_that_read_as_utf8_are_written_as_utf8() {
    QTemporaryDir dir;
    const QString path = dir.filePath("db.hvdn");
    // The first line is not UTF-8, which puts the store in the code page; only then is the page
    // considered for the line added next.
    LineStore lines = LineStore::from_bytes("\xec\xe8\xf0\r\n", "windows-1251");
    lines << utf8("~^~^~^~Р—ome");
    QVERIFY(write_db_file(path, lines).ok);
    // The added line is stored with D0 A0 E2 80 94 for "Р—" instead of D0 97, so it reads back as
    // the same two characters.
    QCOMPARE(read_bytes(path), "\xec\xe8\xf0\r\n" + utf8("~^~^~^~Р—ome\r\n").toUtf8());
    QCOMPARE(load_db_file(path, "windows-1251").lines, lines.toStringList());
}

void TestDbFile::missing_and_unreadable() {
    QTemporaryDir dir;
    const LoadResult missing = load_db_file(dir.filePath("none.hvdn"), "windows-1251");
    QCOMPARE(missing.status, LoadStatus::Missing);
    QVERIFY(missing.lines.isEmpty());

    // A folder exists but cannot be read as a file. It must not be reported as Missing, or a
    // caller could take it for a database not created yet.
    const LoadResult folder = load_db_file(dir.path(), "windows-1251");
    QCOMPARE(folder.status, LoadStatus::Unreadable);
    QVERIFY(folder.error.contains(dir.path()));
}

void TestDbFile::failed_write_is_reported_and_keeps_old_file() {
    QTemporaryDir dir;
    const QString in_missing_folder = dir.filePath("no/such/folder/db.hvdn");
    const WriteResult w = write_db_file(in_missing_folder, {"a"});
    QVERIFY(!w.ok);
    QVERIFY(w.error.contains(in_missing_folder));
    // The failed write neither creates the missing folders nor leaves a file behind.
    QVERIFY(!QFile::exists(in_missing_folder));

    const QString read_only = dir.filePath("ro.hvdn");
    write_bytes(read_only, "keep\r\n");
    // On Unix, replacing a file by a rename needs write permission on the folder only. A writer
    // working that way has to check the file's own permission to refuse here.
    QVERIFY(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const WriteResult ro = write_db_file(read_only, {"new"});
    QVERIFY(!ro.ok);
    QVERIFY(ro.error.contains(read_only));
    QCOMPARE(read_bytes(read_only), QByteArray("keep\r\n"));
}

void TestDbFile::utf8_check_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ascii with NUL") << QByteArray("ab\0cd", 5) << true;
    // The last one-byte code, 7F, then the smallest of each longer length: U+0080, U+0800 and
    // U+10000.
    QTest::newRow("every length") << QByteArray("\x7F\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80") << true;
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF\xEF\xBF\xBF") << true;
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFx") << true;
    // Overlong forms spell a code in more bytes than it needs. C1 BF would be U+007F, and the next
    // two rows would be U+07FF in three bytes and U+FFFF in four.
    QTest::newRow("overlong 2") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("overlong 3") << QByteArray("\xE0\x9F\xBF") << false;
    QTest::newRow("overlong 4") << QByteArray("\xF0\x8F\xBF\xBF") << false;
    // ED A0 80 would be U+D800, the first surrogate, which UTF-8 does not allow.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false;
    // The bad byte comes after eight ASCII bytes, so a check that skips ASCII in blocks must still
    // look at what remains.
    QTest::newRow("lone continuation") << QByteArray("abcdefgh\x80") << false;
    QTest::newRow("cut at end") << QByteArray("abcdefgh\xE2\x82") << false;
    QTest::newRow("cut by ascii") << QByteArray("\xE2\x82x") << false;
    QTest::newRow("cp1251 text") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << false;
}

// The one-pass check agrees with decoding and encoding back.
void TestDbFile::utf8_check() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(is_valid_utf8(bytes), valid);
    const QString decoded = QString::fromUtf8(bytes);
    // fromUtf8 drops a leading byte-order mark, so those bytes never come back equal and are let
    // through here. Invalid bytes turn into U+FFFD, which encodes as EF BF BD and breaks the
    // match.
    const bool round_trips = decoded.toUtf8() == bytes || bytes.startsWith("\xEF\xBB\xBF");
    QCOMPARE(round_trips, valid);
    // decode_valid_utf8 is called on valid input only. The "bom" row also requires it to keep the
    // mark as a character, unlike fromUtf8.
    if (valid)
        QCOMPARE(decode_valid_utf8(bytes).toUtf8(), bytes);
}

void TestDbFile::store_reads_as_whole_text_data() {
    QTest::addColumn<QByteArray>("bytes");
    // After "d" come CR, CR LF, LF and CR: the first ends "d" and the other three each end an
    // empty line. The final character has no break after it.
    QTest::newRow("breaks of every kind")
        << QByteArray("a\r\nb\rc\nd\r\r\n\n\re\r\n\xD0\xBA\xD0\xBB\r\n\xE6\x97\xA5");
    QTest::newRow("bom, then a bom starting a later line")
        << QByteArray("\xEF\xBB\xBFhead\r\n\xEF\xBB\xBFsecond\r\n");
    // Six bytes, including both NULs. The last CR ends its line although no byte follows that
    // could be an LF.
    QTest::newRow("NUL and a trailing lone CR") << QByteArray("x\0y\r\0\r", 6);
    QTest::newRow("only breaks") << QByteArray("\r\n\r\n\n\r");
    // The four-byte character starts at offset 3000 of its line, so reading in pieces must not
    // split it or the three-byte one after it.
    QByteArray long_line(3000, 'q');
    long_line.append("\xF0\x9F\x98\x80 \xE2\x82\xAC\r\nend");
    QTest::newRow("a line longer than the pieces") << long_line;
}

// On UTF-8 the store reads the lines the old whole-text reader gave, and
// writes the file back byte for byte.
void TestDbFile::store_reads_as_whole_text() {
    QFETCH(QByteArray, bytes);
    const LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    // The expected lines take another route: decode everything at once, then split. The rows are
    // valid UTF-8, so no code page is needed.
    QString text = decode_file_bytes(bytes, "").text;
    // The mark at the start belongs to the file; one further on is text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QCOMPARE(store, split_db_lines(text));
    QCOMPARE(store.encoded(), bytes);
}

// A byte that is not UTF-8 far into the file: only its line is read in the
// code page, the UTF-8 lines before it stay UTF-8.
void TestDbFile::late_legacy_byte_decodes_its_line_only() {
    QTemporaryDir dir;
    const QString path = dir.filePath("late.hvdn");
    QByteArray bytes;
    // Adds three-line records until the UTF-8 part reaches 1,500,000 bytes, which makes index 1
    // the first "body" line.
    for (int i = 0; bytes.size() < 1500000; ++i)
        bytes += "~^~^~^~note " + QByteArray::number(i) + "\r\nbody \xD0\xBA\r\n\r\n";
    bytes += "\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
    write_bytes(path, bytes);
    const LoadResult r = load_db_file(path, "windows-1251");
    QCOMPARE(r.status, LoadStatus::Ok);
    // An empty codec does not promise that the lines are all UTF-8: the last one here was read in
    // windows-1251.
    QCOMPARE(r.lines.codec(), QByteArray());
    // Read in the code page, D0 BA would have been the two characters "Рє".
    QCOMPARE(r.lines.at(1), QString::fromUtf8("body к"));
    QCOMPARE(r.lines.constLast(), QString::fromUtf8("Привет"));
}

void TestDbFile::whole_version_data() {
    QTest::addColumn<QByteArray>("on_disk");
    QTest::addColumn<QByteArray>("last_known");
    QTest::addColumn<Wholeness>("wholeness");
    // 37 bytes: the first header line ends at 14, the second starts at 20 and ends at 33. The
    // left() calls below rely on these offsets.
    const QByteArray last = "~^~^~^~alpha\r\na1\r\n\r\n~^~^~^~beta\r\nb1\r\n";
    QTest::addRow("as last known") << last << last << Wholeness::Whole;
    QTest::addRow("grown") << last + "~^~^~^~gamma\r\n" << last << Wholeness::Whole;
    // Shorter than the known version, but it differs at offset 15 ("2" for "1"). Only an exact
    // beginning of the known bytes counts as cut, not a smaller size.
    QTest::addRow("changed, shorter") << QByteArray("~^~^~^~alpha\r\n") + "a2\r\n"
                                      << last << Wholeness::Whole;
    // No bytes are also a beginning of any version, so emptiness has to be decided before the test
    // for a cut.
    QTest::addRow("empty") << QByteArray() << last << Wholeness::Empty;
    QTest::addRow("empty, nothing known") << QByteArray() << QByteArray() << Wholeness::Empty;
    QTest::addRow("cut mid-line") << last.left(30) << last << Wholeness::Cut;
    QTest::addRow("cut after a line") << last.left(14) << last << Wholeness::Cut;
    // Only the final LF is missing, and a lone CR still ends a line, so both versions split into
    // the same lines. The cut shows only when bytes are compared.
    QTest::addRow("one byte short") << last.chopped(1) << last << Wholeness::Cut;
    // The same 30 bytes as in the "cut mid-line" row, but with no known version to measure against
    // they are accepted.
    QTest::addRow("nothing known") << last.left(30) << QByteArray() << Wholeness::Whole;
}

// An empty file, or the first bytes of the version last read or written,
// is no version to take.
void TestDbFile::whole_version() {
    QFETCH(QByteArray, on_disk);
    QFETCH(QByteArray, last_known);
    QFETCH(Wholeness, wholeness);
    QCOMPARE(version_wholeness(on_disk, last_known), wholeness);
    // The overload for stores must agree with the one for raw bytes, so a store has to keep the
    // exact breaks and ending of its file.
    QCOMPARE(version_wholeness(LineStore::from_bytes(on_disk, ""),
                               LineStore::from_bytes(last_known, "")),
             wholeness);
}

// Runs on QCoreApplication, so no display is needed. The .moc include has to stay because the
// Q_OBJECT class is declared in this source file; without it the meta-object code is not compiled
// in.
QTEST_GUILESS_MAIN(TestDbFile)
#include "tst_db_file.moc"
