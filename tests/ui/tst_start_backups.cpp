// The day's backups at the first start of a day: the window is built and
// painted without them, they are written on a thread of their own, and a
// close waits for them.
#include "../common/test_window.h"
#include "store/db_lock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

const QDate today(2024, 3, 15);

// A database as other programs leave it: mixed line breaks, a line in the
// legacy code page, no break at the end.
const QByteArray notes_bytes = "~^~^~^~alpha\r\na1\n\xcf\xf0\xe8\xe2\xe5\xf2\r~^~^~^~beta\r\nb1";
const QByteArray tasks_bytes = "~^~^~^~task~-~-~-~20240320,,,0,0,0,0,0,0,7,,,,,,\r\n";

struct DataFolder {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;

    DataFolder() {
        write_bytes(path("notes.hvdn"), notes_bytes);
        write_bytes(path("tasks.hvdt"), tasks_bytes);
        write_bytes(path("hvd.ini"), "[Misc]\r\ndaybak=14\r\ndecbak=00\r\n");
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString stored(const QString& key) const {
        return stored_setting(path("hvd.ini"), "Misc", key);
    }
    StartedWindow build() const {
        WindowEnv env;
        env.dialogs = const_cast<ScriptedDialogs*>(&dialogs);
        env.screen = QSize(1280, 1024);
        return StartedWindow::open(dir.path() + u'/', today, env);
    }
    // The daily and the ten-day backup hold what the databases' own writer
    // gives for the lines in memory, byte for byte.
    bool backups_written(const Session& session) const {
        const QByteArray notes = session.notes.lines().encoded();
        const QByteArray tasks = session.tasks.lines().encoded();
        return read_bytes(path("Backup/15_notes.hvdn")) == notes &&
               read_bytes(path("Backup/15_tasks.hvdt")) == tasks &&
               read_bytes(path("Backup/10__notes.hvdn")) == notes &&
               read_bytes(path("Backup/10__tasks.hvdt")) == tasks;
    }
};

// Holds a database's lock on a thread of its own (a lock counts per thread)
// until released, as another copy of the program writing it would.
class HeldLock {
  public:
    explicit HeldLock(const QString& db_path)
        : thread_([this, db_path] {
              const DbLock lock(db_path);
              held_ = lock.held();
              taken_ = true;
              while (!release_)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }) {
        while (!taken_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HeldLock() { release_after(0); }
    bool held() const { return held_; }
    void release_after(int ms) {
        if (!thread_.joinable())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        release_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> taken_{false};
    std::atomic<bool> held_{false};
    std::atomic<bool> release_{false};
    std::thread thread_;
};

} // namespace

class TestStartBackups : public QObject {
    Q_OBJECT
  private slots:
    void written_after_the_window_is_built();
    void close_waits_for_a_running_backup();
    void failure_is_reported_and_the_day_stays_open();
};

void TestStartBackups::written_after_the_window_is_built() {
    DataFolder d;
    auto w = d.build();
    QVERIFY(!QFileInfo::exists(d.path("Backup/15_notes.hvdn")));
    QCOMPARE(d.stored("daybak"), QString("14"));
    w->show();
    QTRY_VERIFY(d.backups_written(w.session()));
    QTRY_COMPARE(d.stored("daybak"), QString("15"));
    QCOMPARE(d.stored("decbak"), QString("10"));
    QVERIFY(w->close());
    QVERIFY2(d.dialogs.shown.isEmpty(), qPrintable(d.dialogs.shown.join('|')));
}

// A backup held up by another writer of the database: closing the window
// lets it finish, it is never cut short.
void TestStartBackups::close_waits_for_a_running_backup() {
    DataFolder d;
    auto w = d.build();
    HeldLock other_writer(d.path("notes.hvdn"));
    QVERIFY(other_writer.held());
    w->show();
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(d.path("Backup/15_notes.hvdn")));
    std::thread release([&other_writer] { other_writer.release_after(300); });
    QVERIFY(w->close());
    release.join();
    QVERIFY(d.backups_written(w.session()));
    QCOMPARE(d.stored("daybak"), QString("15"));
    QCOMPARE(d.stored("decbak"), QString("10"));
    QVERIFY2(d.dialogs.shown.isEmpty(), qPrintable(d.dialogs.shown.join('|')));
}

void TestStartBackups::failure_is_reported_and_the_day_stays_open() {
    DataFolder d;
    write_bytes(d.path("Backup"), "a file where the backup folder should be");
    auto w = d.build();
    w->show();
    QTRY_COMPARE(d.dialogs.shown.size(), 1);
    QVERIFY(d.dialogs.shown[0].contains("Cannot create the backup folder"));
    QVERIFY(d.dialogs.shown[0].contains("The databases themselves are untouched."));
    QVERIFY(w->close());
    QCOMPARE(d.stored("daybak"), QString("14"));
    QCOMPARE(d.stored("decbak"), QString("00"));
    QCOMPARE(d.dialogs.shown.size(), 1);
}

QTEST_MAIN(TestStartBackups)
#include "tst_start_backups.moc"
