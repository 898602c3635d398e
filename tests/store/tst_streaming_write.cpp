// Databases are written in pieces straight into the new file, and the stamp
// of what was written is taken from those pieces: the bytes and the stamp
// must be those of the whole file encoded at once.
#include "../common/test_files.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/safe_write.h"
#include "store/session.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Large enough that changed lines fall on both sides of several hash blocks
// and of the writer's pieces, with legacy lines, invalid bytes and every break.
QByteArray generated_large_file() {
    QByteArray out;
    const char* breaks[] = {"\r\n", "\n", "\r\n", "\r"};
    for (int i = 0; out.size() < 3 * 1024 * 1024 + 77; ++i) {
        out += (i % 9 == 0 ? "~^~^~^~key " : "body ") + QByteArray::number(i);
        if (i % 13 == 0)
            out += " \xD2\xE5\xEA\xF1\xF2"; // windows-1251
        if (i % 29 == 0)
            out += " caf\xC3\xA9 \xFF";
        if (i % 31 == 0)
            out += QByteArray(" \0NUL", 5);
        out += breaks[i % 4];
    }
    return out + "no final break";
}

void add_files_of(const QString& dir) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
        QTest::addRow("%s", qPrintable(f.fileName())) << read_bytes(f.filePath());
}

} // namespace

class TestStreamingWrite : public QObject {
    Q_OBJECT
  private slots:
    void streamed_equals_whole_data();
    void streamed_equals_whole();
    void stamp_from_pieces_data();
    void stamp_from_pieces();
};

void TestStreamingWrite::streamed_equals_whole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("~^~^~^~a\r\nbody\r\n\r\n");
    QTest::newRow("LF") << QByteArray("~^~^~^~a\nbody\n\n");
    QTest::newRow("lone CR") << QByteArray("~^~^~^~a\rbody\r\r");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\r\r\n\n\re\r\n");
    QTest::newRow("no final break") << QByteArray("~^~^~^~a\r\nlast");
    QTest::newRow("trailing empty line") << QByteArray("x\r\n\r\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF~^~^~^~k\xC3\xA9\r\nb\r\n");
    QTest::newRow("NUL") << QByteArray("a\0b\r\n\0\r\n", 8);
    QTest::newRow("legacy") << QByteArray("~^~^~^~\xEC\xE8\xF0\r\n\xD2\xE5\xEA\r\n");
    QTest::newRow("invalid among UTF-8")
        << QByteArray("~^~^~^~caf\xC3\xA9\r\nstray \xFF\r\nd\xC3\xA9j\xC3\xA0\r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("3 MB, every kind of line") << generated_large_file();
    for (const char* target : {"fuzz_db_load", "fuzz_import", "fuzz_rating"})
        add_files_of(QStringLiteral(HALVEDON_FUZZ_CORPUS "/") + target);
}

// The old writer (the whole file's bytes at once) and the streaming one give
// the same file, untouched and after edits at the start, the middle and the
// end; the stamp taken while writing is the stamp of the file written.
void TestStreamingWrite::streamed_equals_whole() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    LineStore store = LineStore::from_bytes(bytes, "windows-1251");
    for (int round = 0; round < 2; ++round) {
        const QByteArray whole = store.encoded();
        QVERIFY(write_file_safely(dir.filePath("old"), whole).ok);
        QVERIFY(write_db_file(dir.filePath("new"), store).ok);
        QCOMPARE(read_bytes(dir.filePath("new")), whole);

        Session session;
        session.notes.path = dir.filePath("db");
        session.notes.replace_lines(store);
        QVERIFY(write_current_db(session, WriteCheck::Overwrite).ok());
        QCOMPARE(read_bytes(session.notes.path), whole);
        const DbStamp on_disk = take_db_stamp(session.notes.path);
        QCOMPARE(session.notes.stamp.kind, DbStamp::Kind::Present);
        QCOMPARE(session.notes.stamp.size, on_disk.size);
        QCOMPARE(session.notes.stamp.hash, on_disk.hash);
        QVERIFY(!changed_on_disk(session.notes.stamp, session.notes.path));

        store.insert(0, QString::fromUtf8("~^~^~^~first ä"));
        store.replace(store.size() / 2, QString::fromUtf8("middle 日本 \u0416"));
        store.insert(store.size() / 3, QStringLiteral("third"));
        if (store.size() > 4)
            store.removeAt(store.size() - 2);
        store.append(QString());
    }
}

void TestStreamingWrite::stamp_from_pieces_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("cuts");
    const int block = 1 << 16;
    QTest::newRow("empty") << 0 << QList<int>{};
    QTest::newRow("one byte at a time") << 3000 << QList<int>{1};
    QTest::newRow("a block at once") << 4 * block << QList<int>{block};
    QTest::newRow("a block less one") << 4 * block + 5 << QList<int>{block - 1};
    QTest::newRow("a block and one") << 4 * block + 5 << QList<int>{block + 1};
    QTest::newRow("uneven") << 5 * block + 17 << QList<int>{7, 3 * block + 1, 100, block, 0};
}

// However the bytes are cut into pieces, the stamp is that of the whole.
void TestStreamingWrite::stamp_from_pieces() {
    QFETCH(int, size);
    QFETCH(QList<int>, cuts);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xFF);
    StampHasher hasher;
    qsizetype at = 0;
    for (int k = 0; at < size; ++k) {
        const qsizetype n = std::min<qsizetype>(cuts[k % cuts.size()], size - at);
        hasher.add(QByteArrayView(bytes).sliced(at, n));
        at += n;
    }
    const DbStamp whole = stamp_of_bytes("f", bytes);
    const DbStamp pieces = hasher.stamp("f");
    QCOMPARE(pieces.size, whole.size);
    QCOMPARE(pieces.hash, whole.hash);
    QTemporaryDir dir;
    write_bytes(dir.filePath("f"), bytes);
    QCOMPARE(take_db_stamp(dir.filePath("f")).hash, whole.hash);
}

QTEST_GUILESS_MAIN(TestStreamingWrite)
#include "tst_streaming_write.moc"
