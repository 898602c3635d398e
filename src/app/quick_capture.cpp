/*
 * Adds a note or a task, or searches, for a request that is a list of texts, and answers with an
 * exit code and the texts for standard output and standard error. capture_request checks the
 * options and builds the request; answer_capture serves it on a session that lives on,
 * capture_on_files on one loaded for that request alone. Both go through answer, which leads to
 * search or to add. An add ends in append_and_write, which works under the database lock and puts
 * the earlier lines back when the write fails, unless a merge has already brought in another
 * program's change.
 */
#include "app/quick_capture.h"
#include "app/db_operations.h"

#include "app/disk_changes.h"

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/startup.h"
#include "record/comma_text.h"
#include "record/task_options.h"
#include "record/task_panel_rules.h"
#include "search/rating.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/db_lock.h"
#include "store/edit_rules.h"
#include "store/header_index.h"
#include "store/record_edit.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

namespace cmd = instance_command;

// The message goes to standard error and standard output stays empty, so a caller reading the
// output never takes a refusal for a result.
InstanceReply refuse(int code, const QString& message) {
    return {code, QString(), message + u'\n'};
}

// The body's lines, or a refusal: a line that would start a record of its
// own when the file is read back is not stored.
std::optional<QString> body_refusal(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (is_header_trimmed(lines[i]))
            return QCoreApplication::translate(
                       "QuickCapture", "Line %1 of the text starts with \"%2\", which starts a new "
                                       "record in the file. Nothing was added.")
                .arg(i + 1)
                .arg(header_marker);
    return std::nullopt;
}

// Empty passes because the option may be left out; panel_for then uses "0". The length is tested
// before toInt, which returns 0 for a number too large for int and would let it through. So "1000"
// passes, "1001" fails by value and "00007" by length.
bool is_day_count(const QString& text) {
    return text.isEmpty() || (IsDigit(text) && text.size() <= 4 && text.toInt() <= 1000);
}

// Returns a null date for bad input, so callers test isValid(). The shape test refuses
// "2026-3-31", which has nine characters; "2026-02-30" has the right shape and is refused by
// fromString.
QDate due_date(const QString& text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

std::optional<QString> task_options_refusal(const CaptureOptions& o) {
    // Tested before the date is parsed, so that a missing --due gets its own message and not the
    // one about a bad date.
    if (o.due.isEmpty())
        return QCoreApplication::translate("QuickCapture", "--add-task needs --due YYYY-MM-DD.");
    if (!due_date(o.due).isValid())
        return QCoreApplication::translate(
                   "QuickCapture",
                   "\"%1\" is no date: give --due as YYYY-MM-DD, such as 2026-03-31.")
            .arg(o.due);
    if (!is_day_count(o.yellow) || !is_day_count(o.red))
        return QCoreApplication::translate(
            "QuickCapture", "--yellow and --red take a number of days before the due date, "
                            "0 to 1000.");
    return std::nullopt;
}

std::optional<QString> options_refusal(const CaptureOptions& o, const QStringList& body_lines) {
    // Each has_value() counts as 0 or 1: --add-note with --search gives 2 and no command gives 0,
    // and both are refused.
    const int commands = o.add_note.has_value() + o.add_task.has_value() + o.search.has_value();
    if (commands != 1)
        return QCoreApplication::translate("QuickCapture",
                                           "Give one of --add-note, --add-task and --search.");
    if (!o.add_task && (!o.due.isEmpty() || !o.yellow.isEmpty() || !o.red.isEmpty()))
        return QCoreApplication::translate("QuickCapture",
                                           "--due, --yellow and --red go with --add-task.");
    // A search has neither keys nor a body, so it is settled here and the checks below are for
    // adds only.
    if (o.search)
        return trimmed(*o.search).isEmpty() ? std::optional(QCoreApplication::translate(
                                                  "QuickCapture", "Give the words to search for."))
                                            : std::nullopt;
    // The count above and the search branch leave exactly one of the two set, which the
    // dereference relies on.
    if (keys_of_field(o.add_note ? *o.add_note : *o.add_task).size() < 2)
        return keys_too_short_message() + u'.';
    if (o.add_task)
        if (auto refusal = task_options_refusal(o))
            return refusal;
    return body_refusal(body_lines);
}

// Also used when the lock could not be taken: the caller then builds a Failed result around the
// lock's error, which the default branch prints.
QString not_written_message(const DbWriteResult& written, const QString& path) {
    switch (written.status) {
    case WriteStatus::ChangedOnDisk:
        return QCoreApplication::translate(
                   "QuickCapture", "The file \"%1\" was changed by another program since it was "
                                   "read. Nothing was added; the file is kept as it is. Try again.")
            .arg(path);
    case WriteStatus::Unreadable:
        return QCoreApplication::translate(
                   "QuickCapture", "The file \"%1\" could not be read, so nothing is added to it; "
                                   "it is kept as it is.")
            .arg(path);
    default:
        return written.error +
               QCoreApplication::translate("QuickCapture",
                                           "\nNothing was added; the file is kept as it was.");
    }
}

// The file is not whole, or the merge would drop many records: the capture
// asks nobody, so it leaves everything as it was.
QString not_merged_message(const QString& why) {
    return why + u'\n' +
           QCoreApplication::translate("QuickCapture",
                                       "Nothing was added; the file is kept as it is.");
}

QString added_message(Mode mode, const QString& keys, const QString& path) {
    // The values go in through one arg call with several arguments, which replaces the markers in
    // a single pass: a "%2" typed in the keys stays as it is. Chained calls would fill it in.
    return QCoreApplication::translate("QuickCapture", "Added the %1 \"%2\" to %3\n")
        .arg(mode == Mode::Tasks
                 ? QCoreApplication::translate("QuickCapture", "task", "Added the %1")
                 : QCoreApplication::translate("QuickCapture", "note", "Added the %1"),
             keys, path);
}

QString added_unwritten_message(const QString& keys, const DbWriteResult& written,
                                const QString& path) {
    // ChangedOnDisk here comes from the write after the merge, so the file has changed a second
    // time. For other failures the writer's own error is shown.
    const QString why = written.status == WriteStatus::ChangedOnDisk
                            ? QCoreApplication::translate(
                                  "QuickCapture", "the other program changed it again meanwhile.")
                            : written.error;
    return QCoreApplication::translate(
               "QuickCapture",
               "\"%1\" was added to the running Halvedon together with another program's "
               "changes to \"%2\", but the file could not be written: %3\nAll of it is kept in "
               "the open window, marked unwritten; closing the window asks what to do with it.\n")
        .arg(keys, path, why);
}

// Appends the record, writes the file and takes the record out again when
// the write did not happen. `lists_kept`: the lists live on after the
// request (the running program's), so a merge that took in another
// program's change stays in them even when it could not be written.
InstanceReply append_and_write(Session& session, Mode mode, const QString& keys,
                               const QString& header, const QStringList& body,
                               const QByteArray& legacy_codec, bool lists_kept) {
    Database& db = session.database(mode);
    // The write and a merge it needs happen in one turn of the lock.
    const DbLock lock(db.path);
    // No line has been touched yet, so there is nothing to undo here or in the duplicate refusal
    // below.
    if (!lock.held())
        return refuse(capture_exit::file_problem,
                      not_written_message({WriteStatus::Failed, lock.error()}, db.path));
    if (keys_in_header_index(build_header_index(db.lines()), keys))
        return refuse(capture_exit::duplicate, duplicate_keys_message(mode, keys));
    const LineStore before = db.lines();
    // Saved together with the lines, because an undo must restore both: a list that already held
    // unwritten changes keeps its mark, and one that had none does not gain it from a failed
    // capture.
    const bool was_unwritten = db.unwritten();
    // As after the index build an add in the window follows.
    db.apply([&](LineStore& lines, DbChange& change) {
        // Taken before the separating empty line is added, so that line counts as part of the
        // change: a list of 10 lines gives 10.
        change.appended_from = lines.size();
        append_trailing_empty_line(lines);
        lines << header;
        // Empty lines at the end of the body are dropped. For "a", "b" and an empty line the last
        // non-empty index is 1, so two lines are stored.
        lines.append(body.mid(0, last_non_empty_line(body) + 1));
    });
    // With IfUnchanged, another program's newer version shows up as ChangedOnDisk, which the merge
    // below deals with. The new record is already in the list by then, so the merge works on a
    // list that holds it.
    DbWriteResult written = db.write(WriteCheck::IfUnchanged, session.unreadable_paths);
    if (written.status == WriteStatus::ChangedOnDisk) {
        const DiskChangeResult merged =
            merge_with_disk(session, mode, legacy_codec, MergeApproval::Refused);
        // Once merged, the list holds the other program's change: it stays,
        // written or not.
        if (merged.what == DiskChange::Merged && !merged.written.ok())
            return lists_kept
                       ? InstanceReply{capture_exit::added_unwritten, QString(),
                                       added_unwritten_message(keys, merged.written, db.path)}
                       : refuse(capture_exit::file_problem,
                                not_written_message(merged.written, db.path));
        // The merge has done its own write, so its result replaces the first one and the success
        // return below reports it.
        if (merged.what == DiskChange::Merged)
            written = merged.written;
        // Nobody can be asked, so a merge that needs approval ends here with the lines and the
        // mark restored. An outcome that matches none of these tests leaves ChangedOnDisk in place
        // and reaches the undo at the end.
        if (merged.what == DiskChange::NotWhole || merged.what == DiskChange::DropsMany) {
            db.replace_lines(before);
            db.set_unwritten(was_unwritten);
            return refuse(capture_exit::file_problem, not_merged_message(merged.message));
        }
    }
    // A write that succeeded but may not be durable still counts as done; the warning goes to
    // standard error beside the success message.
    if (written.ok())
        return {capture_exit::done, added_message(mode, keys, db.path),
                written.not_durable.isEmpty() ? QString() : written.not_durable + u'\n'};
    db.replace_lines(before);
    db.set_unwritten(was_unwritten);
    return refuse(capture_exit::file_problem, not_written_message(written, db.path));
}

// An empty count becomes "0" before the warning dates are worked out, and the panel stores the
// same texts, so its dates and counts agree.
TaskPanelState panel_for(QDate due, const QString& yellow, const QString& red) {
    TaskPanelState panel;
    const QString yellow_days = yellow.isEmpty() ? QStringLiteral("0") : yellow;
    const QString red_days = red.isEmpty() ? QStringLiteral("0") : red;
    const YellowRedDates dates = warning_dates_for_completion(due, yellow_days, red_days);
    panel.values = {due, dates.yellow, dates.red, yellow_days, red_days, false};
    return panel;
}

InstanceReply add(Session& session, const QStringList& r, QDate today,
                  const QByteArray& legacy_codec, bool lists_kept) {
    // The keys are in r[1] and the body comes last. A task has due, yellow and red at 2 to 4
    // between them. answer has checked the list's size, which the indexing here needs; the values
    // are checked again because the request may come from another process.
    const bool task = r[0] == cmd::add_task;
    const QString keys = keys_of_field(r[1]);
    if (keys.size() < 2)
        return refuse(capture_exit::usage, keys_too_short_message() + u'.');
    // For a note r[2] is the body, so it must not be read as a date.
    const QDate due = task ? due_date(r[2]) : QDate();
    if (task && (!due.isValid() || !is_day_count(r[3]) || !is_day_count(r[4])))
        return refuse(capture_exit::usage, QCoreApplication::translate(
                                               "QuickCapture", "The task's dates are not valid."));
    const QString header = task ? add_task_header(keys, panel_for(due, r[3], r[4]), today, nullptr)
                                : header_marker.toString() + keys;
    // Needs the finished header as well as the keys, so it can run only after the header is built.
    const QString refusal = keys_refusal_message(keys, header);
    if (!refusal.isEmpty())
        return refuse(capture_exit::usage, refusal);
    // The last element is the body in both forms: index 2 of a note's 3 texts and index 5 of a
    // task's 6.
    const QStringList body = split_db_lines(r.constLast());
    if (const auto bad_body = body_refusal(body))
        return refuse(capture_exit::usage, *bad_body);
    return append_and_write(session, task ? Mode::Tasks : Mode::Notes, keys, header, body,
                            legacy_codec, lists_kept);
}

QString colour_word(const QString& options) {
    // Indexed by the number of a Status, so the order must follow that enum. Options that do not
    // parse count as Status::None, and a number outside the list gives the first word.
    static const QStringList words = {QStringLiteral("white"), QStringLiteral("yellow"),
                                      QStringLiteral("red"), QStringLiteral("green")};
    const std::optional<TaskOptions> task = TaskOptions::parse(options);
    return words.value(int(task ? task->status : Status::None), words[0]);
}

// The rated rows of one mode for `words`, one line each.
QString rated_lines(Session& session, Mode mode, const QString& words, QDate today) {
    // Mode and filter are set before the reload because the session is a copy and may carry a
    // colour filter chosen in the window, which could hide matches.
    session.mode = mode;
    session.color_filter = ColourFilter::All;
    if (mode == Mode::Tasks)
        reload_tasks(session, words, {}, today, words, false);
    else
        reload_notes(session, words, words, false);
    QString out;
    // as_const keeps the loop from detaching the shared list, which would copy it.
    for (const ResultRow& view : std::as_const(session.result_rows)) {
        if (mode == Mode::Notes)
            out += QStringLiteral("note\t%1\n").arg(view.keys);
        else
            out += QStringLiteral("task\t%1\t%2\t%3\n")
                       .arg(view.keys, view.days_left, colour_word(view.options));
    }
    return out;
}

InstanceReply search(const Session& source, const QString& words, QDate today) {
    // A copy: the window's rows and remembered search texts stay as they are.
    Session session = source;
    // Both calls use the same copy, and each sets the mode and reloads the rows before reading
    // them. Notes come first in the text.
    const QString out = rated_lines(session, Mode::Notes, words, today) +
                        rated_lines(session, Mode::Tasks, words, today);
    // No match has an exit code of its own, so a script can tell it from a failure.
    if (out.isEmpty())
        return refuse(capture_exit::nothing_found,
                      QCoreApplication::translate("QuickCapture", "No note or task matches \"%1\".")
                          .arg(words));
    return {capture_exit::done, out, QString()};
}

InstanceReply answer(Session& session, const QStringList& r, QDate today,
                     const QByteArray& legacy_codec, bool lists_kept) {
    const QString command = r.value(0);
    // The size is part of the match, since add and search index the list without further tests. An
    // empty list gives an empty command through value(0) and ends as an unknown request, as does a
    // known command with the wrong number of texts.
    if ((command == cmd::add_note && r.size() == 3) || (command == cmd::add_task && r.size() == 6))
        return add(session, r, today, legacy_codec, lists_kept);
    if (command == cmd::search && r.size() == 2)
        return search(session, r[1], today);
    return refuse(capture_exit::usage,
                  QCoreApplication::translate("QuickCapture", "Unknown request."));
}

// A database that is empty, or shorter than the version this program wrote
// last, is most likely being written in place by another program: it is
// looked at again a few times and never written over while so. Only the
// file's size is looked at, since the capture reads the file right after.
std::optional<InstanceReply> unfinished_file_refusal(const QString& path,
                                                     const QByteArray& legacy) {
    // Four looks with a pause before each but the first: at most 750 ms of waiting.
    constexpr int looks = 4;
    constexpr int pause_ms = 250;
    // No more than a byte-order mark: read to tell an empty file.
    constexpr qint64 mark_bytes = 3;
    const qint64 written = remembered_written_size(path);
    bool empty = false;
    for (int look = 0; look < looks; ++look) {
        if (look > 0)
            QThread::msleep(pause_ms);
        // Made anew for each look, because a QFileInfo keeps the size it has read.
        const QFileInfo now(path);
        // A file that does not exist is not half written, so the capture goes on.
        if (!now.exists())
            return std::nullopt;
        // The file is loaded only when it is at most 3 bytes long; a short one that holds text is
        // not empty and goes on to the size test.
        empty = now.size() <= mark_bytes && [&] {
            const LoadResult loaded = load_db_file(path, legacy);
            return loaded.status == LoadStatus::Ok &&
                   version_wholeness(loaded.lines, LineStore()) == Wholeness::Empty;
        }();
        // A negative size means there is none to compare with, so only emptiness counts. With 5000
        // remembered, a file of 4200 bytes is looked at again and one of 5000 or more is accepted.
        if (!empty && (written < 0 || now.size() >= written))
            return std::nullopt;
    }
    // Reached only when all looks failed; `empty` holds the finding of the last one and picks the
    // message.
    const QString why =
        empty ? QCoreApplication::translate(
                    "QuickCapture", "The file \"%1\" is empty: another program may be writing it.")
              : QCoreApplication::translate("QuickCapture",
                                            "The file \"%1\" is shorter than Halvedon last wrote "
                                            "it: another program may be writing it.");
    return refuse(capture_exit::file_problem, not_merged_message(why.arg(path)));
}

} // namespace

bool is_capture(const CaptureOptions& o) {
    return o.add_note || o.add_task || o.search;
}

// Fills either the request or the refusal and leaves the other at its default. The order of the
// texts is the one add and search index by, so a change here must be made there too.
CaptureRequest capture_request(const CaptureOptions& o, const QString& body) {
    // The body is split for a search too, but options_refusal returns before it looks at the
    // lines.
    if (const auto refusal = options_refusal(o, split_db_lines(body)))
        return {{}, refuse(capture_exit::usage, *refusal)};
    if (o.search)
        return {{cmd::search, trimmed(*o.search)}, {}};
    if (o.add_note)
        return {{cmd::add_note, *o.add_note, body}, {}};
    return {{cmd::add_task, *o.add_task, o.due, o.yellow, o.red, body}, {}};
}

InstanceReply answer_capture(Session& session, const QStringList& r, QDate today,
                             const QByteArray& legacy_codec) {
    // The session outlives the request, so a merged change that could not be written may stay in
    // its lists.
    return answer(session, r, today, legacy_codec, true);
}

InstanceReply capture_on_files(const QString& app_dir, const QString& ini_path,
                               const QStringList& request, QDate today) {
    Session session;
    init_session_paths(session, app_dir, ini_path);
    const SettingsFile settings(session.ini_path);
    read_session_settings(session, settings);
    const QByteArray legacy_codec = read_setting(settings, settings_keys::codepage).toLatin1();
    // Other writers of the file wait until this capture has read, added and
    // written it, and then read what it wrote.
    std::optional<DbLock> lock;
    // A search writes nothing and takes no lock. An add locks only the database it will change.
    if (request.value(0) != cmd::search) {
        const QString& path =
            request.value(0) == cmd::add_task ? session.tasks.path : session.notes.path;
        // Held in an optional outside the block, so the lock lasts until the function returns and
        // covers the loading and the write.
        lock.emplace(path);
        if (!lock->held())
            return refuse(capture_exit::file_problem,
                          not_written_message({WriteStatus::Failed, lock->error()}, path));
        // Looked at under the lock and before loading, so that a half-written version is not taken
        // as the base for the add. Returning here releases the lock.
        if (auto refusal = unfinished_file_refusal(path, legacy_codec))
            return *refusal;
    }
    const QList<UnloadedDb> unloaded = load_databases(session, settings);
    // append_and_write passes these paths to the write, so they must be collected before the
    // request is answered.
    for (const UnloadedDb& u : unloaded)
        session.unreadable_paths << u.path;
    prepare_databases(session, today);
    // This session ends with the request: what it could not write is not kept.
    InstanceReply reply = answer(session, request, today, legacy_codec, false);
    // One unloaded database does not stop a search: the exit code stays as it is, and each such
    // file is named on standard error, so that missing matches are explained.
    if (request.value(0) == cmd::search)
        for (const UnloadedDb& u : unloaded)
            reply.err += u.message + QCoreApplication::translate(
                                         "QuickCapture", " Its records are not searched.\n");
    return reply;
}
