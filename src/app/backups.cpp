#include "app/backups.h"

#include "app/settings_keys.h"
#include "store/db_file.h"
#include "tasks/task_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct BackupNames {
    QString notes;
    QString tasks;
};

void write_pair(const Workspace& ws, const BackupNames& names, const QString& prefix) {
    // A backup that cannot be written is passed over; the next is still tried.
    QByteArray notes_codec = ws.notes_codec;
    write_db_file(ws.backup_dir + prefix + names.notes, ws.SFdb_notes, notes_codec);
    QByteArray tasks_codec = ws.tasks_codec;
    write_db_file(ws.backup_dir + prefix + names.tasks, ws.SFdb_tasks, tasks_codec);
}

bool is_kept_day(int n, int today) {
    for (int back = 0; back < 4; ++back) {
        if (n == ((today - back - 1) % 31 + 31) % 31 + 1)
            return true;
    }
    return false;
}

void delete_old_dailies(const Workspace& ws, const BackupNames& names, int today) {
    for (int n = 1; n <= 31; ++n) {
        if (is_kept_day(n, today))
            continue;
        const QString prefix = QStringLiteral("%1_").arg(n, 2, 10, QLatin1Char('0'));
        QFile::remove(ws.backup_dir + prefix + names.notes);
        QFile::remove(ws.backup_dir + prefix + names.tasks);
    }
}

void daily_backups(const Workspace& ws, SettingsFile& settings, const BackupNames& names) {
    const QString day_key = ws.today_yyyymmdd.mid(6, 2);
    if (read_setting(settings, settings_keys::daybak) == day_key)
        return;
    write_pair(ws, names, day_key + QLatin1Char('_'));
    write_setting(settings, settings_keys::daybak, day_key);
    if (IsDigit(day_key))
        delete_old_dailies(ws, names, day_key.toInt());
}

void ten_day_backups(const Workspace& ws, SettingsFile& settings, const BackupNames& names) {
    const QString ten_day_key = ws.today_yyyymmdd.mid(6, 1) + QLatin1Char('0');
    if (ten_day_key == u"30" || read_setting(settings, settings_keys::decbak) == ten_day_key)
        return;
    write_pair(ws, names, ten_day_key + QStringLiteral("__"));
    write_setting(settings, settings_keys::decbak, ten_day_key);
}

} // namespace

void rolling_backups(const Workspace& ws, SettingsFile& settings) {
    // Without a date there is no day key to name a backup by.
    if (ws.today_yyyymmdd.size() < 8)
        return;
    QDir().mkpath(ws.backup_dir);
    if (!QFileInfo(ws.backup_dir).isDir())
        return;
    const BackupNames names{QFileInfo(ws.notes_path).fileName(),
                            QFileInfo(ws.tasks_path).fileName()};
    daily_backups(ws, settings, names);
    ten_day_backups(ws, settings, names);
}
