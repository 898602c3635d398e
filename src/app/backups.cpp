#include "app/backups.h"

#include "app/settings_keys.h"
#include "store/db_file.h"
#include "store/db_lock.h"
#include "store/safe_write.h"
#include "record/task_options.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <span>

namespace {

// One database and the name its backups are given.
struct Source {
    const QString& path;
    const LineStore& lines;
    QString name;
};

// Only a database the user has written something into is worth a backup: a
// missing or empty file (a drive not mounted, a sync tool half-way) would
// otherwise push the good copies of earlier days out, one a day.
bool worth_backing_up(const Source& db) {
    const QFileInfo info(db.path);
    return info.isFile() && info.size() > 0;
}

// A backup reads like the database, so it gets the database's permissions;
// a link planted in the backup folder is replaced, never written through.
bool write_backup(const Workspace& ws, const Source& db, const QString& prefix,
                  QStringList& errors) {
    const DbLock lock(db.path);
    if (!lock.held()) {
        errors << lock.error();
        return false;
    }
    const QString backup = ws.backup_dir + prefix + db.name;
    remove_stale_temp_files(backup);
    SafeWriteOptions options;
    options.mode = file_mode(db.path);
    options.replace_link = true;
    const WriteResult written = write_db_file(backup, db.lines, options);
    if (!written.ok)
        errors << written.error;
    return written.ok;
}

bool is_kept_day(int n, int today) {
    for (int back = 0; back < 4; ++back) {
        if (n == ((today - back - 1) % 31 + 31) % 31 + 1)
            return true;
    }
    return false;
}

void delete_old_dailies(const Workspace& ws, const Source& db, int today) {
    for (int n = 1; n <= 31; ++n) {
        if (!is_kept_day(n, today))
            QFile::remove(ws.backup_dir + QStringLiteral("%1_").arg(n, 2, 10, QLatin1Char('0')) +
                          db.name);
    }
}

// Whether a round of backups has done the day's work: something was backed
// up and nothing failed. A day on which only seeds were in memory stays
// open, so a later start that day backs up what the user has added since.
struct BackupRound {
    int written = 0;
    bool failed = false;
    void count(bool ok) {
        if (ok)
            ++written;
        else
            failed = true;
    }
    bool day_done() const { return written > 0 && !failed; }
};

// Backs up each database worth it; the older dailies of a database go only
// once today's backup of it is safely written. A failed backup is tried again
// at the next start.
void daily_backups(const Workspace& ws, SettingsFile& settings, std::span<const Source> dbs,
                   QStringList& errors) {
    const QString day_key = ws.today_yyyymmdd.mid(6, 2);
    if (read_setting(settings, settings_keys::daybak) == day_key)
        return;
    BackupRound round;
    for (const Source& db : dbs) {
        if (!worth_backing_up(db))
            continue;
        const bool written = write_backup(ws, db, day_key + QLatin1Char('_'), errors);
        round.count(written);
        if (written && IsDigit(day_key))
            delete_old_dailies(ws, db, day_key.toInt());
    }
    if (round.day_done())
        write_setting(settings, settings_keys::daybak, day_key);
}

void ten_day_backups(const Workspace& ws, SettingsFile& settings, std::span<const Source> dbs,
                     QStringList& errors) {
    const QString ten_day_key = ws.today_yyyymmdd.mid(6, 1) + QLatin1Char('0');
    if (ten_day_key == u"30" || read_setting(settings, settings_keys::decbak) == ten_day_key)
        return;
    BackupRound round;
    for (const Source& db : dbs) {
        if (worth_backing_up(db))
            round.count(write_backup(ws, db, ten_day_key + QStringLiteral("__"), errors));
    }
    if (round.day_done())
        write_setting(settings, settings_keys::decbak, ten_day_key);
}

} // namespace

QStringList rolling_backups(const Workspace& ws, SettingsFile& settings) {
    // Without a date there is no day key to name a backup by.
    if (ws.today_yyyymmdd.size() < 8)
        return {};
    if (!make_private_dir(ws.backup_dir))
        return {QCoreApplication::translate("Backups", "Cannot create the backup folder \"%1\".")
                    .arg(ws.backup_dir)};
    const Source dbs[]{{ws.notes.path, ws.notes.lines(), QFileInfo(ws.notes.path).fileName()},
                       {ws.tasks.path, ws.tasks.lines(), QFileInfo(ws.tasks.path).fileName()}};
    QStringList errors;
    daily_backups(ws, settings, dbs, errors);
    ten_day_backups(ws, settings, dbs, errors);
    return errors;
}
