/*
 * Turns the command line into one capture request and carries it out without opening a window. The
 * options have to be registered on the parser before it parses; after that the small query
 * functions and capture_options read the results back. run_capture_command then reads standard
 * input, builds the request and offers it to a running instance over its local socket. The
 * database files are worked on directly just when no instance could be reached. Both ways end in
 * an InstanceReply, whose texts and exit code go out through print.
 */
#include "ui/quick_capture_cli.h"

#include "app/instance_message.h"
#include "app/paths.h"
#include "store/read_open.h"
#include "ui/single_instance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

// These option objects serve both to register an option and to look it up later, so the spelling
// of a name stands in one place.
const QCommandLineOption new_instance_option(
    QStringLiteral("new-instance"),
    QStringLiteral("Start a window of its own even when Halvedon already runs on this data "
                   "folder."));
const QCommandLineOption search_window_option(
    QStringLiteral("search-window"),
    QStringLiteral("Bring the window to the front with the search field ready for typing."));
const QCommandLineOption new_note_option(
    QStringLiteral("new-note"),
    QStringLiteral("Bring the window to the front with the dialog for a new note open."));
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
    QStringLiteral("Print the notes and tasks whose keywords begin with WORDS, best first."),
    QStringLiteral("WORDS"));

// parser.value gives an empty string both for an option left out and for one given as "". The
// optional keeps the two apart: no --search yields nothing, while --search "" yields an empty
// string and still counts as a search.
std::optional<QString> value_if_set(const QCommandLineParser& parser,
                                    const QCommandLineOption& option) {
    if (!parser.isSet(option))
        return std::nullopt;
    return parser.value(option);
}

// Standard input as UTF-8 text; nothing when it is a terminal, so a command
// typed by hand never waits for a text. Reads one byte past the limit, so a
// text too large is told without holding all of it.
std::optional<QString> read_body(const CaptureOptions& options) {
    // A search takes no text, so a pipe on standard input is left unread. The result here is an
    // empty text, not nullopt, because nullopt is kept for a text that is too large.
    if (options.search || isatty(STDIN_FILENO))
        return QString();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QString();
    QByteArray bytes;
    while (bytes.size() <= max_capture_text_bytes) {
        // A pipe may hand over less than was asked for, so the loop goes on until a read brings
        // nothing. Each read asks for just what is missing up to one byte past the limit: with a
        // limit of 10 and 4 bytes held it asks for 7, and the buffer can't grow beyond 11.
        const QByteArray piece = in.read(max_capture_text_bytes + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // A text of exactly the limit passes. The limit counts bytes, so accented letters use up more
    // of it than plain ones.
    if (bytes.size() > max_capture_text_bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

// Writes UTF-8 whatever the locale says, and hands the exit code back so that callers can return
// the result directly.
int print(const InstanceReply& reply) {
    std::fputs(reply.out.toUtf8().constData(), stdout);
    std::fputs(reply.err.toUtf8().constData(), stderr);
    return reply.exit_code;
}

} // namespace

QString capture_exit_codes_help() {
    using namespace capture_exit;
    // The help shows the codes in the order of this table. A new code in capture_exit needs a row
    // here to be listed.
    const std::pair<int, const char*> codes[]{
        {done, "added, or something was found"},
        {nothing_found, "--search found nothing"},
        {usage, "bad command line: options, date, day count, keywords or text"},
        {duplicate, "a record with these keywords exists; nothing added"},
        {file_problem, "a database could not be read or written; nothing added"},
        {no_answer, "the running Halvedon did not answer in time"},
        {added_unwritten, "added to the running Halvedon, not yet written to its file"},
    };
    QString text = QStringLiteral("Exit codes of --add-note, --add-task and --search:");
    for (const auto& [code, meaning] : codes)
        text += QStringLiteral("\n  %1  %2").arg(code).arg(QLatin1String(meaning));
    return text;
}

void add_at_hand_options(QCommandLineParser& parser) {
    parser.addOptions({new_instance_option, search_window_option, new_note_option, add_note_option,
                       add_task_option, due_option, yellow_option, red_option, search_option});
}

CaptureOptions capture_options(const QCommandLineParser& parser) {
    CaptureOptions o;
    o.add_note = value_if_set(parser, add_note_option);
    o.add_task = value_if_set(parser, add_task_option);
    o.search = value_if_set(parser, search_option);
    // These three are declared without a default value, so an option left out arrives as an empty
    // string. The default of 0 days named in the help is not filled in here.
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

bool new_note_asked(const QCommandLineParser& parser) {
    return parser.isSet(new_note_option);
}

int run_capture_command(const CaptureOptions& options, const QString& data_dir_option) {
    // The text is read to its end before the running instance is asked, so a slow pipe uses up
    // none of the time allowed for the answer.
    const std::optional<QString> body = read_body(options);
    // Nothing has been sent or opened yet at this point, which is why the message can promise that
    // nothing was added.
    if (!body)
        return print({capture_exit::usage, QString(),
                      QCoreApplication::translate(
                          "QuickCapture", "The text on standard input is larger than %1, the most "
                                          "Halvedon adds at once. Nothing was added.\n")
                          .arg(size_for_people(max_capture_text_bytes))});
    const CaptureRequest request = capture_request(options, *body);
    // An empty request means the options were refused; the refusal already holds the message and
    // the exit code.
    if (request.request.isEmpty())
        return print(request.refusal);
    const DataPaths paths =
        resolve_data_paths(QCoreApplication::applicationDirPath(), data_dir_option);
    const InstanceSocket socket = instance_socket_for(paths.app_dir);
    // This is a notice and not the end of the command: the path is then empty,
    // ask_running_instance reports NoInstance for it, and the work is done on the files.
    if (!socket.problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(socket.problem));
    const AskResult asked = ask_running_instance(socket.path, request.request);
    if (asked.status == AskStatus::Answered)
        return print(asked.reply);
    // This case must not fall through to the files. The request may have reached the running
    // program, and doing it a second time here could add the record twice or write under the
    // program's hands.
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
