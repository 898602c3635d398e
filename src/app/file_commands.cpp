#include "app/file_commands.h"

#include "app/settings_keys.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "tasks/recurring.h"

#include <QFileInfo>

namespace {

void store_mode_path(Workspace& ws, SettingsFile& settings, const QString& path) {
    if (ws.task_mode == 1) {
        ws.tasks_path = path;
        write_setting(settings, settings_keys::hvdt_path, path);
    } else {
        ws.notes_path = path;
        write_setting(settings, settings_keys::hvdn_path, path);
    }
}

void seed_current(Workspace& ws, QDate today) {
    ws.current_db().append(ws.task_mode == 1 ? seed_task_header(today, 0) : seed_note_header());
}

} // namespace

QString caption_for_path(const QString& path) {
    return caption_prefix.toString() + path;
}

QString db_file_filter(int task_mode) {
    return task_mode == 1 ? QStringLiteral("(*.hvdt)") : QStringLiteral("(*.hvdn)");
}

QString db_extension(int task_mode) {
    return task_mode == 1 ? QStringLiteral("hvdt") : QStringLiteral("hvdn");
}

QString with_default_extension(const QString& path, QStringView extension) {
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension.toString();
}

QString accept_save_path(Workspace& ws, SettingsFile& settings, const QString& chosen) {
    const QString path = with_default_extension(chosen, db_extension(ws.task_mode));
    store_mode_path(ws, settings, path);
    ws.current_stamp() = chosen_db_stamp(path);
    return path;
}

DbWriteResult new_database(Workspace& ws, QDate today) {
    ws.current_db().clear();
    ws.current_codec().clear(); // a new file is written as UTF-8
    seed_current(ws, today);
    return write_current_db(ws);
}

OpenResult open_database(Workspace& ws, SettingsFile& settings, const QString& path, QDate today,
                         ForeignFile foreign) {
    const QByteArray legacy = read_setting(settings, settings_keys::codepage).toLatin1();
    // Stamped before reading: a change made while the file is read shows
    // up as a change at the next write instead of being written over.
    const DbStamp stamp = take_db_stamp(path);
    LoadResult loaded = load_db_file(path, legacy);
    if (loaded.status == LoadStatus::Missing)
        return {false, QStringLiteral("The file \"%1\" does not exist.").arg(path)};
    if (loaded.status == LoadStatus::Unreadable)
        return {false,
                QStringLiteral("The file \"%1\" cannot be read.\n%2").arg(path, loaded.error)};
    if (loaded.status == LoadStatus::Refused)
        return {false, loaded.error + QStringLiteral(" It was not opened; nothing was changed.")};
    if (loaded.looks_foreign && foreign == ForeignFile::Ask)
        return {false, foreign_file_question(path), true};
    store_mode_path(ws, settings, path);
    ws.current_stamp() = stamp;
    ws.current_db() = std::move(loaded.lines);
    ws.current_codec() = loaded.codec;
    if (ws.current_db().isEmpty())
        seed_current(ws, today);
    if (ws.task_mode == 1) {
        ws.filtert.clear();
        weekly_monthly_shift_SFdb_tasks(ws, today);
    } else {
        ws.filtern.clear();
    }
    return {true, {}};
}
