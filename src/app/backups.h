#pragma once

#include "app/settings_file.h"
#include "store/workspace.h"

#include <QStringList>

// Daily backups of the last four days and one backup per third of the month,
// of both databases, made at the first start of a day. Uses backup_dir,
// notes.path, tasks.path, today_yyyymmdd, notes.lines(), tasks.lines() and the
// codecs; records the state in Misc/daybak and Misc/decbak once a backup was
// made (not on a day that held only seeds). A database file
// that is missing or empty is not backed up, and its older backups are kept.
// Returns what could not be written (the program starts all the same); a
// failed backup leaves the older ones in place and is tried again at the
// next start.
QStringList rolling_backups(const Workspace& ws, SettingsFile& settings);
