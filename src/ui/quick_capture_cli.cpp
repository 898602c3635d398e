#include "ui/quick_capture_cli.h"

#include "app/paths.h"
#include "ui/single_instance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

const QCommandLineOption new_instance_option(
    QStringLiteral("new-instance"),
    QStringLiteral("Start a window of its own even when Halvedon already runs on this data "
                   "folder."));
const QCommandLineOption search_window_option(
    QStringLiteral("search-window"),
    QStringLiteral("Bring the window to the front with the search field ready for typing."));
const QCommandLineOption add_note_option(
    QStringLiteral("add-note"),
    QStringLiteral("Add a note with these keywords; its text is read from standard input."),
    QStringLiteral("KEYWORDS"));
const QCommandLineOption add_task_option(
    QStringLiteral("add-task"),
    QStringLiteral("Add a task with these keywords, due on --due; its text is read from "
                   "standard input when that is not a terminal."),
    QStringLiteral("KEYWORDS"));
const QCommandLineOption due_option(QStringLiteral("due"),
                                    QStringLiteral("The task's completion date."),
                                    QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption yellow_option(QStringLiteral("yellow"),
                                       QStringLiteral("The task turns yellow DAYS before it is "
                                                      "due (default 0)."),
                                       QStringLiteral("DAYS"));
const QCommandLineOption red_option(QStringLiteral("red"),
                                    QStringLiteral("The task turns red DAYS before it is due "
                                                   "(default 0)."),
                                    QStringLiteral("DAYS"));
const QCommandLineOption search_option(
    QStringLiteral("search"),
    QStringLiteral("Print the notes and tasks whose keywords begin with WORDS, best first. "
                   "Exit codes: 0 done, 1 nothing found, 2 bad command line, 3 keywords "
                   "taken, 4 file not read or written, 5 the running Halvedon did not answer, "
                   "6 added to the running Halvedon but not yet written to its file."),
    QStringLiteral("WORDS"));

std::optional<QString> value_if_set(const QCommandLineParser& parser,
                                    const QCommandLineOption& option) {
    if (!parser.isSet(option))
        return std::nullopt;
    return parser.value(option);
}

// Standard input as UTF-8 text; nothing when it is a terminal, so a command
// typed by hand never waits for a text.
QString read_body(const CaptureOptions& options) {
    if (options.search || isatty(STDIN_FILENO))
        return {};
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll());
}

int print(const InstanceReply& reply) {
    std::fputs(reply.out.toUtf8().constData(), stdout);
    std::fputs(reply.err.toUtf8().constData(), stderr);
    return reply.exit_code;
}

} // namespace

void add_at_hand_options(QCommandLineParser& parser) {
    parser.addOptions({new_instance_option, search_window_option, add_note_option, add_task_option,
                       due_option, yellow_option, red_option, search_option});
}

CaptureOptions capture_options(const QCommandLineParser& parser) {
    CaptureOptions o;
    o.add_note = value_if_set(parser, add_note_option);
    o.add_task = value_if_set(parser, add_task_option);
    o.search = value_if_set(parser, search_option);
    o.due = parser.value(due_option);
    o.yellow = parser.value(yellow_option);
    o.red = parser.value(red_option);
    return o;
}

bool new_instance_asked(const QCommandLineParser& parser) {
    return parser.isSet(new_instance_option);
}

bool search_window_asked(const QCommandLineParser& parser) {
    return parser.isSet(search_window_option);
}

int run_capture_command(const CaptureOptions& options, const QString& data_dir_option) {
    const CaptureRequest request = capture_request(options, read_body(options));
    if (request.request.isEmpty())
        return print(request.refusal);
    const DataPaths paths =
        resolve_data_paths(QCoreApplication::applicationDirPath(), data_dir_option);
    const AskResult asked =
        ask_running_instance(instance_socket_for(paths.app_dir), request.request);
    if (asked.status == AskStatus::Answered)
        return print(asked.reply);
    if (asked.status == AskStatus::NoAnswer)
        return print({capture_exit::no_answer, QString(),
                      QCoreApplication::translate(
                          "QuickCapture", "Halvedon runs on \"%1\" but did not answer in time, so "
                                          "it is not known whether it did this. Look in its window "
                                          "(it may be waiting for an answer in a dialog).\n")
                          .arg(paths.app_dir)});
    return print(
        capture_on_files(paths.app_dir, paths.ini_path, request.request, QDate::currentDate()));
}
