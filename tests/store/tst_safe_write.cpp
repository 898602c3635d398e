/*
 * Drives the safe writer and copier into success and failure, then checks what is left on disk:
 * the target has to hold its old bytes or the new ones whole, with no stray file beside it. A
 * typical case puts an old file in a temporary folder or a small tmpfs, sets up an obstacle such
 * as a full disk or a link, calls the writer, and compares the returned result with the bytes,
 * names and modes found. In the full-disk cases the old file must be in place before the space is
 * taken. Cases share no state, and those needing a tmpfs skip themselves where none is available.
 */
#include "../common/full_disk.h"
#include "../common/scoped_mount.h"
#include "../common/test_files.h"
#include "store/db_file.h"
#include "store/safe_write.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each 30-odd byte block carries its own offset, so a shifted or repeated block shows up in a
// comparison: the first holds "keywords 0", the next "keywords 30". A shorter result is a prefix
// of a longer one, so tests must compare whole contents and not just the start.
QByteArray bytes_of(int size) {
    QByteArray b;
    while (b.size() < size)
        b += "~^~^~^~keywords " + QByteArray::number(b.size()) + "\r\nbody line\r\n";
    // The loop overshoots by up to one block, and the cut may fall inside a line: size 10 gives
    // "~^~^~^~key".
    return b.left(size);
}

// Every name in `dir` but the filler: no temporary file may stay behind.
QStringList names_in(const QString& dir) {
    // Hidden is needed to see dot files, and System to see FIFOs and broken links, all of which
    // QDir leaves out otherwise. QDir sorts by name by default, which the comparison with two
    // names relies on.
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to supply the
// rows for its namesake. Each test makes its own folder or file system, so they can be run singly
// or reordered.
class TestSafeWrite : public QObject {
    Q_OBJECT
  private slots:
    void full_disk_keeps_old_file_data();
    void full_disk_keeps_old_file();
    void streamed_full_disk_keeps_old_file();
    void source_giving_up_keeps_old_file();
    void nearly_full_disk_loses_nothing();
    void read_only_file_system();
    void refuses_what_is_no_regular_file();
    void links_data();
    void links();
    void permissions_data();
    void permissions();
    void change_before_rename_keeps_old_file();
    void private_dir();
    void copy_is_a_file_of_its_own();
    void copy_of_a_missing_file_keeps_the_old_one();
};

void TestSafeWrite::full_disk_keeps_old_file_data() {
    QTest::addColumn<int>("old_size");
    QTest::addColumn<int>("new_size");
    // Both sizes fit in one page, so overwriting in place could succeed even on a full disk. The
    // expected failure shows that the new bytes need room of their own.
    QTest::addRow("175 bytes") << 175 << 180;
    QTest::addRow("7.5 KB") << 7680 << 7700;
    QTest::addRow("larger than a write buffer") << 200000 << 200100;
    // Ten bytes would fit easily in the space of the old file, but that space is not free until
    // the old file has been replaced, so this write has to fail too.
    QTest::addRow("new file smaller than the old") << 7680 << 10;
}

// The new file cannot be written whole: the old one stays byte for byte, the
// reason is given, and nothing is left behind.
void TestSafeWrite::full_disk_keeps_old_file() {
    QFETCH(int, old_size);
    QFETCH(int, new_size);
    ScopedTmpfs fs(512 * 1024);
    if (!fs.available())
        QSKIP(qPrintable(fs.reason()));
    const QString path = fs.filePath("notes.hvdn");
    const QByteArray old = bytes_of(old_size);
    write_bytes(path, old);
    // Filling comes after the old file is written; the other way round there would be no room for
    // the file whose survival is tested.
    fill_up(fs.path());
    const SafeWriteResult r = write_file_safely(path, bytes_of(new_size));
    QVERIFY(!r.ok);
    // `changed` is kept for a file that someone else altered, so running out of space must not set
    // it.
    QVERIFY(!r.changed);
    QVERIFY2(r.error.contains(path) && r.error.contains("No space left on device"),
             qPrintable(r.error));
    QCOMPARE(read_bytes(path), old);
    QCOMPARE(names_in(fs.path()), QStringList{"notes.hvdn"});
}

// The same with the bytes handed over in many small pieces: the write that
// fails is one in the middle of the file.
void TestSafeWrite::streamed_full_disk_keeps_old_file() {
    ScopedTmpfs fs(512 * 1024);
    if (!fs.available())
        QSKIP(qPrintable(fs.reason()));
    const QString path = fs.filePath("notes.hvdn");
    const QByteArray old = bytes_of(7680);
    write_bytes(path, old);
    fill_up(fs.path());
    // A smaller filler leaves room for the write to begin. Of 512 KB, 480 go to the filler and 8
    // to the old file's two 4 KB pages, so roughly 24 KB remain for the 100000 bytes offered.
    QFile::remove(fs.filePath("filler"));
    write_bytes(fs.filePath("filler"), QByteArray(480 * 1024, 'f'));
    const QByteArray next = bytes_of(100000);
    int pieces = 0;
    const SafeWriteResult r = write_file_safely(path, [&](const ByteSink& sink) {
        // `pieces` goes up only after the sink has accepted a piece, because the early return
        // skips the increment. The whole content makes 100 pieces, so a count from 1 to 99 proves
        // that the failure came after the start and before the end.
        for (qsizetype at = 0; at < next.size(); at += 1000, ++pieces)
            if (!sink(QByteArrayView(next).sliced(at, std::min<qsizetype>(1000, next.size() - at))))
                return false;
        return true;
    });
    QVERIFY(!r.ok);
    QVERIFY2(pieces > 0 && pieces < 100, qPrintable(QString::number(pieces)));
    QVERIFY2(r.error.contains("No space left on device"), qPrintable(r.error));
    QCOMPARE(read_bytes(path), old);
    QCOMPARE(names_in(fs.path()), QStringList{"notes.hvdn"});
}

// A source that stops before the end never replaces the file.
void TestSafeWrite::source_giving_up_keeps_old_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, "old\r\n");
    // The sink is called first and the lambda then yields false whatever the sink returned, so the
    // source gives up after bytes have already been handed over.
    const SafeWriteResult r =
        write_file_safely(path, [](const ByteSink& sink) { return sink("half of it") && false; });
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(path), qPrintable(r.error));
    QCOMPARE(read_bytes(path), QByteArray("old\r\n"));
    QCOMPARE(names_in(dir.path()), QStringList{"notes.hvdn"});
}

// Writes of many sizes into a file system with a few pages left: each ends
// with the old file or the new one whole, and says which.
void TestSafeWrite::nearly_full_disk_loses_nothing() {
    ScopedTmpfs fs(512 * 1024);
    if (!fs.available())
        QSKIP(qPrintable(fs.reason()));
    const QString path = fs.filePath("notes.hvdn");
    // Holds what the file is known to contain, and so what a failed write has to leave behind.
    QByteArray current = bytes_of(7680);
    write_bytes(path, current);
    fill_up(fs.path());
    QFile::remove(fs.filePath("filler"));
    int tried = 0, failed = 0;
    qint64 lost = 0;
    for (int pages_free = 0; pages_free <= 6; ++pages_free) {
        // Emptying and refilling the filler in each round makes up for the change in size of the
        // notes file during the round before, so that `pages_free` is counted from a full disk
        // again.
        write_bytes(fs.filePath("filler"), {});
        fill_up(fs.path());
        QFile filler(fs.filePath("filler"));
        // Shrinking the filler by whole 4 KB pages releases exactly that much: at 6 pages, 24576
        // bytes. The lower bound of 0 keeps a small filler from being given a negative size.
        QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - pages_free * 4096)));
        // 4095, 4096 and 4097 lie around a page boundary, where one more byte costs another page.
        // A write that succeeds also changes the room left for the next size.
        for (const int size : {1, 100, 4095, 4096, 4097, 8000, 12288, 20000, 30000}) {
            const QByteArray next = bytes_of(size);
            const SafeWriteResult r = write_file_safely(path, next);
            ++tried;
            failed += r.ok ? 0 : 1;
            const QByteArray now = read_bytes(path);
            // This is a reference to `next` or `current`, so the comparison has to come before
            // `current` is assigned below.
            const QByteArray& expected = r.ok ? next : current;
            if (now != expected)
                lost += std::max(expected.size(), now.size());
            // Continues from what is really on disk, so that one damaged write is not counted
            // again by the writes after it.
            current = now;
        }
        QFile::remove(fs.filePath("filler"));
    }
    qInfo("full disk: %d writes tried, %d failed, %lld bytes lost", tried, failed, lost);
    // Both outcomes must occur, or the loop would have exercised only one of the two promises.
    QVERIFY(failed > 0 && failed < tried);
    QCOMPARE(lost, 0);
    QCOMPARE(names_in(fs.path()), QStringList{"notes.hvdn"});
}

void TestSafeWrite::read_only_file_system() {
    ScopedTmpfs fs(64 * 1024);
    if (!fs.available())
        QSKIP(qPrintable(fs.reason()));
    const QString path = fs.filePath("hvd.ini");
    write_bytes(path, "[Misc]\r\n");
    // The file system turns read-only after the old file is in place; the write then has to fail
    // with the system's own reason and leave the bytes readable.
    QVERIFY(fs.set_access(ScopedTmpfs::Access::ReadOnly));
    const SafeWriteResult r = write_file_safely(path, "[Misc]\r\nx=1\r\n");
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains("Read-only file system"), qPrintable(r.error));
    QCOMPARE(read_bytes(path), QByteArray("[Misc]\r\n"));
}

// A FIFO would block the writer's caller forever if it were opened; a folder
// or a device is no database either.
void TestSafeWrite::refuses_what_is_no_regular_file() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.hvdn");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link_to_device = dir.filePath("zero.hvdn");
    // The link itself could be replaced, but the writer follows it by default and so has to judge
    // the device at its end.
    QVERIFY(QFile::link("/dev/zero", link_to_device));
    QVERIFY(QDir(dir.path()).mkdir("folder.hvdn"));
    for (const QString& path : {fifo, link_to_device, dir.filePath("folder.hvdn")}) {
        const SafeWriteResult r = write_file_safely(path, "x");
        QVERIFY2(!r.ok && r.error.contains("not a regular file"), qPrintable(path));
    }
    // A refusal must also leave the obstacle alone: the FIFO is still there and the link is still
    // a link.
    QVERIFY(QFileInfo(fifo).isSymLink() == false && QFileInfo(fifo).exists());
    QVERIFY(QFileInfo(link_to_device).isSymLink());
}

void TestSafeWrite::links_data() {
    QTest::addColumn<bool>("replace_link");
    QTest::addRow("written through") << false;
    QTest::addRow("replaced") << true;
}

// A database kept as a link (to a synced folder, say) is written where the
// link leads and stays a link; a name where a planted link must not redirect
// the write gets a file of its own and the link's target is untouched.
void TestSafeWrite::links() {
    QFETCH(bool, replace_link);
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    const QString link = dir.filePath("hvdtmp.txt");
    write_bytes(target, "precious");
    QVERIFY(QFile::link(target, link));
    SafeWriteOptions options;
    options.replace_link = replace_link;
    QVERIFY(write_file_safely(link, "listing", options).ok);
    // Reading through the name gives the new text in both rows; only the link check and the
    // target's bytes tell the two behaviours apart.
    QCOMPARE(read_bytes(link), QByteArray("listing"));
    QCOMPARE(QFileInfo(link).isSymLink(), !replace_link);
    QCOMPARE(read_bytes(target), replace_link ? QByteArray("precious") : QByteArray("listing"));
}

void TestSafeWrite::permissions_data() {
    QTest::addColumn<int>("old_mode"); // -1: no old file
    // -1 here asks for no particular mode, in which case the mode of the replaced file is kept.
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");
    QTest::addRow("kept from the replaced file") << 0600 << -1 << 0600;
    QTest::addRow("kept when wider") << 0664 << -1 << 0664;
    QTest::addRow("asked for") << 0644 << 0600 << 0600;
    QTest::addRow("new file, asked for") << -1 << 0640 << 0640;
}

void TestSafeWrite::permissions() {
    QFETCH(int, old_mode);
    QFETCH(int, asked);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    if (old_mode >= 0) {
        write_bytes(path, "old");
        // Set explicitly because the umask may narrow the mode of a newly made file: 0664 under
        // umask 022 would become 0644, and the "kept when wider" row would start from the wrong
        // mode.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(old_mode)), 0);
    }
    SafeWriteOptions options;
    options.mode = asked;
    QVERIFY(write_file_safely(path, "new", options).ok);
    QCOMPARE(file_mode(path), expected);
}

void TestSafeWrite::change_before_rename_keeps_old_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, "theirs");
    SafeWriteOptions options;
    // Stands for another program having altered the file: the writer asks this before the rename,
    // and false makes it drop its new file and report `changed`.
    options.still_unchanged = [] { return false; };
    const SafeWriteResult r = write_file_safely(path, "mine", options);
    QVERIFY(!r.ok);
    QVERIFY(r.changed);
    QCOMPARE(read_bytes(path), QByteArray("theirs"));
    QCOMPARE(names_in(dir.path()), QStringList{"notes.hvdn"});
}

void TestSafeWrite::private_dir() {
    QTemporaryDir dir;
    // The parent "a" does not exist yet, so the call has to create the missing levels as well.
    const QString made = dir.filePath("a/halvedon");
    QVERIFY(make_private_dir(made));
    QCOMPARE(file_mode(made), 0700);
    QVERIFY(QDir(dir.path()).mkdir("shared"));
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 0755), 0);
    QVERIFY(make_private_dir(dir.filePath("shared")));
    QCOMPARE(file_mode(dir.filePath("shared")), 0755); // a folder the user made is left alone
    write_bytes(dir.filePath("file"), "x");
    // A file already has this name, so no folder can be made and the call has to report failure.
    QVERIFY(!make_private_dir(dir.filePath("file")));
}

// A copy shares nothing with its original that a later write of one could
// change in the other: never a hard link, whatever the file system.
void TestSafeWrite::copy_is_a_file_of_its_own() {
    QTemporaryDir dir;
    const QString from = dir.filePath("15_notes.hvdn");
    const QString to = dir.filePath("10__notes.hvdn");
    QByteArray bytes = bytes_of(3 << 20); // more than one read
    // A NUL early in the data would cut the copy to 17 bytes if the content were ever handled as a
    // C string.
    bytes[17] = '\0';
    write_bytes(from, bytes);
    write_bytes(to, "older ten-day copy");
    SafeWriteOptions options;
    options.mode = 0600;
    const SafeWriteResult r = copy_file_safely(from, to, options);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(read_bytes(to), bytes);
    QCOMPARE(file_mode(to), 0600);
    struct stat a {
    }, b{};
    QCOMPARE(::stat(QFile::encodeName(from).constData(), &a), 0);
    QCOMPARE(::stat(QFile::encodeName(to).constData(), &b), 0);
    // Inode numbers are unique within one file system, and both files lie in the same folder, so
    // different numbers mean different files. The link count of 1 adds that the original has no
    // second name anywhere.
    QVERIFY(a.st_ino != b.st_ino);
    QCOMPARE(int(a.st_nlink), 1);
    write_bytes(from, "changed");
    QCOMPARE(read_bytes(to), bytes);
    QCOMPARE(names_in(dir.path()), (QStringList{"10__notes.hvdn", "15_notes.hvdn"}));
}

void TestSafeWrite::copy_of_a_missing_file_keeps_the_old_one() {
    QTemporaryDir dir;
    const QString to = dir.filePath("10__notes.hvdn");
    write_bytes(to, "older ten-day copy");
    const SafeWriteResult r = copy_file_safely(dir.filePath("gone.hvdn"), to);
    QVERIFY(!r.ok);
    // The message has to name the destination, since that is the file the caller was trying to
    // renew.
    QVERIFY(r.error.contains("10__notes.hvdn"));
    QCOMPARE(read_bytes(to), QByteArray("older ten-day copy"));
    QCOMPARE(names_in(dir.path()), QStringList{"10__notes.hvdn"});
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safe_write.moc"
