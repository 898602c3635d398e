/*
 * Runs the built program as separate processes on a throwaway set of folders and checks its exit
 * codes, its output and the bytes it leaves in the data files. A Home lays out the folders and
 * owns the windows started through it; run() carries a command to its end and returns a Run. With
 * a window listening on the socket a command goes through that window, otherwise it works on the
 * files, so a test often has to wait for the socket first. One test calls private_runtime_dir
 * directly, to see which folder it accepts.
 */
#include "../common/test_files.h"
#include "app/instance_message.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The shell commands and the hand-over between starts, run as a user runs
// them: the real program, real files, a real second process. The running
// program is on the offscreen platform; the shell commands get no display.
class TestQuickCapture : public QObject {
    Q_OBJECT
  private slots:
    void capture_data();
    void capture();
    void through_the_running_program_a_changed_file_is_merged();
    void a_second_start_hands_over_and_ends();
    void a_socket_left_behind_is_taken_over();
    void new_note_opens_the_note_dialog_data();
    void new_note_opens_the_note_dialog();
    void byte_order_mark_hides_no_record_data();
    void byte_order_mark_hides_no_record();
    void private_runtime_folder_data();
    void private_runtime_folder();
    void without_runtime_dir_the_socket_is_in_a_folder_of_our_own();
    void a_socket_folder_open_to_others_is_refused_and_told();
};

namespace {

// The exit code of a shell command that the running window cannot answer now.
constexpr int capture_exit_no_answer = 5;

// A record starts with ~^~^~^~ and its keywords; the lines below are its body. An added record is
// expected after an empty line.
const QStringList notes_fixture{"~^~^~^~alpha", "body a"};
// Completed long ago: its options read the same whatever the day.
const QString dentist = "~^~^~^~dentist~-~-~-~20200101,,,0,0,1,1,1,3,0,,,,,,";

// A data folder, a runtime folder and the programs started on them.
struct Home {
    // The destructor's body runs before the members are destroyed, so the programs in the list are
    // stopped while their folder still exists.
    QTemporaryDir dir;
    QList<QProcess*> running;

    Home() {
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("run");
        // private_runtime_dir passes over a runtime folder open to others, and the socket would
        // then not be where socket() looks. mkpath leaves the mode to the umask, so it is set
        // here.
        QFile::setPermissions(dir.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write_bytes(notes(), crlf(notes_fixture));
        write_bytes(tasks(), crlf({dentist}));
    }
    ~Home() {
        for (QProcess* p : running) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
    }
    QString data() const { return dir.filePath("data"); }
    QString notes() const { return dir.filePath("data/notes.hvdn"); }
    QString tasks() const { return dir.filePath("data/tasks.hvdt"); }
    // The name depends on the data folder too, given with its closing slash. It has to come out as
    // in the program, or the waits below run out.
    QString socket() const { return instance_socket_path(dir.filePath("run"), data() + "/"); }

    // Keeps the test's own environment except for what leads to the real desktop session, and
    // points home and settings into the temporary folder, away from the user's own.
    QProcessEnvironment env(bool display) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        if (display)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        return env;
    }

    // The program with a window on the data folder; waits until it listens.
    QProcess* start_window(const QStringList& more = {}, const QString& data_dir = {}) {
        auto* p = new QProcess;
        running << p;
        p->setProcessEnvironment(env(true));
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(HALVEDON_PROGRAM,
                 QStringList{"--data-dir", data_dir.isEmpty() ? data() : data_dir} + more);
        // Covers the launch of the process and says nothing of its socket. A test that needs the
        // socket calls wait_for_socket or wait_until_answering next.
        p->waitForStarted();
        return p;
    }
    bool wait_for_socket(const QString& path) const {
        // Up to 200 waits of 50 ms, about 10 seconds. The look after the loop gives the result, so
        // a socket that appears during the last wait still counts.
        for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
            QTest::qWait(50);
        return QFileInfo::exists(path);
    }
    // Listening, and its window has read the files: it answers.
    bool wait_until_answering() const;
};

// The -1 remains when a command crashed or ran out of time. No test here expects that code, so
// such a run cannot pass for a refusal.
struct Run {
    int exit_code = -1;
    QByteArray out, err;
};

Run run(const Home& home, const QStringList& args, const QByteArray& input = {},
        bool display = false) {
    QProcess p;
    p.setProcessEnvironment(home.env(display));
    p.start(HALVEDON_PROGRAM, QStringList{"--data-dir", home.data()} + args);
    p.waitForStarted();
    p.write(input);
    // Ends the input; a command that reads its text to the end would otherwise wait until the 60
    // seconds are over.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The socket can be there before the files are read, so a real command is sent as well. Neither
// fixture record contains zebra, so the expected answer is 1, nothing found. Defined here because
// run() needs the complete Home.
bool Home::wait_until_answering() const {
    return wait_for_socket(socket()) && run(*this, {"--search", "zebra"}).exit_code == 1;
}

} // namespace

// The columns have to match the rows' << chains in order and type, and the QFETCH lines in
// capture(). In the expected output %1 stands for the data folder, not known until capture() makes
// its Home.
void TestQuickCapture::capture_data() {
    QTest::addColumn<bool>("instance");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("tasks");
    const QStringList notes = notes_fixture;
    const QStringList tasks{dentist};
    const QString added_note = "Added the note \"beta gamma\" to %1/notes.hvdn\n";
    const QString added_tab = "Added the note \"beta\tgamma\" to %1/notes.hvdn\n";
    // Both ways must give the same code, output and file contents. The codes: 0 done, 1 nothing
    // found, 2 input refused, 3 keywords taken.
    for (const bool instance : {false, true}) {
        const char* via = instance ? "running program" : "files";
        // The outer blanks of the keywords go, the tab inside stays. In the text both \n and \r\n
        // end a line and the empty line at the end is dropped, which leaves two body lines.
        QTest::addRow("%s: note with a text", via)
            << instance << QStringList{"--add-note", "  beta\tgamma "}
            << QByteArray("line 1\nline 2\r\n\n") << 0 << added_tab.toUtf8()
            << (notes + QStringList{"", "~^~^~^~beta\tgamma", "line 1", "line 2"}) << tasks;
        QTest::addRow("%s: note from empty input", via)
            << instance << QStringList{"--add-note", "beta gamma"} << QByteArray() << 0
            << added_note.toUtf8() << (notes + QStringList{"", "~^~^~^~beta gamma"}) << tasks;
        QTest::addRow("%s: keywords taken", via)
            << instance << QStringList{"--add-note", "alpha"} << QByteArray("x") << 3
            << QByteArray() << notes << tasks;
        // The day 2099-01-01 is stored as 20990101, and the 3 of --yellow becomes the fourth
        // comma-separated field.
        QTest::addRow("%s: task", via)
            << instance
            << QStringList{"--add-task", "pay rent", "--due", "2099-01-01", "--yellow", "3"}
            << QByteArray("bank 42\n") << 0
            << QByteArray("Added the task \"pay rent\" to %1/tasks.hvdt\n") << notes
            << QStringList{dentist, "", "~^~^~^~pay rent~-~-~-~20990101,,,3,0,0,0,0,0,999,,,,,,",
                           "bank 42"};
        QTest::addRow("%s: no such day", via)
            << instance << QStringList{"--add-task", "pay rent", "--due", "2026-02-30"}
            << QByteArray() << 2 << QByteArray() << notes << tasks;
        // Read back from the file, such a line could pass for a new record. The blank before the
        // marker does not let it through, and the first line, ok, is not kept either.
        QTest::addRow("%s: a text that would start a record", via)
            << instance << QStringList{"--add-note", "beta"} << QByteArray("ok\n ~^~^~^~sneaky\n")
            << 2 << QByteArray() << notes << tasks;
        // One matching word is enough: den finds dentist, al finds alpha. Notes come before tasks,
        // and a task's line adds its state and colour.
        QTest::addRow("%s: search", via)
            << instance << QStringList{"--search", "den al"} << QByteArray() << 0
            << QByteArray("note\talpha\ntask\tdentist\tcompleted\tgreen\n") << notes << tasks;
        // Tries the limit from both sides: exactly max_capture_text_bytes is accepted here, and
        // one byte more is refused in the next row.
        const QByteArray largest(max_capture_text_bytes, 'x');
        QTest::addRow("%s: the largest text", via)
            << instance << QStringList{"--add-note", "big"} << largest << 0
            << QByteArray("Added the note \"big\" to %1/notes.hvdn\n")
            << (notes + QStringList{"", "~^~^~^~big", QString::fromLatin1(largest)}) << tasks;
        QTest::addRow("%s: a text too large", via)
            << instance << QStringList{"--add-note", "big"} << largest + 'x' << 2 << QByteArray()
            << notes << tasks;
        QTest::addRow("%s: nothing found", via)
            << instance << QStringList{"--search", "zebra"} << QByteArray() << 1 << QByteArray()
            << notes << tasks;
    }
    QTest::addRow("task without a due date") << false << QStringList{"--add-task", "pay rent"}
                                             << QByteArray() << 2 << QByteArray() << notes << tasks;
    QTest::addRow("two commands at once")
        << false << QStringList{"--add-note", "x1", "--search", "a"} << QByteArray() << 2
        << QByteArray() << notes << tasks;
    // Three characters as typed, but a single one without the outer blanks, and that length is
    // what counts.
    QTest::addRow("keywords too short") << false << QStringList{"--add-note", " b "} << QByteArray()
                                        << 2 << QByteArray() << notes << tasks;
}

void TestQuickCapture::capture() {
    QFETCH(bool, instance);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, exit_code);
    QFETCH(QByteArray, out);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, tasks);
    Home home;
    if (instance) {
        home.start_window();
        // Without the wait the command could come before the socket and work on the files, and the
        // row would pass without touching the running program.
        QVERIFY(home.wait_until_answering());
    }
    const Run done = run(home, args, input);
    QVERIFY2(done.exit_code == exit_code, done.err.constData());
    QCOMPARE(done.out, out.replace("%1", home.data().toUtf8()));
    // Standard error is silent exactly on success, so a refusal or an empty search that gives no
    // message fails here.
    QCOMPARE(done.err.isEmpty(), exit_code == 0);
    QCOMPARE(read_bytes(home.notes()), crlf(notes));
    QCOMPARE(read_bytes(home.tasks()), crlf(tasks));
    if (instance && exit_code == 0 && args[0] != "--search") {
        // The running program's lists hold the record too: it is refused again.
        QCOMPARE(run(home, args, input).exit_code, 3);
        QCOMPARE(home.running[0]->state(), QProcess::Running);
    }
}

// A file changed behind the running program's back is not written over by
// a command it carries out: the other program's records and the new one
// both end up in the file.
void TestQuickCapture::through_the_running_program_a_changed_file_is_merged() {
    Home home;
    home.start_window();
    QVERIFY(home.wait_until_answering());
    const QByteArray other = crlf({"~^~^~^~written by another program", "its body"});
    // Has to come after the wait: by then the window has read the fixture, and its list differs
    // from the file. Written earlier, this would be the file it starts with and there would be
    // nothing to merge.
    write_bytes(home.notes(), other);
    const Run added = run(home, {"--add-note", "beta"});
    QVERIFY2(added.exit_code == 0, added.err.constData());
    QVERIFY(read_bytes(home.notes()).contains(other));
    QVERIFY(read_bytes(home.notes()).contains("~^~^~^~beta"));
}

void TestQuickCapture::a_second_start_hands_over_and_ends() {
    Home home;
    QProcess* first = home.start_window();
    QVERIFY(home.wait_until_answering());
    const QString other = home.dir.filePath("other.hvdn");
    write_bytes(other, crlf({"~^~^~^~from the other file"}));
    // A file manager's double click on another database.
    const Run second = run(home, {other}, {}, true);
    QCOMPARE(second.exit_code, 0);
    // Polled, because the end of the second start does not show that the first has already stored
    // the new path.
    QTRY_COMPARE_WITH_TIMEOUT(stored_setting(home.data() + "/hvd.ini", "Path", "hvdn_path"), other,
                              10000);
    QCOMPARE(run(home, {"--search", "from"}).out, QByteArray("note\tfrom the other file\n"));
    QCOMPARE(run(home, {"--search-window"}, {}, true).exit_code, 0);
    QCOMPARE(first->state(), QProcess::Running);
    // --new-instance and another data folder each keep a window of their own.
    QProcess* own = home.start_window({"--new-instance"});
    QProcess* elsewhere = home.start_window({}, home.dir.filePath("data2"));
    QVERIFY(home.wait_for_socket(
        instance_socket_path(home.dir.filePath("run"), home.dir.filePath("data2/"))));
    // A start that hands over ends by itself, so one still running after another second has kept
    // its window.
    QVERIFY(!own->waitForFinished(1000));
    QCOMPARE(elsewhere->state(), QProcess::Running);
}

void TestQuickCapture::a_socket_left_behind_is_taken_over() {
    Home home;
    QProcess* crashed = home.start_window();
    // SIGKILL cannot be caught, so the program gets no chance to remove its socket. The socket has
    // to exist before the kill, or none would be left behind.
    QVERIFY(home.wait_for_socket(home.socket()));
    ::kill(pid_t(crashed->processId()), SIGKILL);
    crashed->waitForFinished();
    QVERIFY(QFileInfo::exists(home.socket()));
    // Nobody answers there: the command works on the files.
    QCOMPARE(run(home, {"--add-note", "beta"}).exit_code, 0);
    QProcess* next = home.start_window();
    // Had it taken the dead socket for a running program, it would have handed over and ended. The
    // wait also gives it time to listen before the next start looks for it.
    QVERIFY(!next->waitForFinished(1500));
    QCOMPARE(run(home, {}, {}, true).exit_code, 0); // handed over to `next`
    QCOMPARE(run(home, {"--add-note", "beta"}).exit_code, 3);
}

void TestQuickCapture::new_note_opens_the_note_dialog_data() {
    QTest::addColumn<bool>("running");
    QTest::addRow("handed to the running program") << true;
    QTest::addRow("first start") << false;
}

// A launcher's "New note" action: the window comes up with the note dialog
// open. While that dialog waits, the window answers no shell command, and
// tells why.
void TestQuickCapture::new_note_opens_the_note_dialog() {
    QFETCH(bool, running);
    Home home;
    QProcess* window = nullptr;
    if (running) {
        window = home.start_window();
        QVERIFY(home.wait_until_answering());
        const Run second = run(home, {"--new-note"}, {}, true);
        QVERIFY2(second.exit_code == 0, second.err.constData());
    } else {
        window = home.start_window({"--new-note"});
    }
    Run waiting;
    // Until the dialog is open the search may succeed, as alpha is in the fixture, so it is
    // repeated up to 100 times until the code is 5. The -1 of a fresh Run lets the loop begin.
    for (int i = 0; i < 100 && waiting.exit_code != capture_exit_no_answer; ++i) {
        QTest::qWait(100);
        waiting = run(home, {"--search", "alpha"});
    }
    QVERIFY2(waiting.exit_code == capture_exit_no_answer, waiting.out.constData());
    QVERIFY2(waiting.err.contains("waiting for an answer in one of its dialogs"),
             waiting.err.constData());
    QCOMPARE(window->state(), QProcess::Running);
}

void TestQuickCapture::byte_order_mark_hides_no_record_data() {
    QTest::addColumn<bool>("instance");
    QTest::addRow("files") << false;
    QTest::addRow("running program") << true;
}

// A one-record file saved by an editor that puts a byte-order mark first:
// the record is found, the file is a database, and the mark stays.
void TestQuickCapture::byte_order_mark_hides_no_record() {
    QFETCH(bool, instance);
    Home home;
    // U+FEFF in UTF-8. Taken as part of the first line, these three bytes would keep it from
    // starting with the record marker.
    const QByteArray bom = "\xEF\xBB\xBF";
    write_bytes(home.notes(), bom + crlf({"~^~^~^~alpha", "body a"}));
    if (instance) {
        home.start_window();
        QVERIFY(home.wait_until_answering());
    }
    const Run found = run(home, {"--search", "alpha"});
    QVERIFY2(found.exit_code == 0, found.err.constData());
    QCOMPARE(found.out, QByteArray("note\talpha\n"));
    QCOMPARE(run(home, {"--add-note", "alpha"}).exit_code, 3);
    const Run added = run(home, {"--add-note", "beta"}, "b");
    QVERIFY2(added.exit_code == 0, added.err.constData());
    QCOMPARE(read_bytes(home.notes()),
             bom + crlf({"~^~^~^~alpha", "body a", "", "~^~^~^~beta", "b"}));
}

// The first two columns name the kinds that make() in the test below knows; an empty runtime means
// the variable is unset. The runtime folder comes first and our own folder second. If ours exists
// but is not private, there is no third choice.
void TestQuickCapture::private_runtime_folder_data() {
    QTest::addColumn<QString>("runtime");  // what XDG_RUNTIME_DIR names
    QTest::addColumn<QString>("own");      // what is at temp/halvedon-UID beforehand
    QTest::addColumn<QString>("expected"); // "runtime", "own" or "" (none)
    QTest::addRow("runtime folder") << "private"
                                    << "missing"
                                    << "runtime";
    QTest::addRow("unset: a folder of our own is made") << ""
                                                        << "missing"
                                                        << "own";
    QTest::addRow("runtime folder open to others") << "open"
                                                   << "missing"
                                                   << "own";
    QTest::addRow("runtime folder missing") << "missing"
                                            << "missing"
                                            << "own";
    QTest::addRow("our folder there already") << ""
                                              << "private"
                                              << "own";
    QTest::addRow("our folder open to others") << ""
                                               << "open"
                                               << "";
    QTest::addRow("a link in our folder's place") << ""
                                                  << "link"
                                                  << "";
    QTest::addRow("a file in our folder's place") << ""
                                                  << "file"
                                                  << "";
    // Giving a folder to another user takes root, so without it the row is left out instead of
    // failing in make().
    if (::geteuid() == 0)
        QTest::addRow("our folder owned by another user") << ""
                                                          << "other user"
                                                          << "";
}

void TestQuickCapture::private_runtime_folder() {
    QFETCH(QString, runtime);
    QFETCH(QString, own);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString runtime_path = dir.filePath("run");
    const QString temp = dir.filePath("tmp");
    const QString own_path = temp + "/halvedon-" + QString::number(::geteuid());
    QVERIFY(QDir().mkpath(temp));
    // For "missing" and the empty string nothing is made and the result is still true. The mode is
    // set with chmod because the umask can trim the one mkdir uses.
    auto make = [&dir](const QString& path, const QString& kind) {
        if (kind == "private" || kind == "open" || kind == "other user")
            return QDir().mkdir(path) &&
                   ::chmod(QFile::encodeName(path).constData(), kind == "open" ? 0777 : 0700) ==
                       0 &&
                   (kind != "other user" ||
                    ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        // The folder behind the link is our own with mode 0700, so the link itself is the reason
        // for a refusal.
        if (kind == "link")
            return QDir().mkdir(dir.filePath("elsewhere")) &&
                   ::chmod(QFile::encodeName(dir.filePath("elsewhere")).constData(), 0700) == 0 &&
                   QFile::link(dir.filePath("elsewhere"), path);
        if (kind == "file") {
            write_bytes(path, "x");
            return true;
        }
        return true;
    };
    QVERIFY(make(runtime_path, runtime));
    QVERIFY(make(own_path, own));
    const RuntimeDir got = private_runtime_dir(runtime.isEmpty() ? QString() : runtime_path, temp);
    QCOMPARE(got.path, expected == "runtime" ? runtime_path
                       : expected == "own"   ? own_path
                                             : QString());
    // A problem is told exactly when there is no path. A runtime folder passed over for our own is
    // therefore not reported.
    QCOMPARE(got.problem.isEmpty(), !expected.isEmpty());
    if (!expected.isEmpty()) {
        // lstat does not follow a link, so a link would fail the check for a folder. The mode must
        // be 0700 also where private_runtime_dir made the folder itself.
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(got.path).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    } else {
        QVERIFY2(got.problem.contains(own_path), qPrintable(got.problem));
    }
}

namespace {

// No runtime folder named, and the one Qt would fall back to taken by
// something else (another user can make it first): what was left is a
// temporary folder of the test's own.
QProcessEnvironment without_runtime_dir(const Home& home) {
    QProcessEnvironment env = home.env(true);
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", home.dir.filePath("tmp"));
    QDir().mkpath(home.dir.filePath("tmp"));
    const passwd* user = ::getpwuid(::geteuid());
    write_bytes(home.dir.filePath("tmp/runtime-") + QString::fromLocal8Bit(user->pw_name), "taken");
    return env;
}

QString own_runtime_folder(const Home& home) {
    return home.dir.filePath("tmp/halvedon-") + QString::number(::geteuid());
}

} // namespace

// A second start finds the first through a socket in a private folder of
// the program's own, never in a folder others share.
void TestQuickCapture::without_runtime_dir_the_socket_is_in_a_folder_of_our_own() {
    Home home;
    const QProcessEnvironment env = without_runtime_dir(home);
    // start_window would name a runtime folder, so the process is set up by hand. Declared after
    // home, it is destroyed first and killed if still running, even when a failed check returns
    // early.
    QProcess window;
    window.setProcessEnvironment(env);
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(HALVEDON_PROGRAM, {"--data-dir", home.data()});
    const QString socket = instance_socket_path(own_runtime_folder(home), home.data() + "/");
    // Kept for later instead of checked at once: a failed QVERIFY returns from the test, and a
    // stray socket outside the temporary folder would stay behind.
    const bool listening = home.wait_for_socket(socket);
    // Where the program fell back to the root folder, it leaves no socket there.
    const QString stray = instance_socket_path(QString(), home.data() + "/");
    QFile::remove(stray);
    QVERIFY(listening);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(own_runtime_folder(home)).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(HALVEDON_PROGRAM, {"--data-dir", home.data()});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0); // handed over
    QCOMPARE(window.state(), QProcess::Running);
    window.kill();
    window.waitForFinished();
}

// Someone made the program's own folder first, open to all: it is not used,
// the window says so, and a shell command still adds to the files.
void TestQuickCapture::a_socket_folder_open_to_others_is_refused_and_told() {
    Home home;
    // Comes first because it makes the tmp folder; the mkdir below does not create missing
    // parents.
    const QProcessEnvironment env = without_runtime_dir(home);
    const QString own = own_runtime_folder(home);
    QVERIFY(QDir().mkdir(own));
    QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
    QProcess window;
    window.setProcessEnvironment(env);
    window.start(HALVEDON_PROGRAM, {"--data-dir", home.data()});
    QVERIFY(window.waitForStarted());
    // The message can arrive in pieces and a read returns just what is new, so the pieces are
    // joined. The macro evaluates its expression again on each try, which keeps the reading going.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += window.readAllStandardError()).contains("no private folder"),
                             20000);
    // Sockets are not listed without QDir::System, so with the default filter one in here would go
    // unnoticed.
    QVERIFY(
        QDir(own).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden));
    QProcess capture;
    capture.setProcessEnvironment(env);
    capture.start(HALVEDON_PROGRAM, {"--data-dir", home.data(), "--add-note", "beta"});
    capture.closeWriteChannel();
    QVERIFY(capture.waitForFinished(20000));
    QCOMPARE(capture.exitCode(), 0);
    // In capture() a command that succeeds must be silent; here it succeeds and still has to name
    // the refused folder.
    QVERIFY(capture.readAllStandardError().contains(own.toUtf8()));
    QVERIFY(read_bytes(home.notes()).contains("~^~^~^~beta"));
    window.kill();
    window.waitForFinished();
}

QTEST_GUILESS_MAIN(TestQuickCapture)
#include "tst_quick_capture.moc"
