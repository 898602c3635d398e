#pragma once

#include "store/db_stamp.h"
#include "store/session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What became of a change another program (a sync tool, a second copy of
// Halvedon) made to a database file.
enum class DiskChange {
    None,        // nothing to take: the file is as read, gone, or not yet whole
    Reloaded,    // the list is the file now; nothing was written
    Merged,      // the file and the list merged and written (or `written` says why not)
    CannotMerge, // the file cannot be read or is no database: the user decides
    // The file is empty, or holds only the start of the version last read or
    // written: another program is still writing it or cut it short. Nothing
    // was taken or written; look again later.
    NotWhole,
    // The merge would leave out many records of one side: nothing was taken
    // or written, both versions were kept as copies, and `message` asks
    // whether to merge anyway.
    DropsMany,
};

struct DiskChangeResult {
    DiskChange what = DiskChange::None;
    // Merged: the one line for the user; CannotMerge: why; NotWhole: what the
    // file looks like; DropsMany: the question.
    QString message;
    DbWriteResult written;
};

// What becomes of a merge that would drop many records: not applied, with
// both versions kept as copies for the question (AskFirst); applied
// (Approved); not applied, nothing kept, for a caller that asks nobody (Refused).
enum class MergeApproval { AskFirst, Approved, Refused };

// The functions below work on the database of the `mode` they are given,
// whatever mode the session shows. Files are read with `legacy_codec`, the
// code page of the settings the program holds, for lines that are not UTF-8.

// True when the file of `mode` holds something its list has not seen.
bool mode_changed_on_disk(const Session& session, Mode mode);

// Takes the file of `mode` anew as its list, stamp and base. Only for a list
// without changes of its own: they would be dropped. A file that cannot be
// read or is no database is left for later (None), one that is not whole too
// (NotWhole).
DiskChangeResult reload_from_disk(Session& session, Mode mode, const QByteArray& legacy_codec);

// Merges the file of `mode` as it is now into the list (store/record_merge.h,
// the base being what was last read or written) and writes the result with
// the change-on-disk check, merging again when the file changes meanwhile.
// A file that is not whole is never merged (NotWhole); a merge that drops
// many records is applied only when `approval` says so (else DropsMany).
DiskChangeResult merge_with_disk(Session& session, Mode mode, const QByteArray& legacy_codec,
                                 MergeApproval approval = MergeApproval::AskFirst);

// For a file of `mode` that stayed not whole: keeps its bytes, if it has
// any, as a copy beside it ("notes.hvdn.cut-20261218-070500"), a name no sync
// tool or Halvedon takes for a database. The copy's path, or "" when there
// was nothing to keep or the copy could not be written.
QString keep_disk_version(const Session& session, Mode mode, const QByteArray& legacy_codec);

// What the window says about a file of `mode` that stayed not whole, with
// the copy `kept` made of it ("" for none).
QString not_whole_kept_message(const Session& session, Mode mode, const QByteArray& legacy_codec,
                               const QString& kept);

// The question before the list of `mode` is written over a file that is not
// whole (Yes: replace_not_whole_file).
QString replace_not_whole_question(const Session& session, Mode mode,
                                   const QByteArray& legacy_codec);

// The user's word to write the list of `mode` over its file: a file whole by
// now is merged as usual; one still not whole is kept as a copy beside the
// database and then written over.
DiskChangeResult replace_not_whole_file(Session& session, Mode mode,
                                        const QByteArray& legacy_codec);

// Copies a sync tool left beside the database at `db_path`
// ("notes.sync-conflict-20261217-101010-ABC.hvdn", "notes (conflicted copy).hvdn"),
// sorted by name.
QStringList conflict_copies(const QString& db_path);

// Merges the conflict copy at `copy` into the list of `mode`, writes the
// database and then moves the copy into the backup folder. An empty copy, or
// one that cannot be read or is no database, is refused (CannotMerge). The
// merge is three-way only with a proven common base: a version this program
// read or wrote (the one it holds, or a rolling backup) whose bytes the copy
// begins with, so every record of it stands unchanged in the copy. Without
// one it is a union: every record of both stays, one that differs is kept
// twice, nothing is deleted. The copy stays where it is unless the database
// was written.
DiskChangeResult merge_conflict_copy(Session& session, Mode mode, const QString& copy,
                                     const QByteArray& legacy_codec);
