#pragma once

#include "record/mode.h"
#include "store/db_stamp.h"
#include "store/header_index.h"
#include "store/record_on_show.h"
#include "store/trash.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct Session;
struct RecordEditInput;

// The trash of the current mode's database; `legacy` is the code page of
// files that are not UTF-8.
TrashFile current_trash(const Session& session, const QByteArray& legacy);

// The record of result row `row` as the list holds it, empty lines at its end
// dropped; empty when the row's record is not in the list.
QStringList record_lines_of_row(Session& session, int row);

// The lines Save gives the record for what the window holds.
QStringList saved_record_lines(const Session& session, const RecordEditInput& in);

// Puts the record opened as `on_show` in the trash before Delete removes it;
// nothing when another program deleted or changed it meanwhile, as Delete
// then leaves it.
TrashWriteResult trash_before_delete(Session& session, const RecordOnShow& on_show,
                                     const QByteArray& legacy, const QDateTime& now);
TrashWriteResult trash_before_delete(Session& session, int row, const QByteArray& legacy,
                                     const QDateTime& now);

// Puts the record opened as `on_show`, as the list holds it now, in the trash
// before Save replaces it; nothing is written when Save would change nothing
// or refuse the keywords.
TrashWriteResult trash_before_save(Session& session, const RecordOnShow& on_show,
                                   const RecordEditInput& in, const QByteArray& legacy,
                                   const QDateTime& now);
TrashWriteResult trash_before_save(Session& session, int row, const RecordEditInput& in,
                                   const QByteArray& legacy, const QDateTime& now);

// The question when the trash could not be written: Yes goes ahead without it.
QString trash_failed_question(Mode mode, bool deleting, const QString& keys, const QString& error);

// The newest entry that Delete put in the trash, or -1.
qsizetype last_deleted_entry(const QList<TrashEntry>& entries);

struct RestoreResult {
    bool refused = false;  // nothing restored: the database could not be read
    QString message;       // why it was refused
    QStringList keys;      // the keywords of each restored record, "+" added when taken
    DbWriteResult written; // the write of the database
    DbChange change;       // what the list gained, for the index
};

// Appends the records of `entries` to the end of the current mode's database
// as Import appends a file (keywords taken get "+"), then writes it. The
// caller rebuilds the index and the rows.
RestoreResult restore_from_trash(Session& session, const QList<TrashEntry>& entries, QDate today);

// Takes restored entries out of the trash, so they are not restored twice.
TrashWriteResult remove_from_trash(const TrashFile& trash, const QList<TrashEntry>& entries);
