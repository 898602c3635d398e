#include "app/disk_changes.h"

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "store/db_file.h"
#include "store/db_lock.h"
#include "store/mode_scope.h"
#include "store/record_merge.h"
#include "tasks/recurring.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QByteArray legacy_codec(const Workspace& ws) {
    return read_setting(SettingsFile(ws.ini_path), settings_keys::codepage).toLatin1();
}

// The file as it is now, with the stamp taken before it was read, so a
// change made while reading shows up at the write.
struct DiskFile {
    DbStamp stamp;
    LoadResult loaded;
    bool usable() const { return loaded.status == LoadStatus::Ok && !loaded.no_header; }
};

DiskFile read_disk_file(const QString& path, const QByteArray& legacy) {
    DbStamp stamp = take_db_stamp(path);
    return {stamp, load_db_file(path, legacy)};
}

QString cannot_merge_message(const QString& path, const LoadResult& loaded) {
    if (loaded.status != LoadStatus::Ok)
        return QCoreApplication::translate(
                   "DiskChanges", "The file \"%1\" was changed by another program and cannot be "
                                  "read now, so it cannot be merged with your changes.\n%2")
            .arg(path, loaded.error);
    return QCoreApplication::translate(
               "DiskChanges", "The file \"%1\" was changed by another program and no longer looks "
                              "like a Halvedon database, so it cannot be merged with your changes.")
        .arg(path);
}

// Merges `theirs` into the current mode's list and writes it.
DiskChangeResult merge_and_write(Workspace& ws, const LineStore& base, const DiskFile& theirs,
                                 const QByteArray& legacy) {
    RecordMerge merged =
        merge_records(base, ws.current_db(), theirs.loaded.lines, ws.task_mode == 1, legacy);
    ws.current_db() = std::move(merged.lines);
    ws.current_stamp() = theirs.stamp;
    ws.base(ws.task_mode) = theirs.loaded.lines;
    DiskChangeResult result{
        DiskChange::Merged,
        QCoreApplication::translate("DiskChanges", "\"%1\" was changed by another program: %2.")
            .arg(ws.current_path(), merge_summary(merged)),
        {}};
    result.written = write_current_db(ws);
    return result;
}

} // namespace

bool mode_changed_on_disk(const Workspace& ws, int mode) {
    const QString& path = mode == 1 ? ws.tasks_path : ws.notes_path;
    return changed_on_disk(mode == 1 ? ws.tasks_stamp : ws.notes_stamp, path);
}

DiskChangeResult reload_from_disk(Workspace& ws, int mode) {
    const ModeScope scope(ws, mode);
    DiskFile now = read_disk_file(ws.current_path(), legacy_codec(ws));
    if (!now.usable())
        return {};
    ws.current_db() = std::move(now.loaded.lines);
    ws.base(mode) = ws.current_db();
    ws.current_stamp() = now.stamp;
    ws.current_unwritten() = false;
    // As Open does: the days left and colours of today, the recurring
    // tasks moved on; written with the next change.
    if (mode == 1)
        weekly_monthly_shift_SFdb_tasks(ws, ws.clock());
    return {DiskChange::Reloaded, {}, {}};
}

DiskChangeResult merge_with_disk(Workspace& ws, int mode) {
    const ModeScope scope(ws, mode);
    const QByteArray legacy = legacy_codec(ws);
    const DbLock lock(ws.current_path()); // the file read is the file written over
    DiskChangeResult result;
    // A sync tool may replace the file again while it is merged: a few rounds.
    for (int round = 0; round < 3; ++round) {
        if (!changed_on_disk(ws.current_stamp(), ws.current_path())) {
            result.written = write_current_db(ws);
        } else {
            const DiskFile theirs = read_disk_file(ws.current_path(), legacy);
            if (!theirs.usable())
                return {DiskChange::CannotMerge,
                        cannot_merge_message(ws.current_path(), theirs.loaded),
                        {WriteStatus::ChangedOnDisk, {}}};
            result = merge_and_write(ws, ws.base(mode), theirs, legacy);
        }
        if (result.written.status != WriteStatus::ChangedOnDisk)
            break;
    }
    return result;
}

QStringList conflict_copies(const QString& db_path) {
    const QFileInfo db(db_path);
    const QString stem = QRegularExpression::escape(db.completeBaseName());
    const QString suffix =
        db.suffix().isEmpty() ? QString() : QRegularExpression::escape(u'.' + db.suffix());
    // Syncthing, Nextcloud and ownCloud, Dropbox ("notes (Ann's conflicted copy 2026-12-17)").
    const QRegularExpression copy(QStringLiteral("^%1(\\.sync-conflict-[^/]*|_conflict-[^/]*| "
                                                 "\\([^/]*conflicted copy[^/]*\\))%2$")
                                      .arg(stem, suffix));
    QStringList found;
    const QDir dir = db.absoluteDir();
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files, QDir::Name))
        if (copy.match(entry.fileName()).hasMatch())
            found << entry.absoluteFilePath();
    return found;
}

namespace {

// A free name in `folder` for `file_name`: itself, else " (2)", " (3)" … before the suffix.
QString free_name_in(const QString& folder, const QString& file_name) {
    const QFileInfo info(file_name);
    QString name = file_name;
    for (int n = 2; QFileInfo::exists(folder + name) || QFileInfo(folder + name).isSymLink(); ++n)
        name = QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    return name;
}

QString moved_away(const Workspace& ws, const QString& copy) {
    const QString name = free_name_in(ws.backup_dir, QFileInfo(copy).fileName());
    if (QDir().mkpath(ws.backup_dir) && QFile::rename(copy, ws.backup_dir + name))
        return QCoreApplication::translate("DiskChanges", " The copy was moved to \"%1\".")
            .arg(ws.backup_dir + name);
    return QCoreApplication::translate(
               "DiskChanges", " The copy could not be moved to \"%1\" and stays where it is.")
        .arg(ws.backup_dir);
}

// The rolling backups of the database at `db_path` ("09_notes.hvdn",
// "10__notes.hvdn"), newest first.
QFileInfoList backups_of(const Workspace& ws, const QString& db_path) {
    const QString name = QRegularExpression::escape(QFileInfo(db_path).fileName());
    const QRegularExpression backup(QStringLiteral("^\\d\\d__?%1$").arg(name));
    QFileInfoList found;
    for (const QFileInfo& entry : QDir(ws.backup_dir).entryInfoList(QDir::Files, QDir::Time))
        if (backup.match(entry.fileName()).hasMatch())
            found << entry;
    return found;
}

// The base for a conflict copy: the newest backup both the database and the
// copy can have grown from, one not newer than the older of the two. Without
// one, the empty base keeps every record of both.
LineStore common_base(const Workspace& ws, const QString& copy, const QByteArray& legacy) {
    const QDateTime limit =
        std::min(QFileInfo(ws.current_path()).lastModified(), QFileInfo(copy).lastModified());
    for (const QFileInfo& backup : backups_of(ws, ws.current_path())) {
        if (backup.lastModified() > limit)
            continue;
        const DiskFile base = read_disk_file(backup.absoluteFilePath(), legacy);
        if (base.usable())
            return base.loaded.lines;
    }
    return {};
}

} // namespace

DiskChangeResult merge_conflict_copy(Workspace& ws, int mode, const QString& copy) {
    const ModeScope scope(ws, mode);
    const QByteArray legacy = legacy_codec(ws);
    const DiskFile theirs = read_disk_file(copy, legacy);
    if (!theirs.usable())
        return {DiskChange::CannotMerge,
                QCoreApplication::translate(
                    "DiskChanges", "The copy \"%1\" cannot be read or is no Halvedon database, so "
                                   "it was not merged; it stays where it is.")
                    .arg(copy),
                {}};
    RecordMerge merged = merge_records(common_base(ws, copy, legacy), ws.current_db(),
                                       theirs.loaded.lines, mode == 1, legacy);
    ws.current_db() = std::move(merged.lines);
    DiskChangeResult result{DiskChange::Merged, {}, write_current_db(ws)};
    if (result.written.status == WriteStatus::ChangedOnDisk) {
        const DiskChangeResult again = merge_with_disk(ws, mode);
        if (again.what == DiskChange::CannotMerge)
            return again;
        result.written = again.written;
    }
    result.message =
        QCoreApplication::translate("DiskChanges", "The copy \"%1\" was merged into \"%2\": %3.")
            .arg(copy, ws.current_path(), merge_summary(merged));
    if (result.written.ok())
        result.message += moved_away(ws, copy);
    return result;
}
