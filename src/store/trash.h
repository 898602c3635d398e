#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The trash beside a database: the records Delete removed and the versions
// Save replaced, each appended as a record of the database format. An entry
// is the record's header line as it was, then a line telling why and when it
// was put there ("Deleted 2026-12-17 10:42"), then the record's body, so the
// trash opens or imports like any database and shows that line first.

enum class TrashReason { Deleted, Replaced };

struct TrashEntry {
    TrashReason reason = TrashReason::Deleted;
    QDateTime when;     // invalid when the entry has no readable time line
    QStringList record; // the record as it was: header, then body
    QStringList lines;  // the entry as the trash file holds it
};

// Backup/trash_notes.hvdn for a database notes.hvdn: named after the database
// file, in the backup folder (`backup_dir` ends with a separator).
QString trash_path(const QString& backup_dir, const QString& db_path);

// The record's lines as the trash keeps them: empty lines at its end dropped
// (they only part it from the next record).
QStringList trimmed_record(QStringList record);

// The lines one entry adds to the trash.
QStringList trash_entry_lines(const QStringList& record, TrashReason reason, const QDateTime& when);

// The entries of a trash file's lines, in file order (oldest first). Lines
// before the first header belong to no entry.
QList<TrashEntry> read_trash_entries(const QStringList& trash_lines);

// How much the trash keeps: the newest `entries` entries and every entry of
// the last `days` days, whichever keeps more.
struct TrashLimits {
    int entries = 1000;
    int days = 30;
};

// `trash_lines` without the entries the limits drop; lines that belong to no
// entry stay.
QStringList pruned_trash_lines(const QStringList& trash_lines, const TrashLimits& limits,
                               QDate today);

// `trash_lines` without the last entry whose lines are `entry_lines`; false
// when there is none.
bool remove_trash_entry(QStringList& trash_lines, const QStringList& entry_lines);

// Reading and writing a trash file. The whole file is rewritten through the
// checked atomic writer at each change (it is bounded): a failure of any kind
// leaves the old trash whole, where an append in place could leave a torn
// entry that makes the whole file read in the wrong encoding.
struct TrashFile {
    QString path;
    QString db_path;   // the trash gets this file's permissions
    QByteArray legacy; // the code page of files that are not UTF-8
};

struct TrashRead {
    bool ok = false; // false: the file exists and cannot be read
    QStringList lines;
    QString error;
};
// A missing trash, or a link where the trash goes, reads as empty.
TrashRead read_trash_file(const TrashFile& trash);

struct TrashWriteResult {
    bool ok = true;
    QString error; // names the trash file and the reason
};

// Rewrites the trash with `change` applied to its lines; nothing is written
// when `change` returns false. A trash that cannot be read is never written
// over; one changed by another program meanwhile is read again.
TrashWriteResult change_trash_file(const TrashFile& trash,
                                   const std::function<bool(QStringList&)>& change);

TrashWriteResult append_to_trash(const TrashFile& trash, const QStringList& entry_lines);
TrashWriteResult prune_trash_file(const TrashFile& trash, const TrashLimits& limits, QDate today);
