#include "app/backups.h"

#include "app/settings_keys.h"
#include "record/task_options.h"
#include "store/db_file.h"
#include "store/db_lock.h"
#include "store/safe_write.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <span>

namespace {

// Only a database the user has written something into is worth a backup: a
// missing or empty file (a drive not mounted, a sync tool half-way) would
// otherwise push the good copies of earlier days out, one a day.
bool worth_backing_up(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

// A backup reads like the database, so it gets the database's permissions;
// a link planted in the backup folder is replaced, never written through.
// `copy_of` names a backup of the same content made just before: the new one
// shares its blocks where the file system can.
bool write_backup(const BackupPlan& plan, const BackupPlan::Database& db, const QString& prefix,
                  const QString& copy_of, QStringList& errors) {
    const DbLock lock(db.path);
    if (!lock.held()) {
        errors << lock.error();
        return false;
    }
    const QString backup = plan.backup_dir + prefix + db.name;
    remove_stale_temp_files(backup);
    SafeWriteOptions options;
    options.mode = file_mode(db.path);
    options.replace_link = true;
    const WriteResult written = copy_of.isEmpty() ? write_db_file(backup, db.lines, options)
                                                  : copy_file_safely(copy_of, backup, options);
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

void delete_old_dailies(const BackupPlan& plan, const BackupPlan::Database& db, int today) {
    for (int n = 1; n <= 31; ++n) {
        if (!is_kept_day(n, today))
            QFile::remove(plan.backup_dir + QStringLiteral("%1_").arg(n, 2, 10, QLatin1Char('0')) +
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

} // namespace

BackupPlan plan_backups(const Session& session, const SettingsFile& settings) {
    BackupPlan plan;
    // Without a date there is no day key to name a backup by.
    if (session.today_yyyymmdd.size() < 8)
        return plan;
    plan.backup_dir = session.backup_dir;
    const QString day_key = session.today_yyyymmdd.mid(6, 2);
    if (read_setting(settings, settings_keys::daybak) != day_key)
        plan.day_key = day_key;
    const QString ten_day_key = session.today_yyyymmdd.mid(6, 1) + QLatin1Char('0');
    if (ten_day_key != u"30" && read_setting(settings, settings_keys::decbak) != ten_day_key)
        plan.ten_day_key = ten_day_key;
    if (plan.is_empty())
        return plan;
    for (const Database* db : {&session.notes, &session.tasks}) {
        if (worth_backing_up(db->path))
            plan.databases.push_back({db->path, QFileInfo(db->path).fileName(), db->lines()});
    }
    return plan;
}

BackupOutcome run_backups(const BackupPlan& plan) {
    BackupOutcome outcome;
    if (plan.is_empty())
        return outcome;
    if (!make_private_dir(plan.backup_dir)) {
        outcome.errors << QCoreApplication::translate("Backups",
                                                      "Cannot create the backup folder \"%1\".")
                              .arg(plan.backup_dir);
        return outcome;
    }
    // The daily backup of each database that got one this round; the
    // ten-day copy of it is then a copy of that file.
    std::vector<QString> dailies(plan.databases.size());
    if (!plan.day_key.isEmpty()) {
        BackupRound round;
        for (std::size_t i = 0; i < plan.databases.size(); ++i) {
            const BackupPlan::Database& db = plan.databases[i];
            const QString prefix = plan.day_key + QLatin1Char('_');
            const bool written = write_backup(plan, db, prefix, {}, outcome.errors);
            round.count(written);
            if (!written)
                continue;
            dailies[i] = plan.backup_dir + prefix + db.name;
            // The older dailies go only once today's is safely written.
            if (IsDigit(plan.day_key))
                delete_old_dailies(plan, db, plan.day_key.toInt());
        }
        if (round.day_done())
            outcome.day_done = plan.day_key;
    }
    if (!plan.ten_day_key.isEmpty()) {
        BackupRound round;
        for (std::size_t i = 0; i < plan.databases.size(); ++i)
            round.count(write_backup(plan, plan.databases[i],
                                     plan.ten_day_key + QStringLiteral("__"), dailies[i],
                                     outcome.errors));
        if (round.day_done())
            outcome.ten_day_done = plan.ten_day_key;
    }
    return outcome;
}

void record_backups(const BackupOutcome& outcome, SettingsFile& settings) {
    if (!outcome.day_done.isEmpty())
        write_setting(settings, settings_keys::daybak, outcome.day_done);
    if (!outcome.ten_day_done.isEmpty())
        write_setting(settings, settings_keys::decbak, outcome.ten_day_done);
}

QStringList rolling_backups(const Session& session, SettingsFile& settings) {
    const BackupOutcome outcome = run_backups(plan_backups(session, settings));
    record_backups(outcome, settings);
    return outcome.errors;
}
