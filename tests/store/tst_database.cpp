/*
 * Tests the Database object in memory and against real files in temporary folders. Edits go
 * through apply, append or replace_lines, and signal spies count what listeners hear. The file
 * tests set path and stamp first, since write compares the file with the stamp before it replaces
 * anything. Writing and merging are then judged by the returned status, the bytes on disk, the
 * unwritten flag and, after a failed write, the base lines.
 */
#include "../common/test_files.h"
#include "app/disk_changes.h"
#include "store/database.h"
#include "store/db_file.h"
#include "store/session.h"
#include "store/text_codec.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The one object per database file: every change of its lines is heard
// exactly once, a write that fails leaves the lines marked unwritten, and a
// change taken from disk is heard like any other.
class TestDatabase : public QObject {
    Q_OBJECT

  private:
    // Seven lines: three records of two lines, at 0, 2 and 4, and an empty last line. The
    // positions and counts expected in the tests are taken from this layout.
    static LineStore three_notes() {
        return {"~^~^~^~alpha", "a", "~^~^~^~beta", "b", "~^~^~^~gamma", "g", ""};
    }

  private slots:
    void apply_emits_changed_once_data();
    void apply_emits_changed_once();
    void replacing_the_list_emits_a_whole_list_change();
    void failed_write_leaves_the_lines_unwritten();
    void write_refused_when_the_file_changed_on_disk();
    void merge_from_disk_emits_changed();
    void a_copy_carries_the_data_but_no_connections();
};

// In a DbChange, -1 as a position means that nothing was removed or appended; an edit that leaves
// the change untouched reports -1, 0, -1 and emits no signal.
void TestDatabase::apply_emits_changed_once_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<qsizetype>("removed_at");
    QTest::addColumn<qsizetype>("removed_count");
    QTest::addColumn<qsizetype>("appended_from");
    QTest::addColumn<int>("emitted");
    const QStringList all = three_notes();
    QTest::addRow("append") << 0 << all + QStringList{"~^~^~^~delta"} << qsizetype(-1)
                            << qsizetype(0) << qsizetype(7) << 1;
    QTest::addRow("remove a record") << 1 << QStringList{all[0], all[1], all[4], all[5], all[6]}
                                     << qsizetype(2) << qsizetype(2) << qsizetype(-1) << 1;
    QTest::addRow("remove and append in one edit")
        << 2 << QStringList{all[2], all[3], all[4], all[5], all[6], all[0], "a, edited"}
        << qsizetype(0) << qsizetype(2) << qsizetype(5) << 1;
    QTest::addRow("nothing changed")
        << 3 << all << qsizetype(-1) << qsizetype(0) << qsizetype(-1) << 0;
}

void TestDatabase::apply_emits_changed_once() {
    QFETCH(int, edit);
    QFETCH(QStringList, after);
    QFETCH(qsizetype, removed_at);
    QFETCH(qsizetype, removed_count);
    QFETCH(qsizetype, appended_from);
    QFETCH(int, emitted);
    Database db(Mode::Notes);
    db.replace_lines(three_notes());
    // Attached after the lines are loaded, because replace_lines emits the same signal and would
    // be counted.
    QSignalSpy spy(&db, &Database::changed);
    // The callback edits the lines and describes the edit itself, so position and count must be
    // noted to match what it does to the list.
    const DbChange returned = db.apply([&](LineStore& lines, DbChange& change) {
        switch (edit) {
        case 0:
            change.appended_from = lines.size();
            lines.append(QStringLiteral("~^~^~^~delta"));
            break;
        case 1:
            change.removed_at = 2;
            change.removed_count = 2;
            lines.remove(2, 2);
            break;
        case 2:
            change.removed_at = 0;
            change.removed_count = 2;
            lines.remove(0, 2);
            // Read after the removal; taken before it, the size would be 7 and point past the
            // appended record.
            change.appended_from = lines.size();
            lines.append(QStringList{"~^~^~^~alpha", "a, edited"});
            break;
        default:
            break;
        }
    });
    QCOMPARE(db.lines(), after);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(returned.removed_at, removed_at);
    QCOMPARE(returned.removed_count, removed_count);
    QCOMPARE(returned.appended_from, appended_from);
    if (emitted == 1) {
        // The first index picks the emission, the second its argument. Listeners must hear the
        // same change that the caller of apply got back.
        const auto heard = spy.at(0).at(0).value<DbChange>();
        QCOMPARE(heard.removed_at, removed_at);
        QCOMPARE(heard.removed_count, removed_count);
        QCOMPARE(heard.appended_from, appended_from);
    }
}

void TestDatabase::replacing_the_list_emits_a_whole_list_change() {
    Database db(Mode::Tasks);
    db.replace_lines(three_notes());
    QSignalSpy spy(&db, &Database::changed);
    db.replace_lines(LineStore{"~^~^~^~only"});
    QCOMPARE(spy.count(), 1);
    const auto heard = spy.at(0).at(0).value<DbChange>();
    QVERIFY(is_whole_list_change(heard));
    // The count is that of the old list, seven lines, and not of the single line that replaced it.
    QCOMPARE(heard.removed_count, qsizetype(7));
    // An ordinary edit at the end is no whole-list change.
    QVERIFY(!is_whole_list_change(db.append({"more"})));
}

void TestDatabase::failed_write_leaves_the_lines_unwritten() {
    QTemporaryDir dir;
    // A regular file where the database's folder should be: the write fails
    // for any user, root included.
    const QString not_a_folder = dir.filePath("plain");
    write_bytes(not_a_folder, "x");
    Database db(Mode::Notes);
    db.path = not_a_folder + "/notes.hvdn";
    db.stamp = take_db_stamp(db.path);
    db.replace_lines(three_notes());
    // The flag turns true during the write below and the signal reports it, so replacing the lines
    // beforehand has not set it.
    QSignalSpy unwritten(&db, &Database::unwritten_changed);

    const DbWriteResult failed = db.write(WriteCheck::IfUnchanged, {});
    QCOMPARE(failed.status, WriteStatus::Failed);
    QVERIFY2(failed.error.contains(db.path), qPrintable(failed.error));
    QVERIFY(db.unwritten());
    QCOMPARE(unwritten.count(), 1);
    QCOMPARE(unwritten.at(0).at(0).toBool(), true);
    // The lines must survive the failure whole, since at this point they exist only in memory.
    QCOMPARE(db.lines(), three_notes());
    QVERIFY(db.base.isEmpty()); // what was never written is no base

    // A second failure says nothing new; a write that succeeds clears it.
    QVERIFY(!db.write(WriteCheck::IfUnchanged, {}).ok());
    QCOMPARE(unwritten.count(), 1);
    db.path = dir.filePath("notes.hvdn");
    // The stamp describes the file at one path, so it is taken again after the path changes; the
    // write compares against it.
    db.stamp = take_db_stamp(db.path);
    QVERIFY(db.write(WriteCheck::IfUnchanged, {}).ok());
    QVERIFY(!db.unwritten());
    QCOMPARE(unwritten.count(), 2);
    QCOMPARE(unwritten.at(1).at(0).toBool(), false);
    // The file gets CRLF line ends, and only now do the written lines become the base.
    QCOMPARE(read_bytes(db.path), crlf(three_notes()));
    QCOMPARE(db.base, three_notes());
}

void TestDatabase::write_refused_when_the_file_changed_on_disk() {
    QTemporaryDir dir;
    Database db(Mode::Notes);
    db.path = dir.filePath("notes.hvdn");
    write_bytes(db.path, crlf({"~^~^~^~alpha", "a"}));
    // Taken before the other content is written, so the stamp describes a file that is no longer
    // there when the write looks.
    db.stamp = take_db_stamp(db.path);
    db.replace_lines(load_db_file(db.path, {}).lines);
    const QByteArray theirs = crlf({"~^~^~^~alpha", "a", "~^~^~^~theirs", "t"});
    write_bytes(db.path, theirs);
    db.append({"~^~^~^~ours"});

    // The refused write leaves the file as it was and still marks the lines unwritten, so the
    // added record is known to be unsaved.
    QCOMPARE(db.write(WriteCheck::IfUnchanged, {}).status, WriteStatus::ChangedOnDisk);
    QCOMPARE(read_bytes(db.path), theirs);
    QVERIFY(db.unwritten());
    // A file the start-up could not read is never written over, even when asked to.
    db.stamp.at_start = true;
    // The list passed here decides: with this path in it even Overwrite is refused, and with an
    // empty list the same stamp lets the write through.
    QCOMPARE(db.write(WriteCheck::Overwrite, {db.path}).status, WriteStatus::Unreadable);
    QCOMPARE(read_bytes(db.path), theirs);
    QCOMPARE(db.write(WriteCheck::Overwrite, {}).status, WriteStatus::Written);
    // Overwrite does not merge: the file now equals the lines in memory, and the record added on
    // disk is gone.
    QCOMPARE(read_bytes(db.path), db.lines().encoded());
}

void TestDatabase::merge_from_disk_emits_changed() {
    QTemporaryDir dir;
    Session session;
    session.ini_path = dir.filePath("hvd.ini");
    session.notes.path = dir.filePath("notes.hvdn");
    write_bytes(session.notes.path, crlf({"~^~^~^~alpha", "a", ""}));
    session.notes.stamp = take_db_stamp(session.notes.path);
    session.notes.replace_lines(load_db_file(session.notes.path, {}).lines);
    // The base is the state both sides started from. It is set before "ours" is appended, so the
    // merge can tell that record from one deleted on disk.
    session.notes.base = session.notes.lines();
    session.notes.append({"~^~^~^~ours", "o"});
    write_bytes(session.notes.path, crlf({"~^~^~^~alpha", "a", "", "~^~^~^~theirs", "t"}));
    // Attached after "ours" is appended, so the single signal counted below is the one from the
    // merge.
    QSignalSpy spy(&session.notes, &Database::changed);

    const DiskChangeResult merged = merge_with_disk(session, Mode::Notes, default_legacy_codec);
    QCOMPARE(merged.what, DiskChange::Merged);
    QVERIFY(merged.written.ok());
    QCOMPARE(spy.count(), 1);
    const QStringList lines = session.notes.lines();
    QVERIFY2(lines.contains("~^~^~^~ours") && lines.contains("~^~^~^~theirs"),
             qPrintable(lines.join('|')));
    // The merge also writes its result, so file and memory agree afterwards and nothing is left
    // unwritten.
    QCOMPARE(read_bytes(session.notes.path), session.notes.lines().encoded());
    QVERIFY(!session.notes.unwritten());
}

// The spy stays on the original while the copy is edited: no signal may reach it and its lines
// must not change. The path need not exist, as nothing is written.
void TestDatabase::a_copy_carries_the_data_but_no_connections() {
    Database db(Mode::Tasks);
    db.path = "/somewhere/tasks.hvdt";
    db.replace_lines(three_notes());
    db.set_unwritten(true);
    QSignalSpy spy(&db, &Database::changed);
    Database copy(db);
    copy.append({"~^~^~^~only in the copy"});
    QCOMPARE(spy.count(), 0);
    QCOMPARE(db.lines(), three_notes());
    QCOMPARE(copy.mode(), Mode::Tasks);
    QCOMPARE(copy.path, db.path);
    QVERIFY(copy.unwritten());
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
