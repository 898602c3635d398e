#pragma once

#include "app/settings_file.h"
#include "app/workspace.h"
#include "store/db_file.h"
#include "store/db_stamp.h"

#include <QDate>
#include <QString>
#include <QStringView>

// The window caption before the database path.
inline constexpr QStringView caption_prefix = u"Halvedon 1.03      ";
QString caption_for_path(const QString& path);

// The dialogs' file filter of the mode, "(*.hvdn)" or "(*.hvdt)".
QString db_file_filter(int task_mode);
// The default extension of the mode without the dot, "hvdn" or "hvdt".
QString db_extension(int task_mode);
// `path` with "." + `extension` appended when its file name has no extension.
QString with_default_extension(const QString& path, QStringView extension);

// Makes the name chosen in the save dialog the mode's path, the mode's
// extension appended when the name has none, and stores it in the settings
// file at once. The dialog confirmed overwriting, so the file is written
// without the check for changes on disk, and the guard of a file that could
// not be read is lifted for this mode. Returns the path.
QString accept_save_path(Workspace& ws, SettingsFile& settings, const QString& chosen);

// New: clears the mode's database, seeds it (a task seed dated `today`) and
// writes it to the mode's path. Save as is write_current_db (store/db_stamp.h)
// after accept_save_path.
DbWriteResult new_database(Workspace& ws, QDate today);

struct OpenResult {
    bool ok = false;
    QString message; // why the file was not opened, or the question
    // Not opened yet: `message` asks whether to open a file that does not look
    // like a database; Yes opens it with ForeignFile::Accept.
    bool question = false;
};

// Open: loads `path` into the mode's database. On success the path becomes
// the mode's path (stored at once), an empty file gets its seed (not
// written), the mode's remembered search text is cleared and, in tasks mode,
// the recurring-task pass runs. A file that is missing, cannot be read, is
// no ordinary file or is too large changes nothing; nor does one that looks
// foreign (store/db_file.h) unless `foreign` accepts it. Nothing here writes
// the file. Reloading the mode's file after a change on disk is an open of
// its own path.
OpenResult open_database(Workspace& ws, SettingsFile& settings, const QString& path, QDate today,
                         ForeignFile foreign = ForeignFile::Ask);
