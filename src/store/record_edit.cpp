/*
 * Adds, saves and deletes records in the session's current list, where a record is a header line
 * and the lines up to the next header. A save does not edit in place: it takes the record out and
 * appends the new text at the end, so line numbers found earlier are good only until the next
 * change. Save and delete first look up the record as it was on show, which tells whether another
 * program changed or removed it meanwhile. Refusals return before the list is touched; changes are
 * made inside apply, where the DbChange is filled in, and are then written to the file.
 */
#include "store/record_edit.h"

#include "record/task_options.h"
#include "store/db_format.h"
#include "store/db_stamp.h"
#include "store/edit_rules.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/result_row.h"
#include "store/session.h"

#include <algorithm>
#include <optional>

#include <QCoreApplication>

namespace {

// Only an upper bound for the header of a new task: a count of 1500 is stored as 999, while
// smaller counts pass unchanged.
constexpr qint64 add_days_left_cap = 999;

QString note_header(QStringView keys) {
    QString line = header_marker.toString();
    return line.append(keys);
}

QString task_header(QStringView keys, const QString& options) {
    QString line = note_header(keys);
    return line.append(task_marker).append(options);
}

// Empty lines inside the text are kept and those at its end dropped: "a", "", "b", "", "" adds
// three lines. A text of empty lines adds nothing, because the last index is then -1.
void append_body(LineStore& db, const QStringList& editor_lines) {
    const qsizetype last = last_non_empty_line(editor_lines);
    for (qsizetype i = 0; i <= last; ++i)
        db.append(editor_lines[i]);
}

RecordEditResult refused(EditOutcome outcome, const QString& message) {
    RecordEditResult result;
    result.outcome = outcome;
    result.message = message;
    return result;
}

// The header at `line` belongs to a record with `keys`, read as the index
// reads it. In tasks mode a header without the task marker is listed too, so
// it is found too.
bool header_has_keys(const LineStore& db, int line, QStringView keys) {
    // The range test has to come first: the line number may date from a longer list.
    if (line < 0 || line >= db.size() || !is_header_trimmed(db[line]))
        return false;
    return read_header_text(header_text_of_line(db[line])).keys == keys;
}

// A refusal of keywords the file cannot hold, or nothing.
std::optional<RecordEditResult> keys_refusal(QStringView keys, QStringView header) {
    const QString message = keys_refusal_message(keys, header);
    if (message.isEmpty())
        return std::nullopt;
    return refused(EditOutcome::Refused, message);
}

// The record's last line: the one before the next header line (trimmed test,
// so a hand-indented header after it is kept), or the list's last line.
int record_end(const LineStore& db, int beg) {
    // The scan starts after `beg`, so the record's own header does not end it. With headers at 0
    // and 4 the first record ends at 3; a header directly followed by another ends at itself.
    for (qsizetype i = beg + 1; i < db.size(); ++i)
        if (is_header_trimmed(db[i]))
            return int(i - 1);
    return int(db.size() - 1);
}

// The session's range must already be set, and both its ends belong to the record: 5 to 8 removes
// four lines. The range is left as it was, so afterwards it tells where the record used to be.
void remove_located_record(const Session& session, LineStore& db, DbChange& change) {
    change.removed_at = session.db_beg_ind;
    change.removed_count = session.db_end_ind - session.db_beg_ind + 1;
    db.remove(change.removed_at, change.removed_count);
}

// A header line's text after the marker, trimmed and never cut.
QString full_header_text(QStringView line) {
    const QStringView text = trimmed_view(line);
    // sliced needs a position within the text, so the minimum makes a line shorter than the marker
    // give an empty text.
    return trimmed(text.sliced(std::min<qsizetype>(marker_length, text.size())));
}

// The header is at index 0 and the body starts at 1, which save_over_changed relies on. Empty
// lines at the end are cut here as they are from the other program's version, so they do not count
// as a difference.
QStringList record_lines(const QString& header, const QStringList& editor_lines) {
    QStringList lines{header};
    lines.append(editor_lines.mid(0, last_non_empty_line(editor_lines) + 1));
    return lines;
}

void add_to_message(QString& message, const QString& note) {
    message = message.isEmpty() ? note : message + QStringLiteral("\n\n") + note;
}

QString nothing_open_message() {
    return QCoreApplication::translate("RecordEdit",
                                       "No record is open, so nothing was saved. Your text stays "
                                       "on show; Add keeps it as a new record.");
}

QString deleted_elsewhere_message(QStringView keys) {
    return QCoreApplication::translate("RecordEdit",
                                       "\"%1\" was deleted by another program while you edited "
                                       "it. Your version was saved again.")
        .arg(keys);
}

QString gone_before_delete_message(QStringView keys) {
    return QCoreApplication::translate(
               "RecordEdit", "\"%1\" is no longer in the database: another program deleted it.")
        .arg(keys);
}

QString changed_before_delete_message(QStringView keys) {
    return QCoreApplication::translate("RecordEdit",
                                       "\"%1\" was changed by another program after you opened "
                                       "it, so it was not deleted. It is on show as it is now.")
        .arg(keys);
}

enum class Side { Ours, Theirs, Both };

// Which side changed a part since it was opened.
template <typename T> Side changed_side(const T& opened, const T& ours, const T& theirs) {
    // With "a" opened, ours "b" and theirs "a" gives Ours, ours "a" and theirs "b" gives Theirs,
    // and "b" against "c" gives Both. The same edit made on both sides counts as Ours, so it does
    // not lead to a second copy.
    if (ours == theirs || theirs == opened)
        return Side::Ours;
    return ours == opened ? Side::Theirs : Side::Both;
}

// Appends the edit of a record another program changed meanwhile (`theirs`,
// already taken out of `db`), as a merge of the two would: header and body
// each from the side that changed them, else ours and then theirs with "+"
// after its keywords. Returns what to tell the user.
QString save_over_changed(LineStore& db, const RecordOnShow& opened, const QStringList& ours,
                          const QStringList& theirs, bool task) {
    // The other two bodies arrive without empty lines at their end, so this one is cut the same
    // way before the comparison.
    QStringList opened_body = opened.body;
    opened_body.resize(last_non_empty_line(opened_body) + 1);
    // Whole header lines are compared, so for a task a new option value counts as a change even
    // when the keywords are the same.
    const Side header = changed_side(trimmed(opened.header), trimmed(ours[0]), trimmed(theirs[0]));
    const Side body = changed_side(opened_body, ours.mid(1), theirs.mid(1));
    // If the user changed only the text and the other program only the header, the result is their
    // header above our text. One part changed differently on both sides is enough to keep two full
    // records.
    if (header != Side::Both && body != Side::Both) {
        db.append(header == Side::Ours ? ours[0] : theirs[0]);
        db.append(body == Side::Ours ? ours.mid(1) : theirs.mid(1));
        return QCoreApplication::translate("RecordEdit",
                                           "\"%1\" was changed by another program while you "
                                           "edited it. Its changes and yours are both in it now.")
            .arg(opened.keys);
    }
    db.append(ours);
    db.append(QString());
    // Taken after the separating empty line and before the append, so it is the line where their
    // header lands; the message reads the new keywords back from there.
    const qsizetype theirs_at = db.size();
    append_renamed(db, LineStore(theirs), task);
    return QCoreApplication::translate("RecordEdit",
                                       "\"%1\" was changed by another program while you edited "
                                       "it. Both versions are kept: yours, and the other as "
                                       "\"%2\".")
        .arg(opened.keys, full_keys_of_header(db[theirs_at]));
}

} // namespace

QString keys_too_short_message() {
    return QCoreApplication::translate("RecordEdit",
                                       "Keyword must contain at least two characters");
}

QString duplicate_keys_message(Mode mode, QStringView keys) {
    const QString prefix = mode == Mode::Tasks
                               ? QCoreApplication::translate("RecordEdit", "The task \"")
                               : QCoreApplication::translate("RecordEdit", "The note \"");
    return prefix + keys.toString() +
           QCoreApplication::translate("RecordEdit", "\" is already exists. Change keywords.");
}

// `skip` leaves one entry out of the comparison, so that a record need not clash with itself; a
// negative value leaves out none.
bool keys_in_header_index(const HeaderIndex& heads, QStringView keys, int skip) {
    for (qsizetype i = 0; i < heads.size(); ++i)
        if (i != skip && heads[i].keys() == keys)
            return true;
    return false;
}

// Gives -1 when there is no such line, so callers can use the result plus one as the number of
// lines to keep. A line of spaces counts as non-empty.
qsizetype last_non_empty_line(const QStringList& lines) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!lines[i].isEmpty())
            return i;
    return -1;
}

QString add_task_header(QStringView keys, const TaskPanelState& panel, QDate today,
                        QDate* corrected) {
    // Two dates are at work: the corrected one sets the days left and the weekly and monthly day
    // and goes back to the caller, while the header stores the picked one.
    const QDate picked = panel.values.completed;
    const QDate shown = corrected_completion_date(picked, today);
    if (corrected)
        *corrected = shown;
    TaskPanelValues values = panel.values;
    values.completed = shown;
    TaskOptions options = task_options_from_panel(values, today);
    // Must follow task_options_from_panel, which was given the corrected date.
    options.completion = picked;
    options.days_left = int(qMin(days_left_count(today, shown), add_days_left_cap));
    options.weekly_day = weekly_day_of(shown, panel.weekly);
    options.monthly_day = monthly_day_of(shown, panel.monthly);
    return task_header(keys, options.format());
}

// Unlike an added task, a saved one uses the panel's date uncorrected, and its monthly day also
// depends on `stored`, the header text the record had before.
QString save_task_header(QStringView keys, const TaskPanelState& panel, QDate today,
                         QStringView stored) {
    const QDate completed = panel.values.completed;
    TaskOptions options = task_options_from_panel(panel.values, today);
    options.weekly_day = weekly_day_of(completed, panel.weekly);
    options.monthly_day = monthly_day_to_store(panel, today, stored);
    return task_header(keys, options.format());
}

// The range is cleared first, so a failed search leaves no earlier record's lines behind for a
// removal to use.
bool locate_record_of_row(Session& session, int row) {
    session.db_beg_ind = -1;
    session.db_end_ind = -1;
    if (row < 0 || row >= session.result_rows.size())
        return false;
    const ResultRow view = session.result_rows[row];
    const LineStore& db = session.current_db();
    // The row's line number tells records with equal keywords apart; the
    // keywords check guards against a list changed since the rows were built.
    if (header_has_keys(db, view.line, view.keys)) {
        session.db_beg_ind = view.line;
        session.db_end_ind = record_end(db, view.line);
    } else {
        find_keys_db_beg_end_ind_by_keys(session, view.keys);
    }
    return session.db_beg_ind >= 0 && session.db_end_ind >= 0;
}

RecordEditResult add_record_to_db(Session& session, const RecordEditInput& in) {
    const QString keys = keys_of_field(in.keys_field);
    if (keys.size() < 2)
        return refused(EditOutcome::TooShort, keys_too_short_message());
    RecordEditResult result;
    const QString header = session.mode == Mode::Tasks
                               ? add_task_header(keys, in.panel, in.today, &result.completion_shown)
                               : note_header(keys);
    // The refusal is a fresh result, so the corrected date noted above does not reach the caller
    // when the add is turned down.
    if (const auto refusal = keys_refusal(keys, header))
        return *refusal;
    if (keys_in_index(session, keys))
        return refused(EditOutcome::Duplicate, duplicate_keys_message(session.mode, keys));
    result.outcome = EditOutcome::Done;
    // Done after the last refusal, so an add that is turned down leaves the filter and the date
    // alone.
    if (session.mode == Mode::Tasks) {
        session.color_filter = ColourFilter::All;
        session.today_yyyymmdd = date_text(in.today);
    }
    result.change = session.current_database().apply([&](LineStore& db, DbChange& change) {
        // Read before the append, so it is the new header's line: 10 in a list of ten lines.
        change.appended_from = db.size();
        db.append(header);
        append_body(db, in.editor_lines);
    });
    result.written = write_current_db(session);
    return result;
}

// As a side effect this moves the session's located range to the row's record, or clears it when
// the row has none.
RecordOnShow record_on_show_of_row(Session& session, int row) {
    if (!locate_record_of_row(session, row))
        return {};
    return record_on_show_at(session.current_db(), session.db_beg_ind);
}

RecordEditResult save_record_in_db(Session& session, const RecordOnShow& on_show,
                                   const RecordEditInput& in) {
    session.sav_keys = keys_of_field(in.keys_field);
    session.db_beg_ind = session.db_end_ind = -1;
    if (session.sav_keys.size() < 2)
        return refused(EditOutcome::TooShort, keys_too_short_message());
    if (on_show.isEmpty())
        return refused(EditOutcome::NotFound, nothing_open_message());
    const LineStore& db = session.current_db();
    // The place holds line numbers in the list as it is now, so nothing may add or remove lines
    // between here and the removal below.
    const RecordPlace place = find_record_on_show(db, on_show);
    const bool gone = place.found == RecordFound::Gone;
    // A record that is gone has no line to read, so the header it was opened with stands in.
    const QString stored = full_header_text(gone ? on_show.header : db[place.begin]);
    const bool task = session.mode == Mode::Tasks;
    // A task header without the marker has no options of its own, so it is given those of a task
    // due today instead of the panel's, and the user is told.
    const bool without_options = task && !read_header_text(stored).has_task_marker;
    const QString header =
        !task ? note_header(session.sav_keys)
              : save_task_header(session.sav_keys,
                                 without_options ? options_due_today(in.today) : in.panel, in.today,
                                 stored);
    // Keywords the record already holds are its own, however long they are.
    if (session.sav_keys != on_show.full_keys())
        if (const auto refusal = keys_refusal(session.sav_keys, header))
            return *refusal;
    RecordEditResult result;
    result.outcome = EditOutcome::Done;
    if (without_options)
        result.message = options_given_message(session.sav_keys);
    if (task) {
        session.today_yyyymmdd = date_text(in.today);
        // The toggle is used up here, so a second save does not pass on a shift header again. For
        // a task that does not repeat the flag stays set.
        if (session.done_toggled && (in.panel.weekly || in.panel.monthly)) {
            result.shift_header = header;
            session.done_toggled = false;
        }
    }
    const QStringList ours = record_lines(header, in.editor_lines);
    result.change = session.current_database().apply([&](LineStore& lines, DbChange& change) {
        // There is nothing to remove, so the place is not used and the session's range stays at
        // -1.
        if (gone) {
            change.appended_from = result.saved_line = int(lines.size());
            lines.append(ours);
            add_to_message(result.message, deleted_elsewhere_message(on_show.keys));
            return;
        }
        // Copied out before the removal, since save_over_changed still needs these lines. A record
        // at 5 to 8 is read as four lines from 5.
        QStringList theirs = lines.mid(place.begin, place.end - place.begin + 1);
        theirs.resize(last_non_empty_line(theirs) + 1);
        session.db_beg_ind = place.begin;
        session.db_end_ind = place.end;
        remove_located_record(session, lines, change);
        // Has to be read after the removal: with four of 20 lines taken out the record starts at
        // 16, not 20.
        change.appended_from = result.saved_line = int(lines.size());
        if (place.found == RecordFound::Unchanged)
            lines.append(ours);
        else
            add_to_message(result.message, save_over_changed(lines, on_show, ours, theirs, task));
    });
    // The outcome is already Done and stays so whatever the write returns; callers must look at
    // `written` as well.
    result.written = write_current_db(session);
    return result;
}

// The record is read from the list just before the save. A row without a record gives an empty
// one, which is refused there.
RecordEditResult save_record_in_db(Session& session, int row, const RecordEditInput& in) {
    return save_record_in_db(session, record_on_show_of_row(session, row), in);
}

RecordEditResult delete_record_from_db(Session& session, const RecordOnShow& on_show, QDate today) {
    session.db_beg_ind = session.db_end_ind = -1;
    if (on_show.isEmpty())
        return {};
    const LineStore& db = session.current_db();
    const RecordPlace place = find_record_on_show(db, on_show);
    if (place.found == RecordFound::Gone)
        return refused(EditOutcome::NotFound, gone_before_delete_message(on_show.keys));
    // A save can keep both versions, but a delete would lose the other program's text, so it stops
    // here.
    if (place.found == RecordFound::Changed)
        return refused(EditOutcome::ChangedElsewhere, changed_before_delete_message(on_show.keys));
    session.db_beg_ind = place.begin;
    session.db_end_ind = place.end;
    RecordEditResult result;
    result.change = session.current_database().apply([&](LineStore& lines, DbChange& change) {
        remove_located_record(session, lines, change);
        if (lines.isEmpty()) {
            change.appended_from = 0;
            lines.append(session.mode == Mode::Tasks ? seed_task_header(today, 0)
                                                     : seed_note_header());
        }
    });
    result.outcome = EditOutcome::Done;
    result.written = write_current_db(session);
    return result;
}

// A row without a record gives an empty one, for which the overload above returns a default result
// and deletes nothing.
RecordEditResult delete_record_from_db(Session& session, int row, QDate today) {
    return delete_record_from_db(session, record_on_show_of_row(session, row), today);
}
