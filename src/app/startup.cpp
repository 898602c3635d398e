/*
 * Builds a session from the settings file and the two databases at start, and puts session and
 * window values back into the settings at close. start_session runs steps that lean on one
 * another: the paths locate the settings, the settings locate the databases, and the loaded lists
 * are then shifted, seeded and followed by the trash. A failed step does not stop the start; its
 * text joins a list of problems, and a database that was not loaded leaves its path in the
 * session. Geometry and fonts are read by separate functions that need no session, and the close
 * writes them under the same keys.
 */
#include "app/startup.h"

#include "app/settings_keys.h"
#include "app/trash_start.h"
#include "store/db_file.h"
#include "store/db_format.h"
#include "store/db_lock.h"
#include "store/repeating_tasks.h"
#include "store/safe_write.h"
#include "store/session.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>

namespace keys = settings_keys;

void init_session_paths(Session& session, const QString& app_dir, const QString& ini_path) {
    session.app_dir = app_dir;
    // Nothing is put between the two parts, so app_dir must end in a separator: "/data/" gives
    // "/data/Backup/", while "/data" would give "/dataBackup/".
    session.backup_dir = app_dir + QStringLiteral("Backup/");
    session.ini_path = ini_path.isEmpty() ? app_dir + QStringLiteral("hvd.ini") : ini_path;
}

void read_session_settings(Session& session, const SettingsFile& settings) {
    session.mode = mode_from_stored(read_setting(settings, keys::task_mode));
    // Only a stored 1 means on; any other number counts as off.
    session.autosave = read_setting(settings, keys::autosave) == 1;
    // An existing user's list must not change under them; a new user gets the
    // forgiving search.
    session.ignore_accents =
        settings.read_int(keys::ignore_accents.section, keys::ignore_accents.key,
                          settings.is_new() ? 1 : 0) == 1;
    session.color_filter = ColourFilter::All;
    // The default path is built from session.app_dir, so init_session_paths must have run before
    // this.
    session.notes.path =
        read_setting(settings, keys::hvdn_path, default_notes_path(session.app_dir));
    session.tasks.path =
        read_setting(settings, keys::hvdt_path, default_tasks_path(session.app_dir));
}

namespace {

// Empty when the file was loaded or is missing; else why it was not loaded.
QString load_one(const QString& path, const QByteArray& legacy, LineStore& lines, DbStamp& stamp) {
    LoadResult loaded = load_db_file(path, legacy);
    // The stamp of the bytes loaded; a file that was not loaded is stamped as
    // it is, so that it is never written over unnoticed.
    stamp = loaded.status == LoadStatus::Ok ? loaded.stamp : take_db_stamp(path);
    stamp.at_start = true;
    const QString untouched = QCoreApplication::translate(
        "Startup", "It is left untouched until another file is opened or created.");
    switch (loaded.status) {
    // A missing file is no problem to report: the empty reason keeps it out of the unloaded list,
    // and prepare_databases seeds the empty list.
    case LoadStatus::Missing:
        return {};
    case LoadStatus::Unreadable:
        // One arg call fills all three places in a single pass, so a path that itself contains
        // "%2" is not filled in again.
        return QCoreApplication::translate("Startup", "The file \"%1\" cannot be read. %2\n%3")
            .arg(path, untouched, loaded.error);
    case LoadStatus::Refused:
        return loaded.error + u' ' + untouched;
    case LoadStatus::Ok:
        break;
    }
    // The bytes were read, so `stamp` is already theirs, but `lines` is left alone and the session
    // gets an empty list.
    if (loaded.no_header)
        return QCoreApplication::translate(
                   "Startup", "\"%1\" does not look like a Halvedon database, so it was not "
                              "loaded. %2 To use it anyway, open it with File > Open.")
            .arg(path, untouched);
    lines = std::move(loaded.lines);
    return {};
}

} // namespace

QList<UnloadedDb> load_databases(Session& session, const SettingsFile& settings) {
    // A free lock proves no writer is at work: what killed writers left
    // beside the files goes now (DbLock). A busy one is left to its holder.
    for (const QString& path : {session.notes.path, session.tasks.path})
        (void)DbLock(path, 0);
    const QByteArray legacy = read_setting(settings, keys::codepage).toLatin1();
    QList<UnloadedDb> unloaded;
    for (Database* db : {&session.notes, &session.tasks}) {
        // A new store for each database: load_one fills it only on success, so a failed tasks file
        // cannot end up with the lines of the notes.
        LineStore lines;
        const QString why = load_one(db->path, legacy, lines, db->stamp);
        if (!why.isEmpty())
            unloaded.append({db->path, why});
        // Done after a failure too, so the list is then empty and not what the session held
        // before.
        db->replace_lines(std::move(lines));
        // Set from the lines as loaded, before prepare_databases shifts repeating tasks or adds
        // seeds.
        db->base = db->lines();
    }
    return unloaded;
}

void prepare_databases(Session& session, QDate today) {
    // Runs before the seeds are added, so it sees only tasks that came from the file.
    shift_repeating_tasks(session, today);
    // The test is emptiness, not the load result, so a missing, an empty and a refused file all
    // get a seed.
    if (session.notes.lines().isEmpty())
        session.notes.append({seed_note_header()});
    // The list is never left without a line. A start on 1 March dates this header 8 March.
    if (session.tasks.lines().isEmpty())
        session.tasks.append({seed_task_header(today.addDays(7), 7)});
    session.filtern.clear();
    session.filtert.clear();
}

SessionStart start_session(Session& session, const QString& app_dir, const QString& ini_path) {
    SessionStart start;
    init_session_paths(session, app_dir, ini_path);
    // session.ini_path is set by the step before. The object is held by pointer so that it passes
    // to the caller inside `start`.
    start.settings = std::make_unique<SettingsFile>(session.ini_path);
    const SettingsFile& settings = *start.settings;
    read_session_settings(session, settings);
    if (!settings.problem().isEmpty())
        start.problems << settings.problem();
    // Must come before the backup folder is considered, since that step asks whether
    // unreadable_paths is empty.
    for (const UnloadedDb& unloaded : load_databases(session, settings)) {
        session.unreadable_paths << unloaded.path;
        start.problems << unloaded.message;
    }
    // The clock is read once, so the shift, the seed and the trash all use the same day even when
    // midnight passes meanwhile.
    const QDate today = session.clock();
    prepare_databases(session, today);
    // The folder is there from the start, as the trash and the user expect;
    // the backups that fill it are the window's, and a folder that cannot be
    // made is reported by them.
    if (session.unreadable_paths.isEmpty())
        make_private_dir(session.backup_dir);
    start.problems << prune_trashes(session, settings, today);
    return start;
}

StartGeometry read_start_geometry(const SettingsFile& settings, Mode mode, QSize screen) {
    // The screen only supplies defaults for values that are not stored. Nothing is limited to it
    // here; fit_start_geometry does that.
    const GeometryDefaults d = geometry_defaults(screen.width(), screen.height());
    StartGeometry g;
    g.left = read_setting(settings, keys::left);
    g.top = read_setting(settings, keys::top);
    // The stored width is that of tasks mode, whichever mode was in use at close.
    const int widtht = read_setting(settings, keys::widtht, d.widtht);
    // Widened before subtracting: a stored INT_MIN must not wrap round.
    const qint64 notes_width = qint64(widtht) - Session::task_panel_width;
    // A stored 900 opens 900 wide in tasks mode and 900 less task_panel_width otherwise. The lower
    // bound keeps the 64-bit result within int before the cast.
    g.width = mode == Mode::Tasks ? widtht : int(std::max<qint64>(notes_width, INT_MIN));
    g.height = read_setting(settings, keys::height, d.height);
    g.HLinesW = read_setting(settings, keys::HLinesW, d.HLinesW);
    g.KeysW = read_setting(settings, keys::KeysW, d.KeysW);
    g.Col2W = read_setting(settings, keys::Col2W);
    return g;
}

// The values fill FontSetting by position: name, color, charset, size, style. Four of them are
// int, so a swapped pair would still compile.
FontSetting read_search_font(const SettingsFile& s) {
    return {read_setting(s, keys::search_font_name), read_setting(s, keys::search_color),
            read_setting(s, keys::search_charset), read_setting(s, keys::search_size),
            read_setting(s, keys::search_style)};
}

FontSetting read_editor_font(const SettingsFile& s) {
    return {read_setting(s, keys::editor_font_name), read_setting(s, keys::editor_color),
            read_setting(s, keys::editor_charset), read_setting(s, keys::editor_size),
            read_setting(s, keys::editor_style)};
}

int read_editor_background(const SettingsFile& settings) {
    return read_setting(settings, keys::editor_bg_color);
}

namespace {

// Uses the keys that read_search_font reads; a key changed in one must be changed in the other.
void write_search_font(SettingsFile& s, const FontSetting& f) {
    write_setting(s, keys::search_font_name, f.name);
    write_setting(s, keys::search_color, f.color);
    write_setting(s, keys::search_charset, f.charset);
    write_setting(s, keys::search_size, f.size);
    write_setting(s, keys::search_style, f.style);
}

// The background is passed separately because FontSetting has no field for it.
void write_editor_font(SettingsFile& s, const FontSetting& f, int background) {
    write_setting(s, keys::editor_font_name, f.name);
    write_setting(s, keys::editor_color, f.color);
    write_setting(s, keys::editor_charset, f.charset);
    write_setting(s, keys::editor_size, f.size);
    write_setting(s, keys::editor_style, f.style);
    write_setting(s, keys::editor_bg_color, background);
}

} // namespace

void write_settings_at_close(const Session& session, SettingsFile& s, const CloseValues& v) {
    // Named so that it lasts until the function returns and spans every write below; an unnamed
    // temporary would end on this line.
    const SettingsFile::Batch one_write(s);
    write_setting(s, keys::hvdn_path, session.notes.path);
    write_setting(s, keys::hvdt_path, session.tasks.path);
    write_setting(s, keys::left, v.left);
    write_setting(s, keys::top, v.top);
    write_setting(s, keys::height, v.height);
    // The reverse of read_start_geometry: outside tasks mode the panel width is added back, so
    // closing in one mode and starting in the other keeps the width consistent.
    const int widtht = session.mode == Mode::Tasks ? v.width : v.width + Session::task_panel_width;
    write_setting(s, keys::widtht, widtht);
    write_setting(s, keys::HLinesW, v.HLinesW);
    write_setting(s, keys::KeysW, v.KeysW);
    write_setting(s, keys::Col2W, v.Col2W);
    write_setting(s, keys::filtern, session.filtern);
    write_setting(s, keys::filtert, session.filtert);
    write_setting(s, keys::task_mode, stored_mode(session.mode));
    // Written as 1 or 0 because read_session_settings compares with 1.
    write_setting(s, keys::autosave, session.autosave ? 1 : 0);
    write_setting(s, keys::ignore_accents, session.ignore_accents ? 1 : 0);
    write_search_font(s, v.search_font);
    write_editor_font(s, v.editor_font, v.editor_background);
}
