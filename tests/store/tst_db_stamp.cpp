#include "../common/result_rows.h"
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "app/file_commands.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/record_edit.h"
#include "store/session.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QDir>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate today(2024, 3, 10);

const QByteArray three_notes =
    "~^~^~^~alpha\r\na1\r\n\r\n~^~^~^~beta\r\nb1\r\n\r\n~^~^~^~gamma\r\n";

// A copy of the program: a session in notes mode that opened `path` as
// File > Open does, indexed for an empty search.
struct Copy {
    SettingsFile settings;
    Session session;
    Copy(const QString& ini, const QString& path) : settings(ini) {
        session.notes.path = path;
        if (!open_database(session, settings, path, today).ok)
            qFatal("cannot open %s", qPrintable(path));
        reload_notes(session, {}, {}, false);
    }
    RecordEditInput input(const QString& keys) const {
        RecordEditInput in;
        in.keys_field = keys;
        in.editor_lines = {keys + " body"};
        in.today = today;
        return in;
    }
    DbWriteResult add(const QString& keys) { return add_record(session, input(keys)).written; }
    int row(const QString& keys) const { return rows_of(session.result_rows, keys).value(0, -1); }
};

using Writer = std::function<DbWriteResult(Copy&, const QString& dir)>;

// Bytes this process has read so far, as the kernel counts them.
qint64 bytes_read_so_far() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Overwrites the file's bytes in place (same inode, same size).
void overwrite_in_place(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that has not been written for a while, as a database usually is.
void let_settle() {
    QThread::msleep(250);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestDbStamp : public QObject {
    Q_OBJECT
  private slots:
    void change_on_disk_data();
    void change_on_disk();
    void stamp_kinds();
    void every_writer_refuses_a_changed_file_data();
    void every_writer_refuses_a_changed_file();
    void two_copies_overwrite_or_reload();
    void other_mode_on_the_same_file_notices_the_write();
    void change_during_the_write_is_kept();
    void still_file_is_not_read_again();
    void start_reads_each_database_once();
    void write_right_after_the_stamp_is_noticed_data();
    void write_right_after_the_stamp_is_noticed();
    void own_write_is_known_without_reading_data();
    void own_write_is_known_without_reading();
};

void TestDbStamp::change_on_disk_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QByteArray>("after");  // null: removed
    QTest::addColumn<bool>("keep_time");    // give the file back its old modification time
    QTest::addColumn<bool>("changed");

    QTest::addRow("same bytes, same time") << three_notes << three_notes << true << false;
    QTest::addRow("same bytes, newer time") << three_notes << three_notes << false << false;
    QTest::addRow("same size and time, other bytes")
        << three_notes << QByteArray(three_notes).replace("a1", "A1") << true << true;
    QTest::addRow("grown") << three_notes << three_notes + "more\r\n" << true << true;
    QTest::addRow("emptied") << three_notes << QByteArray("") << false << true;
    QTest::addRow("removed") << three_notes << QByteArray() << false << false;
    QTest::addRow("created where there was none") << QByteArray() << three_notes << false << true;
    QTest::addRow("still none") << QByteArray() << QByteArray() << false << false;
}

void TestDbStamp::change_on_disk() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, keep_time);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    if (!before.isNull())
        write_bytes(path, before);
    const QDateTime time = QFileInfo(path).lastModified();
    const DbStamp stamp = take_db_stamp(path);

    QFile::remove(path);
    if (!after.isNull())
        write_bytes(path, after);
    if (!after.isNull() && time.isValid()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime set = keep_time ? time : time.addSecs(5);
        QVERIFY(file.setFileTime(set, QFileDevice::FileModificationTime));
    }
    QCOMPARE(changed_on_disk(stamp, path), changed);
}

void TestDbStamp::stamp_kinds() {
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.hvdn");
    write_bytes(file, three_notes);
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.hvdn")));

    const DbStamp present = take_db_stamp(file);
    QCOMPARE(present.kind, DbStamp::Kind::Present);
    QCOMPARE(present.size, three_notes.size());
    QCOMPARE(take_db_stamp(dir.filePath("none.hvdn")).kind, DbStamp::Kind::Missing);
    QCOMPARE(take_db_stamp(dir.path()).kind, DbStamp::Kind::Unreadable);
    QCOMPARE(take_db_stamp(dir.filePath("dangling.hvdn")).kind, DbStamp::Kind::Unreadable);

    // A file chosen in the save dialog is written over as it is; a file the
    // stamp knows nothing of (another path) counts as changed.
    QVERIFY(!changed_on_disk(chosen_db_stamp(file), file));
    QVERIFY(changed_on_disk(take_db_stamp(dir.filePath("other.hvdn")), file));
}

void TestDbStamp::every_writer_refuses_a_changed_file_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addRow("add") << Writer([](Copy& c, const QString&) { return c.add("delta"); });
    QTest::addRow("save") << Writer([](Copy& c, const QString&) {
        return save_record_on_show(c.session, c.row("beta"), c.input("beta")).written;
    });
    QTest::addRow("delete") << Writer([](Copy& c, const QString&) {
        return delete_record(c.session, c.row("beta"), {}, today).written;
    });
    QTest::addRow("import") << Writer([](Copy& c, const QString& dir) {
        const QString other = dir + "/other.hvdn";
        write_bytes(other, "~^~^~^~imported\r\n");
        return import_file(c.session, other, {}, today).written;
    });
}

// The file another copy wrote stays as that copy left it, and the change
// stays in the refused copy's list.
void TestDbStamp::every_writer_refuses_a_changed_file() {
    QFETCH(Writer, writer);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, three_notes);
    Copy first(dir.filePath("hvd.ini"), path);
    Copy second(dir.filePath("hvd.ini"), path);
    QVERIFY(second.add("from second").ok());
    const QByteArray theirs = read_bytes(path);
    const QStringList before = first.session.notes.lines();

    QCOMPARE(writer(first, dir.path()).status, WriteStatus::ChangedOnDisk);
    QCOMPARE(read_bytes(path), theirs);
    QVERIFY(first.session.notes.lines() != before);
    QVERIFY(!first.session.notes.lines().contains("~^~^~^~from second"));
}

void TestDbStamp::two_copies_overwrite_or_reload() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, three_notes);
    Copy first(dir.filePath("hvd.ini"), path);
    Copy second(dir.filePath("hvd.ini"), path);

    QVERIFY(second.add("from second").ok());
    QCOMPARE(first.add("from first").status, WriteStatus::ChangedOnDisk);
    QVERIFY(write_current_db(first.session, WriteCheck::Overwrite).ok());
    QCOMPARE(read_bytes(path), crlf(first.session.notes.lines()));
    QVERIFY(first.add("first again").ok()); // its own write is no change

    QCOMPARE(second.add("lost").status, WriteStatus::ChangedOnDisk);
    QVERIFY(open_database(second.session, second.settings, path, today).ok);
    QCOMPARE(crlf(second.session.notes.lines()), read_bytes(path));
    QVERIFY(second.add("after reload").ok());
    QVERIFY(read_bytes(path).contains("~^~^~^~first again"));
    QVERIFY(!read_bytes(path).contains("lost"));
}

// Both modes on one file: the write of one is a change for the other.
void TestDbStamp::other_mode_on_the_same_file_notices_the_write() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = session.tasks.path = dir.filePath("both.hvdn");
    write_bytes(session.notes.path, three_notes);
    stamp_databases(session);
    session.notes.replace_lines({"~^~^~^~notes view"});
    session.tasks.replace_lines({"~^~^~^~tasks view"});
    QVERIFY(write_current_db(session).ok());
    session.mode = Mode::Tasks;
    QCOMPARE(write_current_db(session).status, WriteStatus::ChangedOnDisk);
    QCOMPARE(read_bytes(session.notes.path), QByteArray("~^~^~^~notes view\r\n"));
}

namespace {

ino_t inode_of(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Waits until the writer has read `path` for its check for changes, then
// changes it as another program would. True when the change landed before
// the writer's new file replaced `path`.
bool change_after_the_check(const QString& path, const QByteArray& theirs,
                            std::atomic<bool>& watching) {
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0 ||
        inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) < 0) {
        watching = true;
        return false;
    }
    const ino_t before = inode_of(path);
    watching = true;
    alignas(inotify_event) char buffer[4096];
    pollfd wait{fd, POLLIN, 0};
    const bool checked = poll(&wait, 1, 20000) > 0 && read(fd, buffer, sizeof buffer) > 0;
    close(fd);
    if (!checked || inode_of(path) != before)
        return false;
    write_bytes(path, theirs); // in place: the same file, new bytes
    return true;
}

} // namespace

// Another program writes the file while the program's own write is under
// way: the new file does not replace theirs, and the user is asked.
void TestDbStamp::change_during_the_write_is_kept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, three_notes);
    Copy copy(dir.filePath("hvd.ini"), path);
    // Large enough that writing it takes far longer than the change does.
    copy.session.notes.apply([](LineStore& lines, DbChange& change) {
        change.appended_from = lines.size();
        for (int i = 0; i < 400000; ++i)
            lines << QStringLiteral("~^~^~^~record %1").arg(i) << QStringLiteral("body");
    });
    const QByteArray theirs = three_notes + "~^~^~^~theirs\r\n";
    bool landed = false;
    std::atomic<bool> watching = false;
    std::thread other([&] { landed = change_after_the_check(path, theirs, watching); });
    while (!watching)
        std::this_thread::yield();
    const DbWriteResult written = write_current_db(copy.session);
    other.join();
    if (!landed)
        QSKIP("the change came after the write had ended");
    QCOMPARE(written.status, WriteStatus::ChangedOnDisk);
    QCOMPARE(read_bytes(path), theirs);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{".notes.hvdn.lock", "hvd.ini", "notes.hvdn"}));
}

// A file that has been still since its stamp is known unchanged from its
// state alone; a stamp of bytes just written learns the state on its first
// check, so the next one reads nothing either.
void TestDbStamp::still_file_is_not_read_again() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    const QByteArray bytes = three_notes + QByteArray(4 << 20, 'x');
    write_bytes(path, bytes);
    let_settle();
    DbStamp stamp = take_db_stamp(path);
    qint64 before = bytes_read_so_far();
    QVERIFY(!changed_on_disk(stamp, path));
    QVERIFY(unchanged_since(stamp, path));
    QVERIFY2(bytes_read_so_far() - before < (1 << 20), "the file was read again");

    stamp = stamp_of_bytes(path, bytes); // as a write leaves it
    QVERIFY(unchanged_since(stamp, path));
    before = bytes_read_so_far();
    QVERIFY(unchanged_since(stamp, path));
    QVERIFY2(bytes_read_so_far() - before < (1 << 20), "the learned state was not used");
}

void TestDbStamp::write_right_after_the_stamp_is_noticed_data() {
    QTest::addColumn<bool>("settled"); // the file was still before the stamp
    QTest::addColumn<bool>("learned"); // the stamp was checked once before the write
    QTest::addRow("fresh file") << false << false;
    QTest::addRow("fresh file, checked once") << false << true;
    QTest::addRow("settled file") << true << false;
    QTest::addRow("settled file, checked once") << true << true;
}

// A write of the same size in place, at once after the stamp (within the
// same tick of the file times when the file was fresh), is still a change.
void TestDbStamp::write_right_after_the_stamp_is_noticed() {
    QFETCH(bool, settled);
    QFETCH(bool, learned);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, three_notes);
    if (settled)
        let_settle();
    DbStamp stamp = take_db_stamp(path);
    if (learned)
        QVERIFY(unchanged_since(stamp, path));
    overwrite_in_place(path, QByteArray(three_notes).replace("a1", "A1"));
    QVERIFY(changed_on_disk(stamp, path));
    QVERIFY(!unchanged_since(stamp, path));
}

// What another program does to the file at once after the program's write.
enum class AfterWrite { Nothing, InPlace, InPlaceOldTimes, ReplacedByRename };
Q_DECLARE_METATYPE(AfterWrite)

void TestDbStamp::own_write_is_known_without_reading_data() {
    QTest::addColumn<AfterWrite>("after");
    QTest::addRow("nothing") << AfterWrite::Nothing;
    QTest::addRow("same size in place") << AfterWrite::InPlace;
    QTest::addRow("same size in place, modification time put back") << AfterWrite::InPlaceOldTimes;
    QTest::addRow("same size, replaced by a rename") << AfterWrite::ReplacedByRename;
}

// Two edits in a row: the second trusts the state the first one's write
// left and reads nothing of the old file; a change of the same size made
// at once after the write (within the same tick of the file times) is
// still caught.
void TestDbStamp::own_write_is_known_without_reading() {
    QFETCH(AfterWrite, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.hvdn");
    write_bytes(path, three_notes + QByteArray(4 << 20, 'x') + "\r\n");
    Copy copy(dir.filePath("hvd.ini"), path);
    QVERIFY(copy.add("delta").ok());

    const QByteArray ours = read_bytes(path);
    const QByteArray theirs = QByteArray(ours).replace("a1", "A1");
    struct stat written {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
    if (after == AfterWrite::InPlace || after == AfterWrite::InPlaceOldTimes)
        overwrite_in_place(path, theirs);
    if (after == AfterWrite::InPlaceOldTimes) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, written.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    if (after == AfterWrite::ReplacedByRename) {
        write_bytes(dir.filePath("other"), theirs);
        QVERIFY(::rename(QFile::encodeName(dir.filePath("other")).constData(),
                         QFile::encodeName(path).constData()) == 0);
    }

    const qint64 before = bytes_read_so_far();
    const DbWriteResult second = copy.add("epsilon");
    if (after != AfterWrite::Nothing) {
        QCOMPARE(second.status, WriteStatus::ChangedOnDisk);
        QCOMPARE(read_bytes(path), theirs);
        return;
    }
    QVERIFY(second.ok());
    QVERIFY2(bytes_read_so_far() - before < (1 << 20), "the old file was read again");
}

// The start-up stamps each database from the bytes it loads: one read of
// each file, and the same stamp a separate read would give.
void TestDbStamp::start_reads_each_database_once() {
    QTemporaryDir dir;
    Session session;
    session.notes.path = dir.filePath("notes.hvdn");
    session.tasks.path = dir.filePath("tasks.hvdt"); // missing
    const QByteArray bytes = three_notes + QByteArray(4 << 20, 'x');
    write_bytes(session.notes.path, bytes);
    const SettingsFile settings(dir.filePath("hvd.ini"));
    const qint64 before = bytes_read_so_far();
    QVERIFY(load_databases(session, settings).isEmpty());
    QVERIFY2(bytes_read_so_far() - before < bytes.size() + (1 << 20), "a database was read twice");

    const DbStamp apart = take_db_stamp(session.notes.path);
    QCOMPARE(session.notes.stamp.kind, DbStamp::Kind::Present);
    QCOMPARE(session.notes.stamp.size, apart.size);
    QCOMPARE(session.notes.stamp.hash, apart.hash);
    QVERIFY(session.notes.stamp.at_start);
    QCOMPARE(session.tasks.stamp.kind, DbStamp::Kind::Missing);
    QVERIFY(!changed_on_disk(session.notes.stamp, session.notes.path));
}

QTEST_GUILESS_MAIN(TestDbStamp)
#include "tst_db_stamp.moc"
