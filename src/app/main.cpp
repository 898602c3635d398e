/*
 * Starts the window program: main makes the application and the dialogs, then run reads the
 * options, finds the data folder, shows the form and enters the event loop. With a screenshot file
 * given, it saves an image and ends without entering the loop. A standard exception or any other
 * that leaves run becomes a line on standard error and exit code 1.
 */
#include "app/paths.h"
#include "ui/app_icon.h"
#include "ui/dialogs.h"
#include "ui/guarded_application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>

#include <cstdio>
#include <exception>
#include <new>

namespace {

struct Options {
    QString data_dir;
    QString screenshot;
};

Options parse_options(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Notes and tasks keeper"));
    parser.addHelpOption();
    const QCommandLineOption data_dir(
        QStringLiteral("data-dir"), QStringLiteral("Keep settings, databases and backups in DIR."),
        QStringLiteral("DIR"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Start up, save the main window as a PNG image to FILE, and exit."),
        QStringLiteral("FILE"));
    parser.addOption(data_dir);
    parser.addOption(screenshot);
    // process() ends the program itself for --help or an unknown option, so the code below sees
    // only options that parsed.
    parser.process(app);
    return {parser.value(data_dir), parser.value(screenshot)};
}

int save_screenshot(TForm1& form, const QString& file) {
    // The event loop has not started yet, so the events pending from show() are handled here
    // before the window is grabbed.
    QApplication::processEvents();
    if (!form.grab().save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

int run(GuardedApplication& app, Dialogs& dialogs) {
    QApplication::setApplicationName(QStringLiteral("Halvedon 1.03"));
    QApplication::setWindowIcon(halvedon_icon());
    QGuiApplication::setDesktopFileName(QStringLiteral("halvedon"));
    const Options options = parse_options(app);
    FormEnv env;
    env.app_dir = resolve_app_dir(QApplication::applicationDirPath(), options.data_dir);
    // Only a pointer is handed over: the dialogs live in main and so outlast the form.
    env.dialogs = &dialogs;
    TForm1 form(env);
    form.show();
    // An option that was not given reads as an empty string, which means a normal start.
    if (!options.screenshot.isEmpty())
        return save_screenshot(form, options.screenshot);
    return app.exec();
}

} // namespace

// Events are guarded by the application; what fails outside them (while the
// window is made) ends the program with a message instead of an abort.
int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QtDialogs dialogs;
    app.on_failure = [&dialogs](const QString& text) { dialogs.information(nullptr, text); };
    try {
        return run(app, dialogs);
    } catch (const std::bad_alloc&) {
        std::fputs("halvedon: out of memory while starting\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvedon: %s\n", e.what());
    } catch (...) {
        std::fputs("halvedon: unknown error while starting\n", stderr);
    }
    return 1;
}
