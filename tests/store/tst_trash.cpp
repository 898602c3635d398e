// The trash beside a database: entries written and read back, the limits,
// the file written through the checked writer, and records brought back.
#include "../common/full_disk.h"
#include "../common/result_rows.h"
#include "../common/scoped_mount.h"
#include "../common/special_files.h"
#include "../common/test_database.h"
#include "../common/test_files.h"
#include "app/db_operations.h"
#include "app/settings_file.h"
#include "app/trash_start.h"
#include "store/db_file.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/session.h"
#include "store/trash.h"
#include "store/trash_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A fixed date and time keep the ages and the expected time lines independent of the clock. `now`
// is built from `today`, so their order here matters.
const QDate today(2024, 3, 10);
const QDateTime now(today, QTime(10, 42));

// The shared test database, with its trash and a delete that keeps the old
// record there first.
struct Db : TestDatabase {
    Db(Mode mode, const QStringList& lines) : TestDatabase(mode, lines, ::today) {}
    // Worked out from the session at every call, so a test that changes `backup_dir` after
    // construction gets the trash in the new place.
    TrashFile trash() const { return current_trash(session, {}); }
    // A trash that cannot be read gives an empty list, just like one without entries. Tests
    // therefore check the size or an index before they rely on the content.
    QList<TrashEntry> entries() const {
        const TrashRead read = read_trash_file(trash());
        return read.ok ? read_trash_entries(read.lines) : QList<TrashEntry>{};
    }
    // Does what a user's delete does, in the order that protects the record: the copy goes to the
    // trash first, and the delete follows only if that worked. A failing QVERIFY in here records
    // the failure but returns only from this helper, so the calling test goes on.
    void del(const QString& keys) {
        // The row is looked up once, before either call, since the keywords can no longer be found
        // after the delete.
        const int row = row_of(keys);
        QVERIFY(trash_before_delete(session, row, {}, now).ok);
        QVERIFY(delete_record(session, row, {}, today).written.ok());
    }
};

RecordEditInput note_input(const QString& keys, const QStringList& body) {
    RecordEditInput in;
    in.keys_field = keys;
    in.editor_lines = body;
    in.today = today;
    return in;
}

// Reduces entries to their keywords by parsing the header line of each record. `value(0)` gives an
// empty string for an entry without lines, where indexing would be out of range.
QStringList entry_keys(const QList<TrashEntry>& entries) {
    QStringList keys;
    for (const TrashEntry& e : entries)
        keys << read_header_text(header_text_of_line(e.record.value(0))).keys.toString();
    return keys;
}

// A trash holding one entry per key, each put there at its date.
QStringList trash_of(const QList<std::pair<QString, QDate>>& entries) {
    // Entries come out in the order given, and the callers list them oldest first, as a trash that
    // is appended to would hold them. The pair {"old", date} becomes a header, a "Deleted" line at
    // 09:00 and the line "body of old".
    QStringList lines;
    for (const auto& [keys, date] : entries)
        lines << trash_entry_lines({"~^~^~^~" + keys, "body of " + keys}, TrashReason::Deleted,
                                   QDateTime(date, QTime(9, 0)));
    return lines;
}

// alpha and beta end with an empty line that separates them from the next record, while gamma ends
// the file without one. The separators do not belong to the content: beta is expected back from
// the trash as its header, b1 and b2.
const QStringList three_notes{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "b2", "",
                              "~^~^~^~gamma", "g1"};
const QString task_t0 = "~^~^~^~t0~-~-~-~20240320,,,2,1,0,0,0,0,10,,,,,,";

} // namespace

// Each test that needs a database builds its own Db, so nothing but the constants above is shared
// and the order of the tests does not matter.
class TestTrash : public QObject {
    Q_OBJECT
  private slots:
    void entry_reads_back_data();
    void entry_reads_back();
    void limits_data();
    void limits();
    void limits_come_from_the_settings();
    void new_trash_takes_the_database_permissions();
    void trash_that_cannot_be_read_is_not_written_over_data();
    void trash_that_cannot_be_read_is_not_written_over();
    void full_disk_keeps_the_old_trash();
    void delete_then_restore_data();
    void delete_then_restore();
    void replaced_version_comes_back_beside_the_new_one();
    void save_that_changes_nothing_keeps_nothing();
    void equal_keywords_restored_together_are_told_apart();
    void restored_entry_leaves_the_trash();
};

// `record` is what goes into the trash and `kept` is what must come out. The two differ only where
// empty lines at the end are dropped; an empty line inside the body stays.
void TestTrash::entry_reads_back_data() {
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QStringList>("kept");
    QTest::addRow("note with a body")
        << QStringList{"~^~^~^~alpha beta", "line 1", "", "line 3"} << int(TrashReason::Deleted)
        << QStringList{"~^~^~^~alpha beta", "line 1", "", "line 3"};
    QTest::addRow("empty lines at the end dropped")
        << QStringList{"~^~^~^~alpha", "a1", "", ""} << int(TrashReason::Replaced)
        << QStringList{"~^~^~^~alpha", "a1"};
    QTest::addRow("header alone") << QStringList{"~^~^~^~alpha"} << int(TrashReason::Deleted)
                                  << QStringList{"~^~^~^~alpha"};
    QTest::addRow("task keeps its options")
        << QStringList{task_t0, "do it"} << int(TrashReason::Deleted)
        << QStringList{task_t0, "do it"};
    // Only the line directly after the header is the entry's time line. Here the entry reads
    // header, "Replaced 2024-03-10 10:42", "Deleted 2020-01-01 00:00", x, and the second of those
    // dated lines must come back as body text.
    QTest::addRow("body that looks like a time line")
        << QStringList{"~^~^~^~alpha", "Deleted 2020-01-01 00:00", "x"}
        << int(TrashReason::Replaced)
        << QStringList{"~^~^~^~alpha", "Deleted 2020-01-01 00:00", "x"};
}

void TestTrash::entry_reads_back() {
    QFETCH(QStringList, record);
    QFETCH(int, reason);
    QFETCH(QStringList, kept);
    // An older entry in front makes the reader find the border between two entries; with a single
    // entry, a reader that never splits would pass as well.
    const QStringList before = trash_of({{"older", today.addDays(-3)}});
    const QStringList lines = trash_entry_lines(record, TrashReason(reason), now);
    // The time line sits at index 1, between header and body, and its first word is what carries
    // the reason through the file.
    QCOMPARE(lines.value(1), (reason == int(TrashReason::Deleted) ? "Deleted " : "Replaced ") +
                                 QString("2024-03-10 10:42"));
    const QList<TrashEntry> entries = read_trash_entries(before + lines);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].record, kept);
    QCOMPARE(int(entries[1].reason), reason);
    // The time is stored to the minute. `now` has no seconds, so it reads back equal; a value such
    // as 10:42:30 would not.
    QCOMPARE(entries[1].when, now);
    // `lines` is the entry as it stands in the file, time line included, whereas `record` is the
    // entry without that line.
    QCOMPARE(entries[1].lines, lines);
    QCOMPARE(entries[0].record, (QStringList{"~^~^~^~older", "body of older"}));
}

// An entry stays if either limit covers it: it is among the newest `max_entries`, or it is at most
// `days` old. Only an entry that fails both is dropped, so each row sets the two limits against
// each other.
void TestTrash::limits_data() {
    QTest::addColumn<int>("max_entries");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("kept");
    // Five entries, oldest first: 40, 35, 20, 3 and 0 days old.
    QTest::addRow("defaults keep the last 30 days")
        << 1000 << 30 << QStringList{"a", "b", "c", "d", "e"};
    // The newest three are c, d and e. A limit of 1 day alone would have kept only e.
    QTest::addRow("count keeps more than days") << 3 << 1 << QStringList{"c", "d", "e"};
    // The count alone would keep only e, but c at 20 days and d at 3 days are within the 30.
    QTest::addRow("days keep more than count") << 1 << 30 << QStringList{"c", "d", "e"};
    QTest::addRow("count alone") << 2 << 0 << QStringList{"d", "e"};
    // A limit of 0 days still covers an entry made today, as its age is 0, so e survives even with
    // a count of 0.
    QTest::addRow("nothing kept but today") << 0 << 0 << QStringList{"e"};
    QTest::addRow("the day at the limit is kept") << 0 << 20 << QStringList{"c", "d", "e"};
}

void TestTrash::limits() {
    QFETCH(int, max_entries);
    QFETCH(int, days);
    QFETCH(QStringList, kept);
    // Text before the first header belongs to no entry. Pruning has to carry it over and must not
    // count it as an entry or throw it away.
    QStringList lines{"a line before any entry"};
    lines << trash_of({{"a", today.addDays(-40)},
                       {"b", today.addDays(-35)},
                       {"c", today.addDays(-20)},
                       {"d", today.addDays(-3)},
                       {"e", today}});
    const QStringList pruned = pruned_trash_lines(lines, {max_entries, days}, today);
    QCOMPARE(pruned.value(0), QString("a line before any entry"));
    QCOMPARE(entry_keys(read_trash_entries(pruned)), kept);
}

// The limits come from the settings file at start; a trash that loses
// nothing is not written at all.
void TestTrash::limits_come_from_the_settings() {
    // The database is opened for notes, yet both trashes are checked: the limits apply to each
    // file by itself, whichever mode is active.
    Db d(Mode::Notes, three_notes);
    const QString ini = d.dir.filePath("hvd.ini");
    // A negative number of days protects nothing, so only the count of 1 holds. In the notes trash
    // "new" stays and "old" goes; in the tasks trash the single entry is the newest one and stays
    // despite its 400 days.
    write_bytes(ini, "[Misc]\r\ntrash_entries=1\r\ntrash_days=-5\r\n");
    QVERIFY(QDir().mkpath(d.session.backup_dir));
    const QString notes_trash = d.session.backup_dir + "trash_notes.hvdn";
    const QString tasks_trash = d.session.backup_dir + "trash_tasks.hvdt";
    write_bytes(notes_trash, crlf(trash_of({{"old", today.addDays(-400)}, {"new", today}})));
    const QByteArray tasks_bytes = crlf(trash_of({{"only", today.addDays(-400)}}));
    write_bytes(tasks_trash, tasks_bytes);
    const QDateTime tasks_time = QFileInfo(tasks_trash).lastModified();
    // Lets the clock move on, so that a rewrite with the same bytes would still show as a later
    // modification time.
    QTest::qSleep(20);
    QCOMPARE(prune_trashes(d.session, SettingsFile(ini), today), QStringList());
    QCOMPARE(read_bytes(notes_trash), crlf(trash_of({{"new", today}})));
    QCOMPARE(read_bytes(tasks_trash), tasks_bytes);
    QCOMPARE(QFileInfo(tasks_trash).lastModified(), tasks_time);
}

// The trash reads like the database, so it is as private; a link planted
// where it goes is replaced, never written through.
void TestTrash::new_trash_takes_the_database_permissions() {
    Db d(Mode::Notes, three_notes);
    // These flags make 0640, a mode that differs from the usual defaults, so finding it on the
    // trash shows that it was taken from the database.
    QVERIFY(QFile::setPermissions(d.session.notes.path,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The folder has to exist before the link can be planted in it.
    QVERIFY(QDir().mkpath(d.session.backup_dir));
    const QString planted = d.dir.filePath("planted");
    write_bytes(planted, "not the trash");
    const QString path = d.trash().path;
    QCOMPARE(path, d.session.backup_dir + "trash_notes.hvdn");
    QVERIFY(QFile::link(planted, path));
    QVERIFY(trash_before_delete(d.session, d.row_of("beta"), {}, now).ok);
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(read_bytes(planted), QByteArray("not the trash"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits that `st_mode` also holds and leaves the permission bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // Comparing the whole file also shows that nothing was read in through the planted link: the
    // trash starts afresh with beta alone.
    QCOMPARE(read_bytes(path), crlf({"~^~^~^~beta", "Deleted 2024-03-10 10:42", "b1", "b2"}));
}

void TestTrash::trash_that_cannot_be_read_is_not_written_over_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addRow("a folder") << "folder"
                              << "is a folder";
    QTest::addRow("larger than a database may be") << "1.1 GB"
                                                   << "is too large to open: 1.1 GB";
    QTest::addRow("a named pipe") << "fifo"
                                  << "not an ordinary file";
}

// The message gives the true reason, and whatever is there stays as it was.
void TestTrash::trash_that_cannot_be_read_is_not_written_over() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Db d(Mode::Notes, three_notes);
    const QString path = d.trash().path;
    // For the folder case the trash path itself becomes a directory. The other kinds need only its
    // parent, because the file or pipe is created at that path next.
    QVERIFY(QDir().mkpath(kind == "folder" ? path : QFileInfo(path).absolutePath()));
    if (kind == "1.1 GB")
        QVERIFY(make_sparse_file(path, 1'100'000'000));
    else if (kind == "fifo")
        QVERIFY(make_fifo(path));
    const TrashWriteResult kept = trash_before_delete(d.session, d.row_of("beta"), {}, now);
    QVERIFY(!kept.ok);
    QVERIFY2(kept.error.contains(path), qPrintable(kept.error));
    QVERIFY2(kept.error.contains(reason), qPrintable(kept.error));
    // An unreadable trash must not be reported as a conflict with another program, which would
    // send the user looking for the wrong cause.
    QVERIFY2(!kept.error.contains("changed by another program"), qPrintable(kept.error));
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), kind == "folder");
    // An unchanged size shows that the large file was neither cut short nor replaced by a new
    // trash.
    if (kind == "1.1 GB")
        QCOMPARE(after.size(), 1'100'000'000);
}

void TestTrash::full_disk_keeps_the_old_trash() {
    ScopedTmpfs fs(64 * 1024);
    if (!fs.available())
        QSKIP(qPrintable(fs.reason()));
    Db d(Mode::Notes, three_notes);
    // The trailing slash is needed because file names are appended to `backup_dir` directly. Only
    // the trash moves to the small file system; the database stays in its own folder.
    d.session.backup_dir = fs.path() + "/";
    // This first entry goes in while there is still room, so that the failing write afterwards has
    // an old trash to preserve.
    QVERIFY(trash_before_delete(d.session, d.row_of("alpha"), {}, now).ok);
    const QByteArray before = read_bytes(d.trash().path);
    fill_up(fs.path());
    const TrashWriteResult kept = trash_before_delete(d.session, d.row_of("beta"), {}, now);
    QVERIFY(!kept.ok);
    QVERIFY2(kept.error.contains("No space left on device"), qPrintable(kept.error));
    QCOMPARE(read_bytes(d.trash().path), before);
}

void TestTrash::delete_then_restore_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("db");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("record");
    QTest::addRow("note") << Mode::Notes << three_notes << "beta"
                          << QStringList{"~^~^~^~beta", "b1", "b2"};
    // The task's header carries options after its keywords. Expecting the identical line back
    // shows that a restore does not rebuild the header from the keywords alone.
    QTest::addRow("task with its options")
        << Mode::Tasks
        << QStringList{"~^~^~^~t1~-~-~-~20240301,,,0,0,1,3,0,0,0,,,,,,", "x", task_t0, "d1"} << "t0"
        << QStringList{task_t0, "d1"};
}

void TestTrash::delete_then_restore() {
    QFETCH(Mode, mode);
    QFETCH(QStringList, db);
    QFETCH(QString, keys);
    QFETCH(QStringList, record);
    Db d(mode, db);
    d.del(keys);
    QVERIFY(!d.file().contains(crlf(record)));
    const QList<TrashEntry> entries = d.entries();
    // Gives the index of the newest entry that was deleted, or -1 if there is none, so it has to
    // be checked before it is used as an index.
    const qsizetype last = last_deleted_entry(entries);
    QVERIFY(last >= 0);
    QCOMPARE(entries[last].record, record);
    const RestoreResult restored = restore_from_trash(d.session, {entries[last]}, today);
    QVERIFY(!restored.refused);
    QVERIFY(restored.written.ok());
    QCOMPARE(restored.keys, QStringList{keys});
    // A restored record is appended and does not return to its old place: beta stood between alpha
    // and gamma and is now last.
    QVERIFY(d.file().endsWith(crlf(record)));
}

// Save keeps the version it replaces; brought back, it takes "+" since the
// new version holds its keywords.
void TestTrash::replaced_version_comes_back_beside_the_new_one() {
    Db d(Mode::Notes, three_notes);
    const RecordEditInput in = note_input("alpha", {"pasted over"});
    // Has to run before the save, while the session still holds the version about to be replaced.
    QVERIFY(trash_before_save(d.session, d.row_of("alpha"), in, {}, now).ok);
    QVERIFY(save_record_on_show(d.session, d.row_of("alpha"), in).written.ok());
    const QList<TrashEntry> entries = d.entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].reason, TrashReason::Replaced);
    // The only entry is a replaced version, and those do not count as deleted records, so there is
    // no last deletion to offer.
    QCOMPARE(last_deleted_entry(entries), -1);
    const RestoreResult restored = restore_from_trash(d.session, entries, today);
    QCOMPARE(restored.keys, QStringList{"alpha+"});
    // The save has already moved alpha from the start of the file to its end, so the tail holds
    // the new version followed by the restored one.
    QVERIFY(d.file().endsWith(crlf({"~^~^~^~alpha", "pasted over", "", "~^~^~^~alpha+", "a1"})));
}

void TestTrash::save_that_changes_nothing_keeps_nothing() {
    Db d(Mode::Notes, three_notes);
    // Spaces around the keywords and empty lines at the end do not make a change, so this input
    // equals the stored beta. The result is still ok: having nothing to keep is no failure.
    QVERIFY(trash_before_save(d.session, d.row_of("beta"),
                              note_input(" beta ", {"b1", "b2", "", ""}), {}, now)
                .ok);
    QVERIFY(
        trash_before_save(d.session, d.row_of("beta"), note_input("b", {"changed"}), {}, now).ok);
    // Not even an empty trash file may have been created by the two calls.
    QVERIFY(!QFileInfo::exists(d.trash().path));
}

void TestTrash::equal_keywords_restored_together_are_told_apart() {
    Db d(Mode::Notes, three_notes);
    d.del("alpha");
    d.reload();
    // A new record with the keywords of the deleted one gives the trash, after the second delete,
    // two entries that differ only in body and time line content.
    const RecordEditInput in = note_input("alpha", {"second"});
    QVERIFY(add_record(d.session, in).written.ok());
    d.del("alpha");
    // Both go back in one call, in trash order. The first finds "alpha" free and takes it; the
    // second must see the name just taken, though it was not in the database when the call began,
    // and becomes "alpha+".
    const RestoreResult restored = restore_from_trash(d.session, d.entries(), today);
    QCOMPARE(restored.keys, (QStringList{"alpha", "alpha+"}));
    QVERIFY(d.file().endsWith(crlf({"~^~^~^~alpha", "a1", "~^~^~^~alpha+", "second"})));
}

void TestTrash::restored_entry_leaves_the_trash() {
    Db d(Mode::Notes, three_notes);
    d.del("alpha");
    d.del("gamma");
    const QList<TrashEntry> entries = d.entries();
    // Takes entries as read earlier and removes the matching ones from the trash file. alpha is at
    // index 0 because entries are added at the end, and gamma must survive the rewrite.
    QVERIFY(remove_from_trash(d.trash(), {entries[0]}).ok);
    QCOMPARE(entry_keys(d.entries()), QStringList{"gamma"});
}

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
