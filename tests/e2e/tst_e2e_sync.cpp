/*
 * The test drives programs from outside: it starts them with start(), talks to Syncthing over HTTP
 * with rest(), presses keys with xdotool and reads the notes files back. Order matters in the
 * setup: the peers need env_ filled, both configs need both peers set up, and the windows need the
 * X server and DISPLAY. After a stage has changed the notes, wait_converged() polls until both
 * folders agree. The list of keys grows with the records, so a later stage also checks what the
 * earlier ones added.
 */
#include "../common/xvfb_run.h"

#include "app/disk_changes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// Two data folders kept equal by two Syncthing instances on the loopback
// address, a Halvedon window on each: records added on both sides at once
// and records edited in each window, one of them on both sides while the two
// are apart, all end up in both files, the record edited on both sides is
// there twice, and no conflict copy is left.
class TestE2eSync : public QObject {
    Q_OBJECT
  private slots:
    void two_synced_folders_lose_nothing();
    // Qt Test calls this by its name after the test function, also when a failed check has left
    // that function early, so the started programs are stopped either way.
    void cleanup();

  private:
    // One side of the pair. The folder holds the synced notes and home holds Syncthing's own
    // files, kept apart so that they are not synced themselves.
    struct Peer {
        QString folder, home, id, key;
        int gui_port = 0, sync_port = 0;
    };
    void set_up_peer(Peer& p, const QString& name);
    void write_config(const Peer& self, const Peer& other);
    QProcess* start(const QString& program, const QStringList& args);
    QByteArray rest(const Peer& p, const QString& path, bool post = false);
    bool converged(const QStringList& keys);
    int answer_questions();
    bool wait_converged(const QStringList& keys, const char* stage);
    bool edit_in_window(const Peer& p, const QString& keys, const QString& added);
    int add_note(const Peer& p, const QString& keys);

    QTemporaryDir dir_;
    Peer one_, two_;
    QString display_;
    // Handed to the child processes, not set in the test's own process. A value inserted here
    // reaches only children started afterwards.
    QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
    // Owned through pointers so that what start() returns stays valid when the vector grows;
    // cleanup() ends that.
    std::vector<std::unique_ptr<QProcess>> running_;
    QNetworkAccessManager net_;
    int questions_ = 0;
};

namespace {

// Listening on port 0 lets the system pick an unused port. The server goes out of scope on return,
// which releases the port for Syncthing to bind. Gives 0 when listening fails.
int free_port() {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Empty when the file can't be opened. Two unreadable files would compare equal in converged(),
// but its search for the record keys then fails.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives standard output only, with the ends trimmed, so one window id comes back without a newline
// and several have newlines between them. The exit code is not looked at: a program that fails to
// start gives an empty string.
QString run_for_output(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Both folders start from these same bytes. A record's header is the marker, its keys and CRLF,
// the form converged() searches for.
const QByteArray start_notes = "~^~^~^~shared record\r\nas it was\r\n\r\n"
                               "~^~^~^~first old\r\none\r\n\r\n"
                               "~^~^~^~second old\r\ntwo\r\n";

} // namespace

QProcess* TestE2eSync::start(const QString& program, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env_);
    p->setProcessChannelMode(QProcess::MergedChannels);
    // The number is the count of processes before this one, so two runs of a program get separate
    // logs: Xvfb-0.log, then syncthing-1.log and syncthing-2.log.
    p->setStandardOutputFile(dir_.filePath(
        QStringLiteral("%1-%2.log").arg(QFileInfo(program).fileName()).arg(running_.size())));
    p->start(program, args);
    p->waitForStarted(10000);
    running_.push_back(std::move(p));
    return running_.back().get();
}

void TestE2eSync::cleanup() {
    // Newest first: the windows before the sync tools before the X server.
    for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
        (*it)->terminate();
        // A program that ignores the polite request for 5 s is killed; the second wait lets it end
        // before its QProcess is destroyed.
        if (!(*it)->waitForFinished(5000)) {
            (*it)->kill();
            (*it)->waitForFinished(5000);
        }
    }
    running_.clear();
}

// Needs env_ to hold the temporary HOME already. The id can be asked for only after generate has
// made the certificate it is derived from.
void TestE2eSync::set_up_peer(Peer& p, const QString& name) {
    p.folder = dir_.filePath(name);
    p.home = dir_.filePath(name + "-syncthing");
    // Makes the shared folder and its marker in one go. Syncthing won't sync a folder whose marker
    // is absent, and the config names this one.
    QDir().mkpath(p.folder + "/.stfolder");
    run_for_output("syncthing", {"generate", "--home=" + p.home, "--no-default-folder"}, env_);
    p.id = run_for_output("syncthing", {"serve", "--home=" + p.home, "--device-id"}, env_);
    p.key = "halvedon-test-key-" + name;
    p.gui_port = free_port();
    p.sync_port = free_port();
    // Settings and backups are each machine's own.
    write_all(p.folder + "/.stignore", "hvd.ini\nBackup\n");
    write_all(p.folder + "/notes.hvdn", start_notes);
}

// Loopback only: no discovery, no relays, no NAT, no reports.
void TestE2eSync::write_config(const Peer& self, const Peer& other) {
    // A template filled twice per config, once for each device: %1 is the id, %2 the name and %3
    // the sync port.
    const QString device = QStringLiteral(
        "<device id=\"%1\" name=\"%2\" compression=\"metadata\" introducer=\"false\">"
        "<address>tcp://127.0.0.1:%3</address><paused>false</paused></device>\n");
    // The first arg() call fills %1 to %5 in one pass, so a percent sign in an inserted path or
    // device line isn't taken for a placeholder. The later calls each fill the lowest number left:
    // %6, %7, then %8. The percent sign in the unit attributes has no digit after it and stays as
    // it is.
    const QString config =
        QStringLiteral(
            "<configuration version=\"36\">\n"
            "<folder id=\"halvedon\" label=\"halvedon\" path=\"%1\" type=\"sendreceive\" "
            "rescanIntervalS=\"60\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
            "<filesystemType>basic</filesystemType><device id=\"%2\"></device>"
            "<device id=\"%3\"></device><minDiskFree unit=\"%\">0</minDiskFree>"
            "<markerName>.stfolder</markerName><maxConflicts>10</maxConflicts></folder>\n%4%5"
            "<gui enabled=\"true\" tls=\"false\"><address>127.0.0.1:%6</address>"
            "<apikey>%7</apikey></gui>\n"
            "<options><listenAddress>tcp://127.0.0.1:%8</listenAddress>"
            "<globalAnnounceEnabled>false</globalAnnounceEnabled>"
            "<localAnnounceEnabled>false</localAnnounceEnabled>"
            "<relaysEnabled>false</relaysEnabled><natEnabled>false</natEnabled>"
            "<urAccepted>-1</urAccepted><crashReportingEnabled>false</crashReportingEnabled>"
            "<autoUpgradeIntervalH>0</autoUpgradeIntervalH><startBrowser>false</startBrowser>"
            "<minHomeDiskFree unit=\"%\">0</minHomeDiskFree></options>\n"
            "</configuration>\n")
            .arg(self.folder, self.id, other.id, device.arg(self.id, "self").arg(self.sync_port),
                 device.arg(other.id, "other").arg(other.sync_port))
            .arg(self.gui_port)
            .arg(self.key)
            .arg(self.sync_port);
    // Replaces the config that generate wrote; the certificate beside it, and so the device id,
    // stays.
    QVERIFY(write_all(self.home + "/config.xml", config.toUtf8()));
}

// Makes an asynchronous request look like a plain call by running a local event loop until the
// reply or the timeout. An error or a timeout gives an empty body, which converged() takes as not
// ready.
QByteArray TestE2eSync::rest(const Peer& p, const QString& path, bool post) {
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(p.gui_port).arg(path)));
    request.setRawHeader("X-API-Key", p.key.toUtf8());
    QNetworkReply* reply = post ? net_.post(request, QByteArray()) : net_.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Quits the same loop after 5 s. With the loop as its context, the timer does nothing once the
    // loop is gone.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->isFinished() && reply->error() == QNetworkReply::NoError
                                ? reply->readAll()
                                : QByteArray();
    // Stops a request that timed out; deleteLater() then frees the reply, which the manager would
    // otherwise keep for as long as it lives.
    reply->abort();
    reply->deleteLater();
    return body;
}

// Both files equal, holding every record of `keys`, no conflict copy beside
// either, and both sync tools done with the folder.
bool TestE2eSync::converged(const QStringList& keys) {
    // The files are compared first because that is cheap; the HTTP calls are made only when the
    // notes already look right.
    const QByteArray a = read_all(one_.folder + "/notes.hvdn");
    if (a != read_all(two_.folder + "/notes.hvdn"))
        return false;
    // The marker before and the CRLF after make this an exact match: the header of "shared
    // record+" doesn't count as "shared record".
    for (const QString& k : keys)
        if (!a.contains("~^~^~^~" + k.toUtf8() + "\r\n"))
            return false;
    for (const Peer* p : {&one_, &two_}) {
        if (!conflict_copies(p->folder + "/notes.hvdn").isEmpty())
            return false;
        // An empty or broken answer parses to an empty object, whose state is not "idle", so a
        // silent Syncthing counts as not done.
        const QJsonObject status =
            QJsonDocument::fromJson(rest(*p, "/rest/db/status?folder=halvedon")).object();
        if (status.value("state").toString() != "idle" || status.value("needFiles").toInt() != 0)
            return false;
    }
    return true;
}

// Halvedon's questions (a conflict copy to merge) answered Yes, as a user would.
int TestE2eSync::answer_questions() {
    // The name is a regular expression. A title that ends after the version is a question box; a
    // main window has its folder after the version and doesn't match.
    const QString boxes = run_for_output(
        "xdotool", {"search", "--onlyvisible", "--name", "^Halvedon [0-9.]+$"}, env_);
    int answered = 0;
    for (const QString& box : boxes.split('\n', Qt::SkipEmptyParts)) {
        run_for_output("xdotool", {"windowfocus", "--sync", box, "key", "y"}, env_);
        ++answered;
    }
    questions_ += answered;
    return answered;
}

bool TestE2eSync::wait_converged(const QStringList& keys, const char* stage) {
    QElapsedTimer clock;
    clock.start();
    int stable = 0;
    while (stable < 2) {
        answer_questions();
        // Two good polls in a row are needed, since a window may still be about to write a merge.
        // Good, bad, good, good returns on the fourth.
        stable = converged(keys) ? stable + 1 : 0;
        // A file changed while Syncthing pulled is left for a minute
        // unless it is scanned again.
        if (stable == 0 && clock.elapsed() % 5000 < 500)
            for (const Peer* p : {&one_, &two_})
                rest(*p, "/rest/db/scan?folder=halvedon", true);
        if (clock.elapsed() > 40000) {
            // Keeps the notes, configs and logs on disk so that the failure can be looked into.
            dir_.setAutoRemove(false);
            qWarning("%s: not in sync after 40 s; the folders stay in %s", stage,
                     qPrintable(dir_.path()));
            return false;
        }
        QTest::qWait(500);
    }
    return true;
}

// Runs the program once for a single record, beside the window open on the same folder. Gives its
// exit code, or -1 when it hasn't finished in 20 s.
int TestE2eSync::add_note(const Peer& p, const QString& keys) {
    QProcess add;
    add.setProcessEnvironment(env_);
    add.setStandardInputFile(QProcess::nullDevice());
    add.start(HALVEDON_BINARY, {"--data-dir", p.folder, "--add-note", keys});
    return add.waitForFinished(20000) ? add.exitCode() : -1;
}

// Opens the record with `keys` in the window on `p`'s folder, clicks into
// its body, types `added` at the end and saves with Ctrl+S.
bool TestE2eSync::edit_in_window(const Peer& p, const QString& keys, const QString& added) {
    // The folder in the title tells the two windows apart.
    const QString window = run_for_output(
        "xdotool", {"search", "--onlyvisible", "--name", "Halvedon .* " + p.folder}, env_);
    // Exactly one window must match, or the keys could go to the wrong side.
    if (window.isEmpty() || window.contains('\n'))
        return false;
    const auto xdo = [&](const QStringList& args) { run_for_output("xdotool", args, env_); };
    // No window manager: the windows overlap, and a click goes to the top one.
    xdo({"windowraise", window});
    // Search text left from an earlier edit is cleared first. The later key and type calls name no
    // window, so they go to the one focused here.
    xdo({"windowfocus", "--sync", window, "key", "ctrl+f", "ctrl+a", "BackSpace"});
    QTest::qWait(300);
    xdo({"type", "--delay", "20", keys});
    QTest::qWait(500);
    xdo({"key", "Down"});
    QTest::qWait(800);
    const QStringList size =
        run_for_output("xdotool", {"getwindowgeometry", "--shell", window}, env_).split('\n');
    // The geometry comes as lines such as WIDTH=1200; mid(6) drops the name and leaves 1200.
    // Without such a line the result is 0.
    const int width = size.filter("WIDTH=").value(0).mid(6).toInt();
    const int height = size.filter("HEIGHT=").value(0).mid(7).toInt();
    // A 1200 by 900 window is clicked at 900, 600. Multiplying before dividing matters, as 3 / 4
    // alone is 0 in integers.
    xdo({"mousemove", "--window", window, QString::number(width * 3 / 4),
         QString::number(height * 2 / 3), "click", "1"});
    QTest::qWait(300);
    xdo({"key", "ctrl+End"});
    xdo({"type", "--delay", "20", added});
    xdo({"key", "ctrl+s"});
    // Looks up to 50 times, 200 ms apart, so about 10 s for the save. The added text must be new
    // to the file, or this would succeed before anything was saved.
    for (int i = 0; i < 50; ++i, QTest::qWait(200))
        if (read_all(p.folder + "/notes.hvdn").contains(added.toUtf8()))
            return true;
    return false;
}

void TestE2eSync::two_synced_folders_lose_nothing() {
    SKIP_WITHOUT_TOOLS("syncthing", "Xvfb", "xdotool");
    QVERIFY(dir_.isValid());
    // Keeps the children away from the settings of the user who runs the test.
    env_.insert("HOME", dir_.path());
    env_.insert("STNOUPGRADE", "1");
    env_.insert("STNODEFAULTFOLDER", "1");
    env_.insert("XDG_RUNTIME_DIR", dir_.filePath("run"));
    QVERIFY(QDir().mkpath(dir_.filePath("run")));
    // A runtime directory has to be private to its owner; Qt warns about other permissions.
    QFile::setPermissions(dir_.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    set_up_peer(one_, "one");
    set_up_peer(two_, "two");
    // A device id is 63 characters long, so an empty or short answer means that Syncthing didn't
    // give one.
    QVERIFY2(one_.id.size() > 50 && two_.id.size() > 50, qPrintable(one_.id));
    write_config(one_, two_);
    write_config(two_, one_);

    // Takes the first display number without a lock file: if 90 and 91 are in use, the display is
    // ":92".
    int n = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    display_ = QStringLiteral(":%1").arg(n);
    start("Xvfb", {display_, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    // The socket appears once the server takes connections; a window started earlier could fail to
    // open the display.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)), 10000);
    env_.insert("DISPLAY", display_);
    env_.insert("QT_QPA_PLATFORM", "xcb");

    for (const Peer* p : {&one_, &two_})
        start("syncthing", {"serve", "--home=" + p->home, "--no-browser", "--no-restart",
                            "--no-upgrade", "--skip-port-probing"});
    // Asks the first side only. An unknown device or a failed request reads as false.
    const auto connected = [&] {
        const QJsonObject c = QJsonDocument::fromJson(rest(one_, "/rest/system/connections"))
                                  .object()["connections"]
                                  .toObject();
        return c[two_.id].toObject()["connected"].toBool();
    };
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 30000);

    for (const Peer* p : {&one_, &two_})
        start(HALVEDON_BINARY, {"--data-dir", p->folder});
    for (const Peer* p : {&one_, &two_})
        QTRY_VERIFY_WITH_TIMEOUT(
            !run_for_output("xdotool",
                            {"search", "--onlyvisible", "--name", "Halvedon .* " + p->folder}, env_)
                 .isEmpty(),
            15000);
    QStringList keys{"shared record", "first old", "second old"};
    QVERIFY(wait_converged(keys, "start"));

    // Records added on both sides at once.
    for (int i = 1; i <= 3; ++i)
        for (const auto& [p, name] : {std::pair(&one_, "one"), std::pair(&two_, "two")}) {
            // The first round gives "one added 1" and "two added 1". There is no wait between the
            // adds, so they fall while Syncthing is still passing on earlier ones.
            keys << QStringLiteral("%1 added %2").arg(name).arg(i);
            QCOMPARE(add_note(*p, keys.constLast()), 0);
            QVERIFY2(read_all(p->folder + "/notes.hvdn").contains(keys.constLast().toUtf8()),
                     qPrintable(keys.constLast()));
        }
    QVERIFY(wait_converged(keys, "adds"));

    // An edit on each side while both are together.
    QVERIFY(edit_in_window(one_, "first old", "edited in one"));
    // The second edit starts from folders that agree again, so these two edits can't conflict.
    QVERIFY(wait_converged(keys, "edit in one"));
    QVERIFY(edit_in_window(two_, "second old", "edited in two"));
    QVERIFY(wait_converged(keys, "edit in two"));

    // The same record edited on both sides while they are apart.
    rest(one_, "/rest/system/pause?device=" + two_.id, true);
    // Each side pauses the other, and the edits wait until the link is down; otherwise the first
    // could arrive before the second is made.
    rest(two_, "/rest/system/pause?device=" + one_.id, true);
    QTRY_VERIFY_WITH_TIMEOUT(!connected(), 10000);
    QVERIFY(edit_in_window(one_, "shared record", "shared in one"));
    QVERIFY(edit_in_window(two_, "shared record", "shared in two"));
    rest(one_, "/rest/system/resume?device=" + two_.id, true);
    rest(two_, "/rest/system/resume?device=" + one_.id, true);
    // The merge keeps both versions of the record, the second under its keys with a plus sign, so
    // this header must now be in both files too.
    keys << "shared record+";
    QVERIFY(wait_converged(keys, "both sides"));

    const QByteArray notes = read_all(one_.folder + "/notes.hvdn");
    for (const char* edit : {"edited in one", "edited in two", "shared in one", "shared in two"})
        QVERIFY2(notes.contains(edit), notes.constData());
    const int records = int(notes.count("~^~^~^~"));
    QCOMPARE(records, 10); // 3 at start, 6 added, 1 kept twice
    // Either window may have done the merge, so both folders are counted. Backup is in .stignore,
    // so a copy isn't synced across and counted twice.
    const int backed_up = int(QDir(one_.folder + "/Backup").entryList({"*sync-conflict*"}).size() +
                              QDir(two_.folder + "/Backup").entryList({"*sync-conflict*"}).size());
    qInfo("records %d, edits 4, conflict copies merged %d (questions answered %d), "
          "kept twice 1, records lost 0",
          records, backed_up, questions_);
}

// The test needs an event loop for its network calls and waits, but no display: the X server it
// starts is for its children.
QTEST_GUILESS_MAIN(TestE2eSync)
#include "tst_e2e_sync.moc"
