#include "../common/test_files.h"
#include "app/disk_changes.h"
#include "store/db_stamp.h"
#include "store/text_codec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString copy_name = QStringLiteral("notes.sync-conflict-20261217-101010-ABC.hvdn");

// The version both machines once had.
const QStringList common{"~^~^~^~alpha", "a1", "", "~^~^~^~beta", "b1", "",
                         "~^~^~^~gamma", "g1", ""};
// An older state: beta came later.
const QStringList before_beta{"~^~^~^~alpha", "a1", "", "~^~^~^~gamma", "g1", ""};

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

// Here alpha was edited, beta deleted and "here" added since `common`.
const QStringList here{"~^~^~^~alpha", "a ours", "", "~^~^~^~gamma", "g1", "",
                       "~^~^~^~here",  "h1",     ""};

} // namespace

Q_DECLARE_METATYPE(QList<Backup>)

class TestConflictCopy : public QObject {
    Q_OBJECT
  private slots:
    void base_only_when_proven_data();
    void base_only_when_proven();
    void empty_or_foreign_copy_is_refused_data();
    void empty_or_foreign_copy_is_refused();
};

namespace {

// The data folder with the database as `ours` left it, the window's list and
// base as given, and the conflict copy holding `theirs`.
struct Folder {
    QTemporaryDir dir;
    Session session;
    Folder(const QStringList& ours, const QStringList& held_base, const QByteArray& theirs) {
        session.app_dir = dir.path() + u'/';
        session.backup_dir = session.app_dir + "Backup/";
        session.ini_path = session.app_dir + "hvd.ini";
        session.notes.path = session.app_dir + "notes.hvdn";
        session.tasks.path = session.app_dir + "tasks.hvdt";
        QDir().mkpath(session.backup_dir);
        write_bytes(session.notes.path, crlf(ours));
        write_bytes(copy(), theirs);
        session.notes.replace_lines(ours);
        session.notes.base = LineStore::from_bytes(crlf(held_base), "");
        session.notes.stamp = take_db_stamp(session.notes.path);
    }
    QString copy() const { return session.app_dir + copy_name; }
};

} // namespace

void TestConflictCopy::base_only_when_proven_data() {
    QTest::addColumn<QStringList>("held_base"); // what the window last read or wrote
    QTest::addColumn<QList<Backup>>("backups");
    QTest::addColumn<QStringList>("copy");
    QTest::addColumn<QStringList>("merged");
    const QStringList grown = common + QStringList{"~^~^~^~delta", "d1", ""};
    const QStringList three_way{"~^~^~^~alpha", "a ours", "", "~^~^~^~gamma", "g1", "",
                                "~^~^~^~delta", "d1",     "", "~^~^~^~here",  "h1", ""};
    const QStringList union_of_grown{"~^~^~^~alpha", "a ours", "", "~^~^~^~beta",   "b1", "",
                                     "~^~^~^~gamma", "g1",     "", "~^~^~^~delta",  "d1", "",
                                     "~^~^~^~here",  "h1",     "", "~^~^~^~alpha+", "a1", ""};
    QTest::addRow("no backup: a union") << here << QList<Backup>{} << grown << union_of_grown;
    QTest::addRow("a backup the copy starts with: three-way")
        << here << QList<Backup>{{"09_notes.hvdn", common, -24}} << grown << three_way;
    QTest::addRow("ten-day backup the copy starts with")
        << here << QList<Backup>{{"00__notes.hvdn", common, -48}} << grown << three_way;
    QTest::addRow("the version held the copy starts with")
        << common << QList<Backup>{} << grown << three_way;
    QTest::addRow("the longest proven version")
        << here
        << QList<Backup>{{"08_notes.hvdn", common.mid(0, 3), -48}, {"09_notes.hvdn", common, -24}}
        << grown << three_way;
    // The other machine was offline: its copy grew from a file older than
    // today's backup, which holds a record added here since. The backup's
    // date proves nothing; that record stays.
    QTest::addRow("a backup by date is no base")
        << here
        << QList<Backup>{{"09_notes.hvdn", common + QStringList{"~^~^~^~here", "h1", ""}, -24}}
        << before_beta + QStringList{"~^~^~^~delta", "d1", ""}
        << QStringList{"~^~^~^~alpha",  "a ours", "", "~^~^~^~gamma", "g1", "",
                       "~^~^~^~delta",  "d1",     "", "~^~^~^~here",  "h1", "",
                       "~^~^~^~alpha+", "a1",     ""};
    QTest::addRow("backup of the other database is no base")
        << here << QList<Backup>{{"09_tasks.hvdt", common, -24}, {"09_notes.hvdn.bak", common, -24}}
        << grown << union_of_grown;
    QTest::addRow("a copy of the version held brings nothing")
        << common << QList<Backup>{} << common << here;
}

// A conflict copy merges three-way only against a version this program had
// whose bytes the copy starts with; else every record of both stays and a
// record that differs is kept twice. Either way the copy then moves to Backup/.
void TestConflictCopy::base_only_when_proven() {
    QFETCH(QStringList, held_base);
    QFETCH(QList<Backup>, backups);
    QFETCH(QStringList, copy);
    QFETCH(QStringList, merged);
    Folder f(here, held_base, crlf(copy));
    for (const Backup& b : backups) {
        write_bytes(f.session.backup_dir + b.name, crlf(b.lines));
        set_mtime(f.session.backup_dir + b.name,
                  QDateTime::currentDateTime().addSecs(b.hours * 3600));
    }

    const DiskChangeResult result =
        merge_conflict_copy(f.session, Mode::Notes, f.copy(), default_legacy_codec);
    QCOMPARE(result.what, DiskChange::Merged);
    QVERIFY2(result.written.ok(), qPrintable(result.written.error));
    QCOMPARE(read_bytes(f.session.notes.path), crlf(merged));
    QVERIFY(QFile::exists(f.session.backup_dir + copy_name));
    QVERIFY(!QFile::exists(f.copy()));
}

void TestConflictCopy::empty_or_foreign_copy_is_refused_data() {
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QString>("said");
    QTest::addRow("empty") << QByteArray() << "is empty";
    QTest::addRow("no header") << QByteArray("just some text\r\n") << "no Halvedon database";
}

// A copy that is empty or holds no record is no version of the database:
// merging it would delete every record. It is refused and left alone.
void TestConflictCopy::empty_or_foreign_copy_is_refused() {
    QFETCH(QByteArray, copy);
    QFETCH(QString, said);
    Folder f(common, common, copy);
    const DiskChangeResult result =
        merge_conflict_copy(f.session, Mode::Notes, f.copy(), default_legacy_codec);
    QCOMPARE(result.what, DiskChange::CannotMerge);
    QVERIFY2(result.message.contains(said) && result.message.contains(f.copy()),
             qPrintable(result.message));
    QCOMPARE(read_bytes(f.session.notes.path), crlf(common));
    QCOMPARE(f.session.notes.lines().toStringList(), common);
    QCOMPARE(read_bytes(f.copy()), copy);
}

QTEST_GUILESS_MAIN(TestConflictCopy)
#include "tst_conflict_copy.moc"
