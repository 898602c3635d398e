#include "store/trash_records.h"

#include "store/db_format.h"
#include "store/header_index.h"
#include "store/import.h"
#include "store/record_edit.h"
#include "store/workspace.h"

#include <QCoreApplication>

namespace {

QString noun(Mode mode) {
    return mode == Mode::Tasks ? QCoreApplication::translate("TrashRecords", "task")
                               : QCoreApplication::translate("TrashRecords", "note");
}

TrashWriteResult put_in_trash(const Workspace& ws, const QStringList& record, TrashReason reason,
                              const QByteArray& legacy, const QDateTime& now) {
    return append_to_trash(current_trash(ws, legacy), trash_entry_lines(record, reason, now));
}

} // namespace

TrashFile current_trash(const Workspace& ws, const QByteArray& legacy) {
    TrashFile trash;
    trash.path = trash_path(ws.backup_dir, ws.current_path());
    trash.db_path = ws.current_path();
    trash.legacy = legacy;
    return trash;
}

QStringList record_lines_of_row(Workspace& ws, int row) {
    if (!locate_record_of_row(ws, row))
        return {};
    // Only the record's lines are decoded, not the whole list.
    return trimmed_record(ws.current_db().mid(ws.db_beg_ind, ws.db_end_ind - ws.db_beg_ind + 1));
}

QStringList saved_record_lines(const Workspace& ws, const RecordEditInput& in) {
    const QString keys = trimmed(in.keys_field);
    QStringList lines{ws.mode == Mode::Tasks ? save_task_header(keys, in.panel, in.today)
                                             : header_marker.toString() + keys};
    lines.append(in.editor_lines.mid(0, last_non_empty_line(in.editor_lines) + 1));
    return lines;
}

namespace {

// The record opened as `on_show` as the list holds it now, empty lines at its
// end dropped; empty when it is gone, or changed and `unchanged_only`.
QStringList record_lines_now(Workspace& ws, const RecordOnShow& on_show, bool unchanged_only) {
    const LineStore& db = ws.current_db();
    const RecordPlace place = find_record_on_show(db, on_show);
    if (place.found == RecordFound::Gone || (unchanged_only && place.found == RecordFound::Changed))
        return {};
    return trimmed_record(db.mid(place.begin, place.end - place.begin + 1));
}

} // namespace

TrashWriteResult trash_before_delete(Workspace& ws, const RecordOnShow& on_show,
                                     const QByteArray& legacy, const QDateTime& now) {
    const QStringList record = record_lines_now(ws, on_show, true);
    if (record.isEmpty())
        return {};
    return put_in_trash(ws, record, TrashReason::Deleted, legacy, now);
}

TrashWriteResult trash_before_delete(Workspace& ws, int row, const QByteArray& legacy,
                                     const QDateTime& now) {
    return trash_before_delete(ws, record_on_show_of_row(ws, row), legacy, now);
}

TrashWriteResult trash_before_save(Workspace& ws, const RecordOnShow& on_show,
                                   const RecordEditInput& in, const QByteArray& legacy,
                                   const QDateTime& now) {
    if (trimmed(in.keys_field).size() < 2)
        return {};
    const QStringList record = record_lines_now(ws, on_show, false);
    if (record.isEmpty() || record == saved_record_lines(ws, in))
        return {};
    return put_in_trash(ws, record, TrashReason::Replaced, legacy, now);
}

TrashWriteResult trash_before_save(Workspace& ws, int row, const RecordEditInput& in,
                                   const QByteArray& legacy, const QDateTime& now) {
    return trash_before_save(ws, record_on_show_of_row(ws, row), in, legacy, now);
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
    return what.arg(noun(mode), keys) + QStringLiteral(".\n") + error + QStringLiteral("\n\n") +
           go_on;
}

qsizetype last_deleted_entry(const QList<TrashEntry>& entries) {
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries[i].reason == TrashReason::Deleted && entries[i].when.isValid())
            return i;
    return -1;
}

RestoreResult restore_from_trash(Workspace& ws, const QList<TrashEntry>& entries, QDate today) {
    RestoreResult result;
    if (current_db_unreadable(ws)) {
        result.refused = true;
        result.message =
            QCoreApplication::translate("TrashRecords",
                                        "The database file \"%1\" could not be read, so nothing "
                                        "is restored into it. Open or create a database first.")
                .arg(ws.current_path());
        return result;
    }
    for (const TrashEntry& entry : entries) {
        const qsizetype at = ws.current_db().size();
        // One at a time, so that two entries with the same keywords tell
        // themselves apart as well.
        const DbChange change = import_lines(ws, entry.record, today);
        if (change.appended_from >= 0)
            result.change.append_from(change.appended_from);
        result.change.add_replaced(change.replaced);
        if (at < ws.current_db().size())
            result.keys
                << read_header_text(header_text_of_line(ws.current_db()[at])).keys.toString();
    }
    result.written = write_current_db(ws);
    return result;
}

TrashWriteResult remove_from_trash(const TrashFile& trash, const QList<TrashEntry>& entries) {
    return change_trash_file(trash, [&](QStringList& lines) {
        bool any = false;
        for (const TrashEntry& entry : entries)
            any = remove_trash_entry(lines, entry.lines) || any;
        return any;
    });
}
