#include "../common/test_files.h"
#include "app/disk_changes.h"
#include "store/db_stamp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString copy_name = QStringLiteral("notes.sync-conflict-20261217-101010-ABC.hvdn");

// Both copies grew from this one.
const QStringList common{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                         "~^~^~^~gamma", "g1", ""};
// An older state: beta came later.
const QStringList before_beta{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", ""};
// Here alpha was edited; on the other machine beta was deleted and delta added.
const QStringList ours{"~^~^~^~alpha", "a ours", "", "~^~^~^~beta", "b1", "",
                       "~^~^~^~gamma", "g1",     ""};
const QStringList theirs{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", "",
                         "~^~^~^~delta", "d1", ""};

void set_mtime(const QString& path, const QDateTime& when) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// One rolling backup: its name in Backup/, what it holds, its age in hours
// against the database and the copy (negative: older).
struct Backup {
    QString name;
    QStringList lines;
    int hours;
};

} // namespace

Q_DECLARE_METATYPE(QList<Backup>)

class TestConflictCopy : public QObject {
    Q_OBJECT
  private slots:
    void base_is_the_last_common_backup_data();
    void base_is_the_last_common_backup();
};

void TestConflictCopy::base_is_the_last_common_backup_data() {
    QTest::addColumn<QList<Backup>>("backups");
    QTest::addColumn<QStringList>("merged");
    const QStringList from_backup{"~^~^~^~alpha", "a ours", "", "~^~^~^~gamma", "g1", "",
                                  "~^~^~^~delta", "d1",     ""};
    const QStringList every_record{"~^~^~^~alpha",  "a ours", "", "~^~^~^~beta",  "b1", "",
                                   "~^~^~^~gamma",  "g1",     "", "~^~^~^~delta", "d1", "",
                                   "~^~^~^~alpha+", "a1",     ""};
    QTest::addRow("no backup: every record of both") << QList<Backup>{} << every_record;
    QTest::addRow("daily backup: beta stays deleted, alpha once")
        << QList<Backup>{{"09_notes.hvdn", common, -24}} << from_backup;
    QTest::addRow("ten-day backup")
        << QList<Backup>{{"00__notes.hvdn", common, -48}} << from_backup;
    QTest::addRow("the newest of those older than both")
        << QList<Backup>{{"08_notes.hvdn", before_beta, -48},
                         {"09_notes.hvdn", common, -24},
                         {"10_notes.hvdn", before_beta, 1}}
        << from_backup;
    QTest::addRow("older backup: beta is new on this side")
        << QList<Backup>{{"08_notes.hvdn", before_beta, -48}}
        << QStringList{"~^~^~^~alpha", "a ours", "", "~^~^~^~beta",  "b1", "",
                       "~^~^~^~gamma", "g1",     "", "~^~^~^~delta", "d1", ""};
    QTest::addRow("only a backup newer than one of them: empty base")
        << QList<Backup>{{"10_notes.hvdn", common, 1}} << every_record;
    QTest::addRow("backup of the other database is no base")
        << QList<Backup>{{"09_tasks.hvdt", common, -24}, {"09_notes.hvdn.bak", common, -24}}
        << every_record;
}

// A conflict copy merges against the newest backup both files may descend
// from: what one side deleted since stays deleted, what one side changed is
// kept once. Without such a backup every record of both is kept.
void TestConflictCopy::base_is_the_last_common_backup() {
    QFETCH(QList<Backup>, backups);
    QFETCH(QStringList, merged);
    QTemporaryDir dir;
    Workspace ws;
    ws.app_dir = dir.path() + u'/';
    ws.backup_dir = ws.app_dir + "Backup/";
    ws.ini_path = ws.app_dir + "hvd.ini";
    ws.notes_path = ws.app_dir + "notes.hvdn";
    ws.tasks_path = ws.app_dir + "tasks.hvdt";
    const QDateTime files_time = QDateTime::currentDateTime().addDays(-1);
    QVERIFY(QDir().mkpath(ws.backup_dir));
    for (const Backup& b : backups) {
        write_bytes(ws.backup_dir + b.name, crlf(b.lines));
        set_mtime(ws.backup_dir + b.name, files_time.addSecs(b.hours * 3600));
    }
    write_bytes(ws.notes_path, crlf(common));
    set_mtime(ws.notes_path, files_time);
    write_bytes(ws.app_dir + copy_name, crlf(theirs));
    set_mtime(ws.app_dir + copy_name, files_time.addSecs(7200));
    ws.SFdb_notes = ours;
    ws.notes_base = common;
    ws.notes_stamp = take_db_stamp(ws.notes_path);

    const DiskChangeResult result = merge_conflict_copy(ws, 0, ws.app_dir + copy_name);
    QCOMPARE(result.what, DiskChange::Merged);
    QVERIFY2(result.written.ok(), qPrintable(result.written.error));
    QCOMPARE(read_bytes(ws.notes_path), crlf(merged));
    QVERIFY(QFile::exists(ws.backup_dir + copy_name));
}

QTEST_GUILESS_MAIN(TestConflictCopy)
#include "tst_conflict_copy.moc"
