#pragma once

#include "store/db_stamp.h"
#include "store/workspace.h"

#include <QString>
#include <QStringList>

// What became of a change another program (a sync tool, a second copy of
// Halvedon) made to a database file.
enum class DiskChange {
    None,        // nothing to take: the file is as read, gone, or not yet whole
    Reloaded,    // the list is the file now; nothing was written
    Merged,      // the file and the list merged and written (or `written` says why not)
    CannotMerge, // the file cannot be read or is no database: the user decides
};

struct DiskChangeResult {
    DiskChange what = DiskChange::None;
    QString message; // Merged: the one line for the user; CannotMerge: why
    DbWriteResult written;
};

// True when the file of `mode` holds something its list has not seen.
bool mode_changed_on_disk(const Workspace& ws, int mode);

// Takes the file of `mode` anew as its list, stamp and base. Only for a list
// without changes of its own: they would be dropped. An empty file, or one
// that cannot be read or is no database, is left for later (None).
DiskChangeResult reload_from_disk(Workspace& ws, int mode);

// Merges the file of `mode` as it is now into the list (store/record_merge.h,
// the base being what was last read or written) and writes the result with
// the change-on-disk check, merging again when the file changes meanwhile.
DiskChangeResult merge_with_disk(Workspace& ws, int mode);

// Copies a sync tool left beside the database at `db_path`
// ("notes.sync-conflict-20261217-101010-ABC.hvdn", "notes (conflicted copy).hvdn"),
// sorted by name.
QStringList conflict_copies(const QString& db_path);

// Merges the conflict copy at `copy` into the list of `mode`, writes the
// database and then moves the copy into the backup folder. The base is the
// newest rolling backup not newer than the database file or the copy, else
// empty (every record of both stays). The copy stays where it is unless the
// database was written.
DiskChangeResult merge_conflict_copy(Workspace& ws, int mode, const QString& copy);
