#pragma once

#include "app/settings_file.h"
#include "app/workspace.h"

// Daily backups of the last four days and one backup per third of the month,
// of both databases, made at the first start of a day. Uses backup_dir,
// notes_path, tasks_path, today_yyyymmdd, SFdb_notes, SFdb_tasks and the
// codecs; records the state in Misc/daybak and Misc/decbak. Failures pass
// silently: a backup must never stop the program from starting.
void rolling_backups(const Workspace& ws, SettingsFile& settings);
