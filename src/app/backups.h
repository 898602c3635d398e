#pragma once

#include "app/settings_file.h"
#include "store/line_store.h"
#include "store/session.h"

#include <QStringList>

#include <vector>

// Daily backups of the last four days and one backup per third of the month,
// of both databases, made at the first start of a day. Uses backup_dir,
// notes.path, tasks.path, today_yyyymmdd, notes.lines(), tasks.lines() and the
// codecs; records the state in Misc/daybak and Misc/decbak once a backup was
// made (not on a day that held only seeds). A database file
// that is missing or empty is not backed up, and its older backups are kept.
// A failed backup leaves the older ones in place and is tried again at the
// next start.
//
// The work comes in three steps so that the writing can leave the GUI
// thread: plan_backups takes a copy of what to write (the line stores are
// shared, so the copy is cheap), run_backups writes it on any thread, and
// record_backups marks the day in the settings on the settings' thread.

struct BackupPlan {
    struct Database {
        QString path;
        QString name; // the file name the backups are called after
        LineStore lines;
    };
    QString backup_dir;
    std::vector<Database> databases; // only those worth a backup
    QString day_key;                 // "" when the daily backups are done
    QString ten_day_key;             // "" when the ten-day backups are done
    bool is_empty() const { return day_key.isEmpty() && ten_day_key.isEmpty(); }
};

struct BackupOutcome {
    QStringList errors;
    QString day_done;     // the daybak value to record, or ""
    QString ten_day_done; // the decbak value to record, or ""
};

BackupPlan plan_backups(const Session& session, const SettingsFile& settings);
// Touches nothing but the files: safe on a worker thread.
BackupOutcome run_backups(const BackupPlan& plan);
void record_backups(const BackupOutcome& outcome, SettingsFile& settings);

// The three steps at once. Returns what could not be written (the program
// starts all the same).
QStringList rolling_backups(const Session& session, SettingsFile& settings);
