#include "../common/xvfb_run.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The real program under a virtual X server, in an empty data folder, closed
// by a window manager's close request.
class TestE2eClose : public QObject {
    Q_OBJECT
  private slots:
    void first_start_and_close();
    void close_right_after_the_window_appears_in_a_new_session();
    void failed_write_is_not_dropped_at_exit();
};

namespace {

QString read_ini(const QString& path, const QString& key) {
    const QSettings ini(path, QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

void TestE2eClose::first_start_and_close() {
    SKIP_WITHOUT_TOOLS("xvfb-run");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed with xvfb-run");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDate today = QDate::currentDate();
    const QString script = QStringLiteral(
        "\"$1\" --data-dir \"$2\" & p=$!; "
        "w=$(xdotool search --sync --onlyvisible --name Halvedon | head -n 1); "
        // Under load the first close request now and then never reaches the
        // program (seen in its event log); a user would click close again.
        "for i in 1 2 3 4 5 6 7 8 9 10; do sleep 1; kill -0 $p 2>/dev/null || break; "
        "\"$3\" \"$w\"; done; wait $p");
    QProcess run;
    start_script_under_xvfb(
        run, script,
        {QStringLiteral(HALVEDON_BINARY), dir.path(), QStringLiteral(WM_CLOSE_BINARY)});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    if (today != QDate::currentDate())
        QSKIP("the date changed during the run");

    const QString ini = dir.filePath("hvd.ini");
    QCOMPARE(read_ini(ini, "Position/left"), QStringLiteral("10"));
    QCOMPARE(read_ini(ini, "Position/top"), QStringLiteral("10"));
    QCOMPARE(read_ini(ini, "Position/widtht"), QStringLiteral("1100"));
    QCOMPARE(read_ini(ini, "Position/height"), QStringLiteral("771"));
    QCOMPARE(read_ini(ini, "Position/HLinesW"), QStringLiteral("440"));
    QCOMPARE(read_ini(ini, "Position/KeysW"), QStringLiteral("280"));
    QCOMPARE(read_ini(ini, "Position/Col2W"), QStringLiteral("50"));
    QCOMPARE(read_ini(ini, "Misc/task_mode"), QStringLiteral("0"));
    QCOMPARE(read_ini(ini, "Misc/autosave"), QStringLiteral("0"));
    // The search texts are written (empty after a first start), never read.
    QVERIFY(QSettings(ini, QSettings::IniFormat).contains("Misc/filtern"));
    QVERIFY(QSettings(ini, QSettings::IniFormat).contains("Misc/filtert"));
    QCOMPARE(read_ini(ini, "Path/hvdn_path"), dir.filePath("notes.hvdn"));
    QCOMPARE(read_ini(ini, "Search/FontName"), QStringLiteral("Ariel"));
    QCOMPARE(read_ini(ini, "Editor/CharSet"), QStringLiteral("204"));
    QCOMPARE(read_ini(ini, "Editor/BGColor"), QStringLiteral("16777215"));

    QVERIFY(!QFile::exists(dir.filePath("notes.hvdn")));
    QVERIFY(!QFile::exists(dir.filePath("tasks.hvdt")));
    // Nothing but seeds in memory: no backup may push older ones out.
    QVERIFY(QDir(dir.filePath("Backup")).entryList(QDir::Files).isEmpty());
}

// The first start of a session: the window manager (openbox) starts at the
// same time as the program, and the close request goes through it as soon
// as the window is on screen. Several sessions at once, a few rounds: the
// load of a session start is what made the manager drop the window's map
// request now and then, and the window then stayed for good.
void TestE2eClose::close_right_after_the_window_appears_in_a_new_session() {
    SKIP_WITHOUT_TOOLS("xvfb-run", "xdotool", "openbox", "wmctrl");
    const QString script = QStringLiteral(
        "openbox >/dev/null 2>&1 & wm=$!; "
        "\"$1\" --data-dir \"$2\" 2>/dev/null & p=$!; "
        "w=$(timeout 20 xdotool search --sync --onlyvisible --name 'Halvedon 1.03 ' | head -n 1); "
        "[ -n \"$w\" ] || { echo never-shown; kill $p; kill $wm; exit 0; }; "
        "wmctrl -i -c \"$w\"; "
        "for i in $(seq 100); do kill -0 $p 2>/dev/null || break; sleep 0.1; done; "
        "if kill -0 $p 2>/dev/null; then echo stayed; kill $p; else echo closed; fi; "
        "wait $p; kill $wm");
    constexpr int sessions = 4, rounds = 5;
    QStringList outcomes;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QProcess*> runs;
        for (int s = 0; s < sessions; ++s) {
            auto* run = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            run->setProcessEnvironment(env);
            // Numbers of their own: xvfb-run -a races when several start at once.
            const int display =
                180 + (int(::getpid()) % 8) * sessions * rounds + round * sessions + s;
            run->start(QStringLiteral("xvfb-run"),
                       {QStringLiteral("-n"), QString::number(display), QStringLiteral("-s"),
                        QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("sh"),
                        QStringLiteral("-c"), script, QStringLiteral("sh"),
                        QStringLiteral(HALVEDON_BINARY), dir.filePath(QString::number(s))});
            runs << run;
        }
        for (QProcess* run : runs) {
            QVERIFY(run->waitForFinished(60000));
            const QString said = QString::fromUtf8(run->readAllStandardOutput()).trimmed();
            if (said != QStringLiteral("closed"))
                qWarning("%s", run->readAllStandardError().constData());
            outcomes << said;
            delete run;
        }
    }
    QCOMPARE(outcomes, QStringList(sessions * rounds, QStringLiteral("closed")));
}

// The data folder turns read-only while the program runs (a read-only bind
// mount over it, in a mount namespace of the run's own); a note is added, its
// write fails, and the window is asked to close: the program stays and asks
// what to do with the note. Discarding it ends the program; the file on disk
// is the one from before.
void TestE2eClose::failed_write_is_not_dropped_at_exit() {
    if (geteuid() != 0)
        QSKIP("making the data folder read-only under the program needs root (mount)");
    SKIP_WITHOUT_TOOLS("xvfb-run", "xdotool", "unshare", "mount");
    if (QProcess::execute(QStringLiteral("unshare"), {"-m", "true"}) != 0)
        QSKIP("this machine allows no mount namespace (unshare -m failed)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("data"));
    const QString data = dir.filePath("data");
    const QByteArray notes = "~^~^~^~first note\r\nbody\r\n";
    QFile file(data + "/notes.hvdn");
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(notes) == notes.size());
    file.close();
    // A box of the program is titled with the program's name alone; the main
    // window's title goes on with the database path.
    const QString script = QStringLiteral(
        "box() { xdotool search --onlyvisible --name '^Halvedon 1.03$' | head -n 1; }; "
        "wait_box() { for i in $(seq 100); do b=$(box); [ -n \"$b\" ] && return 0; sleep 0.1; "
        "done; return 1; }; "
        "\"$1\" --data-dir \"$2\" & p=$!; "
        "w=$(xdotool search --sync --onlyvisible --name 'Halvedon 1.03 ' | head -n 1); "
        "mount --bind \"$2\" \"$2\" && mount -o remount,bind,ro \"$2\" || exit 3; "
        "xdotool windowfocus --sync \"$w\" key Tab type 'added while read-only'; "
        "xdotool key alt+a; "
        "wait_box || exit 4; echo write-failed-shown >> \"$4\"; "
        "xdotool windowfocus --sync \"$b\" key Return; "
        "while [ -n \"$(box)\" ]; do sleep 0.1; done; "
        // A close request now and then gets lost under load: sent until asked.
        "for i in 1 2 3 4 5 6 7 8 9 10; do \"$3\" \"$w\"; sleep 1; [ -n \"$(box)\" ] && break; "
        "done; "
        "b=$(box); [ -n \"$b\" ] || exit 5; sleep 1; "
        "kill -0 $p && echo alive-and-asking >> \"$4\"; "
        "xdotool windowfocus --sync \"$b\" key d; "
        // The settings cannot be written either: that is told, then it ends.
        "while [ \"$(box)\" = \"$b\" ]; do sleep 0.1; done; "
        "wait_box && echo settings-not-saved-shown >> \"$4\" && "
        "xdotool windowfocus --sync \"$(box)\" key Return; "
        "for i in $(seq 100); do kill -0 $p 2>/dev/null || break; sleep 0.1; done; "
        "kill -0 $p 2>/dev/null && { echo still-running >> \"$4\"; kill $p; }; wait $p");
    const QString log = dir.filePath("log");
    QProcess run;
    start_script_under_xvfb(
        run, script, {QStringLiteral(HALVEDON_BINARY), data, QStringLiteral(WM_CLOSE_BINARY), log},
        {QStringLiteral("unshare"), QStringLiteral("-m")});
    QVERIFY(run.waitForFinished(60000));
    QFile steps(log);
    QVERIFY(steps.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(steps.readAll()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"write-failed-shown", "alive-and-asking", "settings-not-saved-shown"}));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QFile after(data + "/notes.hvdn");
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), notes);
}

QTEST_GUILESS_MAIN(TestE2eClose)
#include "tst_e2e_close.moc"
