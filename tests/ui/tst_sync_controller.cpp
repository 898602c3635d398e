/*
 * Drives SyncController against two real database files in a temporary folder, without a window. A
 * fixture loads both lists and keeps a copy of each as its base; the test may then add a record
 * the file lacks, replaces one file on disk and asks the controller once to take the change. The
 * rows vary which mode is on show, which file changed and whether an edit is pending. The outcome
 * is read from the lists, the files and the list_taken signal, for the changed database and the
 * other one alike.
 */
#include "../common/scripted_dialogs.h"
#include "../common/test_files.h"
#include "app/settings_file.h"
#include "store/db_file.h"
#include "store/session.h"
#include "store/text_codec.h"
#include "ui/sync_controller.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

const QString task_options = "~-~-~-~20240311,,,10,2,1,1,0,2,1,,,,,,";

// A task's options share the line with its keywords, so a search for this header matches only if
// the options came through unchanged as well.
QString header(Mode mode, const QString& keys) {
    return "~^~^~^~" + keys + (mode == Mode::Tasks ? task_options : QString());
}

// Three lines a key: header, one body line, an empty line. Two keys give six lines.
QStringList records(Mode mode, const QStringList& keys) {
    QStringList lines;
    for (const QString& k : keys)
        lines << header(mode, k) << k + " body"
              << "";
    return lines;
}

// Both databases of a data folder loaded into a session, as at start-up,
// with no window: the controller is all there is.
struct TwoDatabases {
    // Must stay ahead of settings, whose initialiser already asks dir for a path; members are
    // built in the order they are declared.
    QTemporaryDir dir;
    Session session;
    SettingsFile settings{dir.filePath("hvd.ini")};
    ScriptedDialogs dialogs;

    TwoDatabases() {
        session.backup_dir = dir.filePath("Backup/");
        session.clock = [] { return QDate(2024, 3, 10); };
        for (Mode mode : {Mode::Notes, Mode::Tasks}) {
            Database& db = session.database(mode);
            db.path = dir.filePath(mode == Mode::Tasks ? "tasks.hvdt" : "notes.hvdn");
            write_bytes(db.path, crlf(records(mode, {"alpha", "beta"})));
            // Stamp, lines and base all describe the file just written, so the replacement made
            // later is the only difference on disk.
            db.stamp = take_db_stamp(db.path);
            db.replace_lines(load_db_file(db.path, default_legacy_codec).lines);
            // A record appended afterwards is in lines() but not in base, which is what sets our
            // additions apart from theirs.
            db.base = db.lines();
        }
    }
    QByteArray file(Mode mode) const { return read_bytes(session.database(mode).path); }
    // Another program's version, renamed over the file as sync tools do.
    void change_on_disk(Mode mode, const QByteArray& bytes) {
        const QString path = session.database(mode).path;
        // Written in full under another name first, so the database's own name never leads to half
        // a file. std::rename replaces an existing target here, which QFile::rename would refuse
        // to do.
        write_bytes(path + ".part", bytes);
        QCOMPARE(std::rename(qPrintable(path + ".part"), qPrintable(path)), 0);
    }
};

} // namespace

class TestSyncController : public QObject {
    Q_OBJECT
  private slots:
    void takes_the_change_of_the_mode_it_was_made_to_data();
    void takes_the_change_of_the_mode_it_was_made_to();
};

void TestSyncController::takes_the_change_of_the_mode_it_was_made_to_data() {
    QTest::addColumn<Mode>("shown");
    QTest::addColumn<Mode>("changed");
    QTest::addColumn<bool>("ours_unwritten"); // our list holds a record the file lacks
    QTest::addColumn<bool>("edit_pending");
    QTest::addColumn<bool>("taken");
    QTest::addRow("list on show, merged") << Mode::Notes << Mode::Notes << true << false << true;
    QTest::addRow("list on show, reloaded") << Mode::Notes << Mode::Notes << false << false << true;
    QTest::addRow("other list, merged") << Mode::Notes << Mode::Tasks << true << false << true;
    QTest::addRow("other list, reloaded") << Mode::Tasks << Mode::Notes << false << false << true;
    // The one refused case: the pending edit belongs to the very list that changed. In the next
    // row an edit is pending too, but the changed list is not on show, so it is taken.
    QTest::addRow("edit on show waits") << Mode::Tasks << Mode::Tasks << true << true << false;
    QTest::addRow("edit of the other list") << Mode::Tasks << Mode::Notes << true << true << true;
}

// The mode on show stays as it is; the other database is left alone.
void TestSyncController::takes_the_change_of_the_mode_it_was_made_to() {
    QFETCH(Mode, shown);
    QFETCH(Mode, changed);
    QFETCH(bool, ours_unwritten);
    QFETCH(bool, edit_pending);
    QFETCH(bool, taken);
    TwoDatabases f;
    f.session.mode = shown;
    Database& db = f.session.database(changed);
    if (ours_unwritten) {
        db.append(records(changed, {"mine"}));
        db.set_unwritten(true);
    }
    // Copied after "mine" was added, so the refused case also proves that our unwritten record
    // survives.
    const LineStore ours = db.lines();
    const Mode other = other_mode(changed);
    const QByteArray other_file = f.file(other);
    const LineStore other_list = f.session.database(other).lines();
    const QByteArray theirs = crlf(records(changed, {"alpha", "beta", "theirs"}));
    f.change_on_disk(changed, theirs);

    SyncController sync(
        f.session, f.settings, f.dialogs, [&] { return edit_pending; }, nullptr);
    // A spy records only signals sent after it is made, so it has to come before the call.
    QSignalSpy taken_spy(&sync, &SyncController::list_taken);
    sync.take_disk_changes();

    QCOMPARE(f.session.mode, shown);
    QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.shown.join('|')));
    QCOMPARE(f.file(other), other_file);
    QCOMPARE(f.session.database(other).lines(), other_list);
    if (!taken) {
        QCOMPARE(db.lines(), ours);
        QCOMPARE(f.file(changed), theirs);
        QCOMPARE(taken_spy.size(), 0);
        return;
    }
    QCOMPARE(taken_spy.size(), 1);
    QCOMPARE(taken_spy[0][0].value<Mode>(), changed);
    QVERIFY(db.lines().contains(header(changed, "theirs")));
    // Holds both ways: a merge keeps "mine", while in the reload rows it was never added and must
    // not appear.
    QCOMPARE(db.lines().contains(header(changed, "mine")), ours_unwritten);
    QVERIFY(!db.unwritten());
    if (ours_unwritten)
        QVERIFY2(f.file(changed).contains(header(changed, "mine").toUtf8()) &&
                     f.file(changed).contains(header(changed, "theirs").toUtf8()),
                 f.file(changed).constData());
    else
        QCOMPARE(f.file(changed), theirs); // a reload writes nothing
}

QTEST_MAIN(TestSyncController)
#include "tst_sync_controller.moc"
