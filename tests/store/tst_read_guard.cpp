#include "../common/special_files.h"
#include "../common/test_files.h"
#include "store/db_file.h"
#include "store/db_stamp.h"
#include "store/import.h"
#include "store/session.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// What may sit at a database path besides a database: special files, files
// too large to hold, files that are no database at all. None of them may
// block, crash, or be written over.

namespace {

const QDate today(2020, 3, 5);
const QByteArray held = "~^~^~^~kept\r\nbody\r\n";

// A notes session over `dir`/notes.hvdn holding `held`.
Session notes_session(const QTemporaryDir& dir) {
    Session session;
    session.notes.path = dir.filePath("notes.hvdn");
    write_bytes(session.notes.path, held);
    session.notes.replace_lines(load_db_file(session.notes.path, {}).lines);
    session.notes.stamp = take_db_stamp(session.notes.path);
    return session;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_limited_by_tools = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_space_limited_by_tools = true;
#else
constexpr bool address_space_limited_by_tools = false;
#endif
#else
constexpr bool address_space_limited_by_tools = false;
#endif

// The address space the process holds now.
qint64 address_space_in_use() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

class TestReadGuard : public QObject {
    Q_OBJECT
  private slots:
    void special_files_are_refused_at_once_data();
    void special_files_are_refused_at_once();
    void huge_file_is_refused_before_reading_data();
    void huge_file_is_refused_before_reading();
    void foreign_content_data();
    void foreign_content();
    void import_of_a_foreign_file_needs_consent();
    void running_out_of_memory_is_a_message();
};

void TestReadGuard::special_files_are_refused_at_once_data() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : special_kinds())
        QTest::addRow("%s", qPrintable(kind)) << kind;
}

// Each of these hung the program (a pipe with no writer, a device that never
// ends) or read as an empty database that the next save would replace.
void TestReadGuard::special_files_are_refused_at_once() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.hvdn");
    QVERIFY(make_special(path, kind));
    QElapsedTimer timer;
    timer.start();

    const LoadResult loaded = load_db_file(path, {});
    QCOMPARE(loaded.status, LoadStatus::Refused);
    QVERIFY2(loaded.error.contains("\"" + path + "\"") &&
                 loaded.error.contains("not an ordinary file"),
             qPrintable(loaded.error));
    QVERIFY(loaded.lines.isEmpty());
    QCOMPARE(take_db_stamp(path).kind, DbStamp::Kind::Unreadable);

    Session session = notes_session(dir);
    const ImportResult imported = import_file(session, path, {}, today);
    QCOMPARE(imported.status, ImportStatus::Unreadable);
    QVERIFY2(imported.message.contains("not an ordinary file"), qPrintable(imported.message));
    QCOMPARE(session.notes.lines(), load_db_file(session.notes.path, {}).lines);
    QCOMPARE(read_bytes(session.notes.path), held);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestReadGuard::huge_file_is_refused_before_reading_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("shown");
    QTest::addRow("2 GB") << (qint64(2) << 30) << "2.1 GB";
    QTest::addRow("one byte past the limit") << max_db_file_bytes + 1 << "1.0 GB";
}

void TestReadGuard::huge_file_is_refused_before_reading() {
    QFETCH(qint64, size);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.hvdn");
    QVERIFY(make_sparse_file(path, size));
    QElapsedTimer timer;
    timer.start();

    const LoadResult loaded = load_db_file(path, {});
    QCOMPARE(loaded.status, LoadStatus::Refused);
    const QString expected = "\"" + path + "\" is too large to open: " + shown;
    QVERIFY2(loaded.error.startsWith(expected), qPrintable(loaded.error));
    QCOMPARE(take_db_stamp(path).kind, DbStamp::Kind::Unreadable);

    Session session = notes_session(dir);
    const ImportResult imported = import_file(session, path, {}, today);
    QCOMPARE(imported.status, ImportStatus::Unreadable);
    QVERIFY2(imported.message.contains(expected), qPrintable(imported.message));
    QCOMPARE(read_bytes(session.notes.path), held);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(QFileInfo(path).size(), size);
}

void TestReadGuard::foreign_content_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("foreign");
    QTest::addRow("database") << held << false;
    QTest::addRow("empty file") << QByteArray() << false;
    QTest::addRow("header after loose lines") << QByteArray("loose\n\n~^~^~^~k\nb\n") << false;
    QTest::addRow("header after blanks") << QByteArray("  \t~^~^~^~k\r\n") << false;
    QTest::addRow("plain text") << QByteArray("Dear diary,\r\ntoday\r\n") << true;
    QTest::addRow("only line breaks") << QByteArray("\r\n\r\n") << true;
    QTest::addRow("marker inside a line") << QByteArray("see ~^~^~^~k\n") << true;
    QTest::addRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
    QTest::addRow("NUL within a database") << QByteArray("~^~^~^~k\r\na\0b\r\n", 14) << true;
    QByteArray late_nul = held + QByteArray(70000, 'x');
    late_nul += '\0';
    QTest::addRow("NUL past the first 64 KB") << late_nul << false;
    QByteArray edge = held + QByteArray(65536 - held.size() - 1, 'x');
    edge += '\0';
    QTest::addRow("NUL as the 65,536th byte") << edge << true;
    QTest::addRow("legacy code page, no header") << QByteArray("\xc0\xf0\xe8\r\n") << true;
}

void TestReadGuard::foreign_content() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, foreign);
    QTemporaryDir dir;
    const QString path = dir.filePath("some.hvdn");
    write_bytes(path, bytes);
    const LoadResult loaded = load_db_file(path, {});
    QCOMPARE(loaded.status, LoadStatus::Ok);
    QCOMPARE(loaded.looks_foreign, foreign);
}

void TestReadGuard::import_of_a_foreign_file_needs_consent() {
    QTemporaryDir dir;
    Session session = notes_session(dir);
    const QString path = dir.filePath("letter.txt");
    write_bytes(path, "Dear diary,\r\n");

    const ImportResult asked = import_file(session, path, {}, today);
    QCOMPARE(asked.status, ImportStatus::Question);
    QCOMPARE(asked.message,
             "\"" + path + "\" does not look like a Halvedon database. Open it anyway?");
    QCOMPARE(session.notes.lines(), (QStringList{"~^~^~^~kept", "body"}));
    QCOMPARE(read_bytes(session.notes.path), held);

    const ImportResult accepted = import_file(session, path, {}, today, ForeignFile::Accept);
    QCOMPARE(accepted.status, ImportStatus::Imported);
    QVERIFY(accepted.written.ok());
    QCOMPARE(read_bytes(session.notes.path), held + "Dear diary,\r\n");
}

// A file the program could hold by size but not in the memory it has: the
// failed allocation ends the load with a message instead of the program.
void TestReadGuard::running_out_of_memory_is_a_message() {
    if (address_space_limited_by_tools)
        QSKIP("AddressSanitizer reserves more address space than the limit this test sets");
    QTemporaryDir dir;
    const QString path = dir.filePath("big.hvdn");
    QVERIFY(make_sparse_file(path, 600'000'000));
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_AS, &before) == 0);
    const qint64 in_use = address_space_in_use();
    QVERIFY(in_use > 0);
    rlimit tight = before;
    tight.rlim_cur = rlim_t(in_use + 300'000'000);
    QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
    LoadResult loaded = load_db_file(path, {});
    QVERIFY(setrlimit(RLIMIT_AS, &before) == 0);
    QCOMPARE(loaded.status, LoadStatus::Refused);
    QVERIFY2(loaded.error.startsWith("There is not enough memory to open \"" + path + "\""),
             qPrintable(loaded.error));
    QVERIFY(loaded.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestReadGuard)
#include "tst_read_guard.moc"
