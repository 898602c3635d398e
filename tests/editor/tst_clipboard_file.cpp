/*
 * Tests how a clipboard is saved to a file and read back. The first group covers the byte layout,
 * comparing the writer's output with fixed bytes and giving the reader valid, unusual and damaged
 * input. Then comes the registry that hands out ids for format names. The last group works with
 * real files and checks permissions, links, removal after reading and the choice of folder, which
 * depends on environment variables that EnvGuard sets for the length of a test.
 */
#include "editor/clipboard_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Repeatable filler from a xorshift generator with a fixed start, so a failing comparison can be
// reproduced. The start must not be zero, because the generator would then stay at zero.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        bytes[i] = char(x & 0xFF); // zeros included
    }
    return bytes;
}

// The permission bits, or -1 when the path cannot be examined. lstat looks at a link itself
// instead of what it points to.
int file_mode(const QString& path) {
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets or clears an environment variable for one test and puts it back after.
class EnvGuard {
  public:
    // A null value removes the variable, while an empty but non-null one would set it to an empty
    // string.
    EnvGuard(const char* name, const QByteArray& value) : name_(name) {
        // Remembered apart from the value, so that a variable set to an empty string is not
        // confused with one that was unset.
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~EnvGuard() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

// Holds no fields: the tests that need a folder make their own, so each test can be run alone.
class TestClipboardFile : public QObject {
    Q_OBJECT
  private slots:
    void round_trip_data();
    void round_trip();
    void several_entries_keep_order();
    void exact_layout();
    void integer_forms_data();
    void integer_forms();
    void reader_accepts_data();
    void reader_accepts();
    void malformed_refused_data();
    void malformed_refused();
    void every_truncation_refused();
    void name_registry();
    void file_is_private_and_removed();
    void file_replaces_earlier_one();
    void symlink_refused();
    void unwritable_folder_reported();
    void folder_choice();
    void own_folder_must_be_private();
};

// The expected name tag depends on the text: 0x06 for ASCII up to 255 characters, 0x0C for longer
// ASCII and 0x14 once a character lies outside ASCII. The sizes sit around the points where the
// stored size needs a wider integer.
void TestClipboardFile::round_trip_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("name_tag");
    QTest::addRow("one byte, standard") << 1 << "" << 1 << 0x06;
    QTest::addRow("mime name") << 0xC000 << "text/plain" << 127 << 0x06;
    QTest::addRow("size 128") << 200 << "text/html" << 128 << 0x06;
    QTest::addRow("size 32768") << 13 << "x" << 32768 << 0x06;
    QTest::addRow("size 3 MB") << 0xFFFF << "image/png" << 3 * 1024 * 1024 << 0x06;
    QTest::addRow("ascii name 255") << 0xC001 << QString(255, u'a') << 5 << 0x06;
    QTest::addRow("ascii name 256") << 0xC001 << QString(256, u'b') << 5 << 0x0C;
    QTest::addRow("ascii name 70000") << 0xC001 << QString(70000, u'c') << 5 << 0x0C;
    QTest::addRow("latin name") << 0xC002 << QStringLiteral("text/x-ñandú") << 9 << 0x14;
    QTest::addRow("cjk and emoji name")
        << 0xC003 << QStringLiteral("application/x-名前-\U0001F600") << 2 << 0x14;
    // The length is given because the name goes on after the NUL.
    QTest::addRow("name with nul") << 0xC004 << QString::fromUtf8("a\0b", 3) << 2 << 0x06;
}

void TestClipboardFile::round_trip() {
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, name_tag);
    const SavedClipboardFormat entry{format, name, pattern(size)};
    const QByteArray bytes = write_saved_clipboard({entry});
    // The id takes a tag byte plus one, two or four bytes, counted as signed: 127 needs 2 in all,
    // 200 needs 3, and 0xC000, being above 32767, needs 5. With the start byte in front, the name
    // tag of that last one is at offset 6.
    const qsizetype id_length = format <= 127 ? 2 : format <= 32767 ? 3 : 5;
    QCOMPARE(int(uchar(bytes[1 + id_length])), name_tag);
    const SavedClipboard read = read_saved_clipboard(bytes);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.formats.size(), 1);
    QCOMPARE(read.formats[0].format, format);
    QCOMPARE(read.formats[0].name, name);
    QCOMPARE(read.formats[0].data, entry.data);
}

void TestClipboardFile::several_entries_keep_order() {
    const QList<SavedClipboardFormat> entries = {{0xC000, "text/html", "<b>x</b>"},
                                                 {1, "", pattern(300)},
                                                 {0xC001, "text/plain", "x"},
                                                 {0xC002, "application/x-a", pattern(70000)}};
    const SavedClipboard read = read_saved_clipboard(write_saved_clipboard(entries));
    QCOMPARE(read.error, QString());
    QCOMPARE(read.formats.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(read.formats[i].format, entries[i].format);
        QCOMPARE(read.formats[i].name, entries[i].name);
        QCOMPARE(read.formats[i].data, entries[i].data);
    }
    // An empty list is written and read without entries.
    QCOMPARE(read_saved_clipboard(write_saved_clipboard({})).formats.size(), 0);
}

// Start byte 01, then for each entry the id, the name and the size followed by the data, and 00 at
// the end. The first entry reads 02 01 for id 1, 06 00 for the empty name, 02 01 for size 1 and 41
// for "A".
void TestClipboardFile::exact_layout() {
    const QByteArray bytes =
        write_saved_clipboard({{1, "", "A"}, {0xC000, "ab", QByteArray(200, 'z')}});
    // The ninth byte, 04, is already the tag of the second id; its four value bytes open the next
    // slice.
    QCOMPARE(bytes.left(9).toHex(' '), QByteArray("01 02 01 06 00 02 01 41 04"));
    // Values are stored low byte first: 0xC000 as 00 c0 00 00 and the size 200 as c8 00.
    QCOMPARE(bytes.mid(9, 11).toHex(' '), QByteArray("00 c0 00 00 06 02 61 62 03 c8 00"));
    QCOMPARE(bytes.mid(20), QByteArray(200, 'z') + QByteArray(1, '\0'));
}

// Each value takes the narrowest signed form that holds it. 127 fits in one byte, but 128 would
// read back as negative there and takes two, 80 00.
void TestClipboardFile::integer_forms_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::addRow("127") << qint64(127) << QByteArray("02 7f");
    QTest::addRow("-128") << qint64(-128) << QByteArray("02 80");
    QTest::addRow("128") << qint64(128) << QByteArray("03 80 00");
    QTest::addRow("-129") << qint64(-129) << QByteArray("03 7f ff");
    QTest::addRow("32767") << qint64(32767) << QByteArray("03 ff 7f");
    QTest::addRow("32768") << qint64(32768) << QByteArray("04 00 80 00 00");
    QTest::addRow("int32 max") << qint64(INT32_MAX) << QByteArray("04 ff ff ff 7f");
    QTest::addRow("past 32 bits") << (qint64(1) << 32) << QByteArray("13 00 00 00 00 01 00 00 00");
}

void TestClipboardFile::integer_forms() {
    QFETCH(qint64, value);
    QFETCH(QByteArray, hex);
    ClipboardWriter writer;
    writer.write_integer(value);
    QCOMPARE(writer.data().toHex(' '), hex);
    // The reader delivers 32-bit values, so the 64-bit row is checked for its written bytes only.
    if (value <= INT32_MAX) {
        ClipboardReader reader(writer.data());
        qint32 read = 0;
        QVERIFY(reader.read_integer(read));
        QCOMPARE(qint64(read), value);
        QVERIFY(reader.at_end());
    }
}

// Forms this writer never produces but the layout allows.
void TestClipboardFile::reader_accepts_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    // The count 3 is in UTF-16 units, not bytes. The last unit is half of a surrogate pair and
    // must come through unchanged.
    QTest::addRow("utf-16 name") << QByteArray("01 02 05 12 03000000 6100 ac20 3dd8 02 01 41 00")
                                 << 5 << QStringLiteral("a€\xD83D") << QByteArray("A");
    // Id 7 in four bytes, a one-letter name with a four-byte length and size 2 in two bytes: the
    // reader must not insist on the narrowest form.
    QTest::addRow("wide forms of small numbers")
        << QByteArray("01 04 07000000 0c 01000000 78 03 0200 4142 00") << 7 << "x"
        << QByteArray("AB");
    QTest::addRow("empty utf-8 name")
        << QByteArray("01 02 09 14 00000000 02 01 5a 00") << 9 << "" << QByteArray("Z");
}

void TestClipboardFile::reader_accepts() {
    QFETCH(QByteArray, hex);
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    // fromHex() skips the spaces that separate the fields in the rows.
    const SavedClipboard read = read_saved_clipboard(QByteArray::fromHex(hex));
    QCOMPARE(read.error, QString());
    QCOMPARE(read.formats.size(), 1);
    QCOMPARE(read.formats[0].format, format);
    QCOMPARE(read.formats[0].name, name);
    QCOMPARE(read.formats[0].data, data);
}

// Most rows take the small valid entry 01 02 01 06 00 02 01 41 00 and spoil one field, so that
// each refusal has a single cause.
void TestClipboardFile::malformed_refused_data() {
    QTest::addColumn<QByteArray>("hex");
    QTest::addRow("empty file") << QByteArray("");
    QTest::addRow("no start tag") << QByteArray("00");
    QTest::addRow("no end tag") << QByteArray("01 02 01 06 00 02 01 41");
    QTest::addRow("data cut short") << QByteArray("01 02 01 06 00 02 05 41 00");
    QTest::addRow("integer cut short") << QByteArray("01 04 01 00");
    QTest::addRow("unknown name tag") << QByteArray("01 02 01 07 00 02 01 41 00");
    QTest::addRow("64-bit size") << QByteArray("01 02 01 06 00 13 0100000000000000 41 00");
    QTest::addRow("64-bit format id") << QByteArray("01 13 0100000000000000 06 00 02 01 41 00");
    QTest::addRow("string tag as integer") << QByteArray("01 06 00 06 00 02 01 41 00");
    QTest::addRow("long name past the end") << QByteArray("01 02 01 0c ffffff7f 41 00");
    QTest::addRow("negative name length") << QByteArray("01 02 01 14 ffffffff 41 00");
    // The count is 0x40000000 units. Doubled to bytes it no longer fits a signed 32-bit integer,
    // so the limit check has to hold without that overflow.
    QTest::addRow("utf-16 count past the end") << QByteArray("01 02 01 12 00000040 41 00");
    QTest::addRow("huge data size") << QByteArray("01 02 01 06 00 04 ffffff7f 41 00");
    QTest::addRow("negative data size") << QByteArray("01 02 01 06 00 02 ff 00");
    // An entry without data is refused, although a file without entries is accepted.
    QTest::addRow("zero data size") << QByteArray("01 02 01 06 00 02 00 00");
    QTest::addRow("format id zero") << QByteArray("01 02 00 06 00 02 01 41 00");
    // Low byte first this is 0x10000, or 65536, one more than the largest id allowed.
    QTest::addRow("format id past 65535") << QByteArray("01 04 00000100 06 00 02 01 41 00");
    QTest::addRow("bad utf-8 name") << QByteArray("01 02 01 14 01000000 ff 02 01 41 00");
    QTest::addRow("bytes after the end") << QByteArray("01 00 00");
}

void TestClipboardFile::malformed_refused() {
    QFETCH(QByteArray, hex);
    const SavedClipboard read = read_saved_clipboard(QByteArray::fromHex(hex));
    QVERIFY(read.error.startsWith(QStringLiteral("Saved clipboard unreadable at byte")));
    // Entries read before the fault are not handed out either: an error comes with an empty list.
    QVERIFY(read.formats.isEmpty());
}

// The three entries use all the name forms the writer has, so the cuts fall inside each of them.
// The last cut removes just the end byte, and even that must be refused.
void TestClipboardFile::every_truncation_refused() {
    const QByteArray whole = write_saved_clipboard(
        {{1, "", "A"}, {0xC000, QString(300, u'n'), "xy"}, {0xC001, "ñ", QByteArray(40000, 'q')}});
    QCOMPARE(read_saved_clipboard(whole).formats.size(), 3);
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        // A heap copy of exactly `cut` bytes, so a read past it is caught by
        // the sanitizer build.
        const QByteArray prefix(whole.constData(), cut);
        QVERIFY2(!read_saved_clipboard(prefix).error.isEmpty(), qPrintable(QString::number(cut)));
    }
}

// Ids are given out in sequence from first_id, a known name gets its earlier id back, and 0 means
// refused, either for an empty name or because the range is used up.
void TestClipboardFile::name_registry() {
    ClipboardFormatNames names;
    const int html = names.register_format("text/html");
    QCOMPARE(html, ClipboardFormatNames::first_id);
    QCOMPARE(names.register_format("text/plain"), html + 1);
    QCOMPARE(names.register_format("text/html"), html);
    QCOMPARE(names.register_format(""), 0);
    QCOMPARE(names.format_name(html + 1), QStringLiteral("text/plain"));
    // An id below the range and one not yet given out both yield an empty name.
    QCOMPARE(names.format_name(1), QString());
    QCOMPARE(names.format_name(html + 2), QString());
    // Two ids are taken already, so counting from 2 up to the difference between last and first
    // fills the rest exactly. The names are plain numbers and cannot match the earlier ones.
    for (int i = 2; i <= ClipboardFormatNames::last_id - ClipboardFormatNames::first_id; ++i)
        QVERIFY(names.register_format(QString::number(i)) > 0);
    QCOMPARE(names.register_format("one too many"), 0);
    // A full registry still finds the names it has.
    QCOMPARE(names.register_format("text/plain"), html + 1);
}

void TestClipboardFile::file_is_private_and_removed() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.tmp");
    const QByteArray data = write_saved_clipboard({{0xC000, "text/plain", pattern(100000)}});
    QCOMPARE(write_clipboard_file(path, data), QString());
    QCOMPARE(file_mode(path), 0600);
    QByteArray read;
    QCOMPARE(take_clipboard_file(path, read), QString());
    QCOMPARE(read, data);
    QVERIFY(!QFile::exists(path));
    // Taking the file also deleted it, so a second attempt fails with a message that names the
    // path.
    QVERIFY(take_clipboard_file(path, read).contains(path));
}

// The earlier file is longer and readable by others. Neither its mode nor its remaining bytes may
// survive the write.
void TestClipboardFile::file_replaces_earlier_one() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.tmp");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(QByteArray(5000, 'e'));
    earlier.close();
    QVERIFY(earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QCOMPARE(write_clipboard_file(path, "new"), QString());
    QCOMPARE(file_mode(path), 0600);
    QByteArray read;
    QCOMPARE(take_clipboard_file(path, read), QString());
    QCOMPARE(read, QByteArray("new"));
}

// With a link at the path, both writing and taking must fail. The link stays in place and the file
// it points to keeps its content.
void TestClipboardFile::symlink_refused() {
    QTemporaryDir dir;
    const QString path = dir.filePath("hvd.tmp");
    const QString target = dir.filePath("victim");
    QFile victim(target);
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();
    QVERIFY(QFile::link(target, path));
    const QString error = write_clipboard_file(path, "secret");
    QVERIFY(error.contains(path));
    QVERIFY(error.contains("link"));
    QByteArray read;
    QVERIFY(!take_clipboard_file(path, read).isEmpty());
    QVERIFY(read.isEmpty());
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("keep me"));
    QVERIFY(QFileInfo(path).isSymLink());
}

// A missing parent folder makes the creation fail for any user, even one whom permission bits
// would not stop.
void TestClipboardFile::unwritable_folder_reported() {
    const QString path = QStringLiteral("/nonexistent-halvedon-folder/hvd.tmp");
    const QString error = write_clipboard_file(path, "x");
    QVERIFY(error.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(path)));
    QVERIFY(error.contains(QStringLiteral("No such file")));
}

// TEMP comes first, then XDG_RUNTIME_DIR. With neither set, a folder of its own is created under
// TMPDIR with mode 0700.
void TestClipboardFile::folder_choice() {
    QTemporaryDir tmp;
    QString error;
    {
        EnvGuard temp("TEMP", "/some/temp");
        EnvGuard xdg("XDG_RUNTIME_DIR", "/run/user/x");
        QCOMPARE(saved_clipboard_path(error), QStringLiteral("/some/temp/hvd.tmp"));
    }
    {
        EnvGuard temp("TEMP", QByteArray());
        EnvGuard xdg("XDG_RUNTIME_DIR", "/run/user/x");
        QCOMPARE(saved_clipboard_folder(error), QStringLiteral("/run/user/x"));
    }
    EnvGuard temp("TEMP", QByteArray());
    EnvGuard xdg("XDG_RUNTIME_DIR", QByteArray());
    EnvGuard tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const QString own = saved_clipboard_folder(error);
    QCOMPARE(error, QString());
    // The temporary folder may itself be reached through a link, so the expected side is resolved
    // before comparing.
    QCOMPARE(QFileInfo(own).dir().path(), QDir(tmp.path()).canonicalPath());
    QCOMPARE(file_mode(own), 0700);
    // The second call finds the folder already there and must accept it.
    QCOMPARE(saved_clipboard_folder(error), own);
}

void TestClipboardFile::own_folder_must_be_private() {
    QTemporaryDir tmp;
    EnvGuard temp("TEMP", QByteArray());
    EnvGuard xdg("XDG_RUNTIME_DIR", QByteArray());
    EnvGuard tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    QString error;
    const QString own = saved_clipboard_folder(error);
    QVERIFY(!own.isEmpty());
    // Others may now read and enter the folder (mode 0755), so it must be refused.
    QVERIFY(QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther));
    QCOMPARE(saved_clipboard_folder(error), QString());
    QVERIFY(error.contains(own));
    // The folder has to go before a link can take its name.
    QVERIFY(QDir(own).removeRecursively());
    // The link leads to a folder that QTemporaryDir made for its owner alone, so the refusal has
    // to come from the link and not from the target's mode.
    QVERIFY(QFile::link(tmp.path(), own));
    // Emptied so that the text checked below can only come from the second refusal.
    error.clear();
    QCOMPARE(saved_clipboard_path(error), QString());
    QVERIFY(error.contains("not a private folder"));
}

// The tests run without an application object, as neither the layout nor the file handling needs
// an event loop.
QTEST_APPLESS_MAIN(TestClipboardFile)
#include "tst_clipboard_file.moc"
