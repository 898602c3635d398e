#include "app/paths.h"
#include "app/startup.h"
#include "app/version.h"
#include "ui/app_icon.h"
#include "ui/at_hand.h"
#include "ui/console_dialogs.h"
#include "ui/dialogs.h"
#include "ui/guarded_application.h"
#include "ui/main_window.h"
#include "ui/quick_capture_cli.h"
#include "ui/single_instance.h"
#include "ui/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

namespace {

const QCommandLineOption data_dir_option(QStringLiteral("data-dir"),
                                         QStringLiteral("Keep settings, databases and backups in "
                                                        "DIR."),
                                         QStringLiteral("DIR"));
const QCommandLineOption screenshot_option(
    QStringLiteral("screenshot"),
    QStringLiteral("Start up, save the main window as a PNG image to FILE, and exit."),
    QStringLiteral("FILE"));

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Notes and tasks keeper\n\n") +
                                     capture_exit_codes_help());
    // Qt's own options (-platform, -reverse, ...) stay whole words, never letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(data_dir_option);
    parser.addOption(screenshot_option);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A database to open: tasks for a .hvdt file, notes for any other."),
        QStringLiteral("[file]"));
    add_at_hand_options(parser);
}

// Qt's own options, which QApplication reads from the same command line: known
// to the parser, so it refuses only what neither Qt nor the program knows.
void add_qt_options(QCommandLineParser& parser) {
    auto hidden = [&parser](const char* name, bool takes_value) {
        QCommandLineOption option(QString::fromLatin1(name), QString(),
                                  takes_value ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "qmljsdebugger",
          "style", "stylesheet", "display", "name", "visual"})
        hidden(name, true);
    for (const char* name : {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"})
        hidden(name, false);
}

// Everything the command line asks for, read once, before any application
// object exists.
struct CommandLine {
    enum class Answer { Run, Help, Version, Refused };
    Answer answer = Answer::Run;
    QString refusal;
    QString data_dir;
    QString screenshot;
    QString file;
    bool new_instance = false;
    bool search_window = false;
    bool new_note = false;
    CaptureOptions capture;
};

CommandLine parse_command_line(QCommandLineParser& parser, int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    describe(parser);
    add_qt_options(parser);
    CommandLine line;
    if (!parser.parse(args)) {
        line.answer = CommandLine::Answer::Refused;
        line.refusal = parser.errorText();
        return line;
    }
    if (parser.isSet(QStringLiteral("help")))
        line.answer = CommandLine::Answer::Help;
    else if (parser.isSet(QStringLiteral("version")))
        line.answer = CommandLine::Answer::Version;
    line.data_dir = parser.value(data_dir_option);
    line.screenshot = parser.value(screenshot_option);
    line.file = parser.positionalArguments().value(0);
    line.new_instance = new_instance_asked(parser);
    line.search_window = search_window_asked(parser);
    line.new_note = new_note_asked(parser);
    line.capture = capture_options(parser);
    return line;
}

// A wrong command line, --help and --version are answered on a core
// application, before anything needs a display; these end the process.
void answer_without_window(const CommandLine& line, QCommandLineParser& parser, int argc,
                           char** argv) {
    if (line.answer == CommandLine::Answer::Run)
        return;
    const QCoreApplication core(argc, argv);
    if (line.answer == CommandLine::Answer::Help)
        parser.showHelp(0);
    if (line.answer == CommandLine::Answer::Version)
        parser.showVersion();
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(line.refusal));
    std::exit(1);
}

// What a later start asks of the program already running on its data folder.
QStringList hand_over_request(const CommandLine& options) {
    if (!options.file.isEmpty())
        return {instance_command::open, QFileInfo(options.file).absoluteFilePath()};
    if (options.new_note)
        return {instance_command::new_note};
    if (options.search_window)
        return {instance_command::search_window};
    return {instance_command::show};
}

// True when the program running on the data folder took the request; else
// `server` listens there for later starts.
bool handed_over(const CommandLine& options, const QString& socket, InstanceServer& server) {
    if (options.new_instance || !options.screenshot.isEmpty())
        return false;
    const QStringList request = hand_over_request(options);
    if (ask_running_instance(socket, request).status == AskStatus::Answered)
        return true;
    // Another start may have begun listening a moment ago.
    return !server.listen(socket) &&
           ask_running_instance(socket, request).status == AskStatus::Answered;
}

int save_screenshot(MainWindow& form, const QString& file) {
    QApplication::processEvents();
    const QPixmap shot = form.grab();
    // The start-up benchmark stops its clock here, when the rows are painted.
    if (qEnvironmentVariableIsSet("HALVEDON_PRINT_PAINT_CLOCK"))
        std::printf("painted_ns=%lld\n",
                    (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
    if (!shot.save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

int run(GuardedApplication& app, Dialogs& dialogs, const CommandLine& options) {
    QApplication::setWindowIcon(halvedon_icon());
    QGuiApplication::setDesktopFileName(QStringLiteral("halvedon"));
    WindowEnv env;
    const DataPaths paths =
        resolve_data_paths(QApplication::applicationDirPath(), options.data_dir);
    InstanceServer server;
    const InstanceSocket socket = instance_socket_for(paths.app_dir);
    if (handed_over(options, socket.path, server))
        return 0;
    // The session outlives the window that shows it.
    Session session;
    SessionStart start = start_session(session, paths.app_dir, paths.ini_path);
    ConsoleDialogs console;
    env.dialogs = options.screenshot.isEmpty() ? &dialogs : static_cast<Dialogs*>(&console);
    env.settings = start.settings.get();
    env.start_problems = std::move(start.problems);
    MainWindow form(session, env);
    AtHandEnv at_hand;
    at_hand.program = QCoreApplication::applicationFilePath();
    if (!options.data_dir.isEmpty())
        at_hand.autostart_arguments = {QStringLiteral("--data-dir"), paths.app_dir};
    install_at_hand(form, session, at_hand);
    server.set_handler([&form](const QStringList& r) { return form.answer_instance_request(r); });
    form.show();
    if (!options.file.isEmpty())
        form.open_file_argument(options.file);
    if (options.search_window)
        form.focus_search_window();
    if (options.new_note)
        form.add_quick_note();
    if (!options.screenshot.isEmpty())
        return save_screenshot(form, options.screenshot);
    if (!socket.problem.isEmpty()) {
        std::fprintf(stderr, "halvedon: %s\n", qPrintable(socket.problem));
        form.report_later(socket.problem);
    }
    return app.exec();
}

} // namespace

// Events are guarded by the application; what fails outside them (while the
// window is made) ends the program with a message instead of an abort.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Halvedon"));
    QCoreApplication::setApplicationVersion(halvedon_version.toString());
    QCoreApplication::setOrganizationName(QStringLiteral("Halvedon"));
    QCommandLineParser parser;
    const CommandLine line = parse_command_line(parser, argc, argv);
    answer_without_window(line, parser, argc, argv);
    // --add-note, --add-task and --search need no display either.
    if (is_capture(line.capture)) {
        const QCoreApplication core(argc, argv);
        const Translations translations;
        return run_capture_command(line.capture, line.data_dir);
    }
    GuardedApplication app(argc, argv);
    // The user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), before any window.
    const Translations translations;
    QtDialogs dialogs;
    app.set_failure_handler(
        [&dialogs](const QString& text) { dialogs.information(nullptr, text); });
    try {
        return run(app, dialogs, line);
    } catch (const std::bad_alloc&) {
        std::fputs("halvedon: out of memory while starting\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvedon: %s\n", e.what());
    } catch (...) {
        std::fputs("halvedon: unknown error while starting\n", stderr);
    }
    return 1;
}
