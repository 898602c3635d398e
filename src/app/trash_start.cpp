/*
 * Cuts the trash of both databases down to the limits in the settings and gathers what failed.
 * prune_trashes takes its limits and code page from the other two functions.
 */
#include "app/trash_start.h"

#include "app/settings_keys.h"

TrashLimits read_trash_limits(const SettingsFile& settings) {
    TrashLimits limits;
    // A stored -5 becomes 0, so pruning never gets a negative limit.
    limits.entries = qMax(read_setting(settings, settings_keys::trash_entries), 0);
    limits.days = qMax(read_setting(settings, settings_keys::trash_days), 0);
    return limits;
}

QByteArray legacy_codec(const SettingsFile& settings) {
    return read_setting(settings, settings_keys::codepage).toLatin1();
}

QStringList prune_trashes(const Session& session, const SettingsFile& settings, QDate today) {
    const TrashLimits limits = read_trash_limits(settings);
    QStringList errors;
    for (const QString& db_path : {session.notes.path, session.tasks.path}) {
        const TrashFile trash{trash_path(session.backup_dir, db_path), db_path,
                              legacy_codec(settings)};
        // A failure is noted and the loop goes on to the other database.
        const TrashWriteResult pruned = prune_trash_file(trash, limits, today);
        if (!pruned.ok)
            errors << pruned.error;
    }
    return errors;
}
