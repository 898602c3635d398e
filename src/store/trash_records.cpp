/*
 * Carries records between the current mode's database and its trash file. Before a delete or a
 * save, the record is looked up afresh in the database list, dated, and appended to the trash, so
 * those calls must come before the list is changed. Restoring goes the other way: entries are
 * imported into the list, the database is written, and a separate call then takes the same entries
 * out of the trash. An empty result from a lookup means there is nothing to keep, which counts as
 * success.
 */
#include "store/trash_records.h"

#include "store/db_format.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/record_edit.h"
#include "store/session.h"

#include <QCoreApplication>

namespace {

QString noun(Mode mode) {
    return mode == Mode::Tasks ? QCoreApplication::translate("TrashRecords", "task")
                               : QCoreApplication::translate("TrashRecords", "note");
}

TrashWriteResult put_in_trash(const Session& session, const QStringList& record, TrashReason reason,
                              const QByteArray& legacy, const QDateTime& now) {
    // Both callers return early on an empty record: trash_entry_lines would give no lines for one,
    // yet the trash would still be rewritten.
    return append_to_trash(current_trash(session, legacy), trash_entry_lines(record, reason, now));
}

} // namespace

TrashFile current_trash(const Session& session, const QByteArray& legacy) {
    TrashFile trash;
    trash.path = trash_path(session.backup_dir, session.current_path());
    // Besides naming the trash, this path is what change_trash_file locks and takes the file mode
    // from.
    trash.db_path = session.current_path();
    trash.legacy = legacy;
    return trash;
}

QStringList record_lines_of_row(Session& session, int row) {
    if (!locate_record_of_row(session, row))
        return {};
    // Only the record's lines are decoded, not the whole list.
    return trimmed_record(
        session.current_db().mid(session.db_beg_ind, session.db_end_ind - session.db_beg_ind + 1));
}

// trash_before_save compares this with the record in the list, so it has to build the same text as
// Save does, or unchanged records would fill the trash.
QStringList saved_record_lines(const Session& session, const RecordEditInput& in) {
    const QString keys = trimmed(in.keys_field);
    QStringList lines{session.mode == Mode::Tasks ? save_task_header(keys, in.panel, in.today)
                                                  : header_marker.toString() + keys};
    // The index of the last non-empty line becomes a count: index 2 keeps three lines. Empty lines
    // at the end go, as in trimmed_record, so they alone never make two versions differ.
    lines.append(in.editor_lines.mid(0, last_non_empty_line(in.editor_lines) + 1));
    return lines;
}

namespace {

// The record opened as `on_show` as the list holds it now, empty lines at its
// end dropped; empty when it is gone, or changed and `unchanged_only`.
QStringList record_lines_now(Session& session, const RecordOnShow& on_show, bool unchanged_only) {
    const LineStore& db = session.current_db();
    const RecordPlace place = find_record_on_show(db, on_show);
    // Delete asks for unchanged records only; Save also takes a changed one, since the changed
    // text is what it is about to replace.
    if (place.found == RecordFound::Gone || (unchanged_only && place.found == RecordFound::Changed))
        return {};
    return trimmed_record(db.mid(place.begin, place.end - place.begin + 1));
}

} // namespace

TrashWriteResult trash_before_delete(Session& session, const RecordOnShow& on_show,
                                     const QByteArray& legacy, const QDateTime& now) {
    const QStringList record = record_lines_now(session, on_show, true);
    // The default result has ok set, so the caller goes on without a trash question.
    if (record.isEmpty())
        return {};
    return put_in_trash(session, record, TrashReason::Deleted, legacy, now);
}

TrashWriteResult trash_before_delete(Session& session, int row, const QByteArray& legacy,
                                     const QDateTime& now) {
    return trash_before_delete(session, record_on_show_of_row(session, row), legacy, now);
}

TrashWriteResult trash_before_save(Session& session, const RecordOnShow& on_show,
                                   const RecordEditInput& in, const QByteArray& legacy,
                                   const QDateTime& now) {
    // Keywords are measured after trimming: "a " counts as one character and puts nothing in the
    // trash.
    if (trimmed(in.keys_field).size() < 2)
        return {};
    const QStringList record = record_lines_now(session, on_show, false);
    // For a task the header is compared too, so a change in the panel alone keeps the old version.
    if (record.isEmpty() || record == saved_record_lines(session, in))
        return {};
    return put_in_trash(session, record, TrashReason::Replaced, legacy, now);
}

TrashWriteResult trash_before_save(Session& session, int row, const RecordEditInput& in,
                                   const QByteArray& legacy, const QDateTime& now) {
    return trash_before_save(session, record_on_show_of_row(session, row), in, legacy, now);
}

QString trash_failed_question(Mode mode, bool deleting, const QString& keys, const QString& error) {
    const QString what =
        deleting ? QCoreApplication::translate("TrashRecords",
                                               "The %1 \"%2\" cannot be put in the trash")
                 : QCoreApplication::translate("TrashRecords",
                                               "The old version of the %1 \"%2\" cannot be "
                                               "put in the trash");
    const QString go_on =
        deleting
            ? QCoreApplication::translate(
                  "TrashRecords", "Yes deletes it all the same: it cannot be brought back then. "
                                  "No keeps it in the database.")
            : QCoreApplication::translate(
                  "TrashRecords", "Yes saves your change all the same: the old version cannot be "
                                  "brought back then. No leaves the database as it was; your "
                                  "change stays in the editor.");
    // The two-string arg() fills both places in one pass, so a "%2" typed in the keywords stays as
    // it is. The error is joined on afterwards and is never searched for placeholders.
    return what.arg(noun(mode), keys) + QStringLiteral(".\n") + error + QStringLiteral("\n\n") +
           go_on;
}

// New entries are appended, so the search runs from the end. The time must be checked as well: an
// entry without a time line keeps the default reason Deleted and would otherwise pass for a real
// deletion.
qsizetype last_deleted_entry(const QList<TrashEntry>& entries) {
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries[i].reason == TrashReason::Deleted && entries[i].when.isValid())
            return i;
    return -1;
}

RestoreResult restore_from_trash(Session& session, const QList<TrashEntry>& entries, QDate today) {
    RestoreResult result;
    if (current_db_unreadable(session)) {
        result.refused = true;
        result.message =
            QCoreApplication::translate("TrashRecords",
                                        "The database file \"%1\" could not be read, so nothing "
                                        "is restored into it. Open or create a database first.")
                .arg(session.current_path());
        return result;
    }
    for (const TrashEntry& entry : entries) {
        // The old size is where an appended record will start, which is how its header is found
        // after the import.
        const qsizetype at = session.current_db().size();
        // One at a time, so that two entries with the same keywords tell
        // themselves apart as well.
        const DbChange change = import_lines(session, entry.record, today);
        if (change.appended_from >= 0)
            result.change.append_from(change.appended_from);
        result.change.add_replaced(change.replaced);
        // The header is read back from the list rather than from the entry, so the keywords show
        // any "+" the import added. A list that did not grow adds no keywords.
        if (at < session.current_db().size())
            result.keys
                << read_header_text(header_text_of_line(session.current_db()[at])).keys.toString();
    }
    // One write covers all entries. When it fails, `refused` is still false, so callers must look
    // at `written` too.
    result.written = write_current_db(session);
    return result;
}

// Call this only once the restored database is written; until then the trash may hold the only
// lasting copy. Entries are matched by their lines, not by position, as the file is read again
// here and may have changed.
TrashWriteResult remove_from_trash(const TrashFile& trash, const QList<TrashEntry>& entries) {
    return change_trash_file(trash, [&](QStringList& lines) {
        bool any = false;
        // The removal stands before the ||, so it runs for each entry; the other way round, the
        // first success would skip the rest.
        for (const TrashEntry& entry : entries)
            any = remove_trash_entry(lines, entry.lines) || any;
        return any;
    });
}
