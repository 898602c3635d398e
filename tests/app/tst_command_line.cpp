#include "../common/test_files.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

// The real program started as a user starts it from a terminal.
class TestCommandLine : public QObject {
    Q_OBJECT
  private slots:
    void help_and_version_need_no_display_data();
    void help_and_version_need_no_display();
    void unknown_option_is_refused_data();
    void unknown_option_is_refused();
    void file_argument_is_opened_in_its_mode();
    void screenshot_does_not_wait_for_a_start_up_message();
};

namespace {

struct Run {
    int exit_code = -1;
    QByteArray said;
};

// Runs the program with `env` (the test's own environment when empty).
Run run_halvedon(const QStringList& args, const QProcessEnvironment& env = {}) {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        program.setProcessEnvironment(env);
    program.start(QStringLiteral(HALVEDON_PROGRAM), args);
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {-3, program.readAll()};
    }
    if (program.exitStatus() != QProcess::NormalExit)
        return {-2, program.readAll()};
    return {program.exitCode(), program.readAll()};
}

// No X server, no Wayland compositor, no platform named.
QProcessEnvironment without_display() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    return env;
}

} // namespace

void TestCommandLine::help_and_version_need_no_display_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    const QStringList help{"Usage: " HALVEDON_PROGRAM " [options] [file]", "--data-dir <DIR>",
                           "--screenshot <FILE>", "--version", "--help", "file",
                           // The shell commands share one set of exit codes.
                           "Exit codes of --add-note, --add-task and --search:\n  0  added",
                           "\n  1  --search found nothing\n  2  bad command line",
                           "\n  5  the running Halvedon did not answer in time\n  6  added"};
    const QString version = QStringLiteral("Halvedon " HALVEDON_VERSION "\n");
    QTest::addRow("--help") << QStringList{"--help"} << help;
    QTest::addRow("-h") << QStringList{"-h"} << help;
    QTest::addRow("--help after a file") << QStringList{"notes.hvdn", "--help"} << help;
    QTest::addRow("--version") << QStringList{"--version"} << QStringList{version};
    QTest::addRow("-v") << QStringList{"-v"} << QStringList{version};
    QTest::addRow("--version after options")
        << QStringList{"--data-dir", "/nonexistent/x", "--version"} << QStringList{version};
    // Qt's own options are left for Qt: -platformtheme holds an 'h', -reverse a 'v'.
    QTest::addRow("--version after Qt options")
        << QStringList{"-platformtheme", "x", "-reverse", "--version"} << QStringList{version};
}

void TestCommandLine::help_and_version_need_no_display() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Run run = run_halvedon(args, without_display());
    QVERIFY2(run.exit_code == 0, run.said.constData());
    for (const QString& text : expected)
        QVERIFY2(run.said.contains(text.toUtf8()), run.said.constData());
}

void TestCommandLine::unknown_option_is_refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("said");
    for (const bool display : {true, false}) {
        const char* where = display ? "with a display" : "without a display";
        QTest::addRow("unknown option, %s", where)
            << QStringList{"--no-such-option"} << display << "Unknown option 'no-such-option'";
        QTest::addRow("unknown option after a Qt option, %s", where)
            << QStringList{"-reverse", "--bogus"} << display << "Unknown option 'bogus'";
        QTest::addRow("unknown option beside a capture, %s", where)
            << QStringList{"--search", "x", "--bogus"} << display << "Unknown option 'bogus'";
        QTest::addRow("value missing, %s", where)
            << QStringList{"--screenshot"} << display << "Missing value after '--screenshot'";
    }
}

// Told on the terminal and nothing else done, also where no display can be
// had: a wrong option never gets as far as Qt's platform plugin.
void TestCommandLine::unknown_option_is_refused() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QProcessEnvironment env = without_display();
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run run = run_halvedon(QStringList{"--data-dir", dir.path()} + args, env);
    QVERIFY2(run.exit_code == 1, run.said.constData());
    QVERIFY2(run.said.contains(said.toUtf8()), run.said.constData());
    QVERIFY(!QFileInfo::exists(dir.filePath("hvd.ini")));
}

// The window's own test covers what is shown; here the real program stores
// the file it was given as the tasks database.
void TestCommandLine::file_argument_is_opened_in_its_mode() {
    QTemporaryDir dir;
    const QString work = dir.filePath("work.hvdt");
    write_bytes(work, "~^~^~^~quarterly report~-~-~-~20200320,,,0,0,0,0,0,0,10,,,,,,\r\n");
    const Run run = run_halvedon(
        {"--data-dir", dir.filePath("data"), "--screenshot", dir.filePath("shot.png"), work});
    QVERIFY2(run.exit_code == 0, run.said.constData());
    QCOMPARE(stored_setting(dir.filePath("data/hvd.ini"), "Path", "hvdt_path"), work);
    QCOMPARE(stored_setting(dir.filePath("data/hvd.ini"), "Path", "hvdn_path"),
             QStringLiteral("<none>"));
}

// A headless start (the run script) must not hang on a message nobody can
// answer: the message goes to the terminal and the screenshot is still saved.
void TestCommandLine::screenshot_does_not_wait_for_a_start_up_message() {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    QVERIFY(QDir().mkpath(data));
    write_bytes(data + "/notes.hvdn", QByteArray("\x7f"
                                                 "ELF\x02\x01\x01",
                                                 7) +
                                          QByteArray(200, 'x'));
    const QString shot = dir.filePath("shot.png");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run run = run_halvedon({"--data-dir", data, "--screenshot", shot}, env);
    QVERIFY2(run.exit_code == 0, run.said.constData());
    QVERIFY2(run.said.contains("notes.hvdn"), run.said.constData());
    QFile png(shot);
    QVERIFY(png.open(QIODevice::ReadOnly));
    QVERIFY(png.read(8).startsWith("\x89PNG"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
