#pragma once

#include "app/settings_file.h"
#include "store/session.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// The start-up and shutdown steps that touch only the session and the
// settings file; the window applies and supplies the rest.

// backup_dir and ini_path from the data folder (with its separator);
// `ini_path` when given is the settings file, else hvd.ini in the data folder.
void init_session_paths(Session& session, const QString& app_dir, const QString& ini_path = {});

// task_mode, autosave, ignore_accents (on by default only for a new settings
// file), color_filter (always all at start) and the two paths.
void read_session_settings(Session& session, const SettingsFile& settings);

// A database file that is there but was not loaded, and what to tell the user.
struct UnloadedDb {
    QString path;
    QString message;
};

// Loads both databases that exist. Returns the existing files that were not
// loaded: unreadable, no ordinary file, too large, or not looking like a
// database at all. Their lists stay empty (and are seeded), and they must not
// be written over (their paths go to session.unreadable_paths).
QList<UnloadedDb> load_databases(Session& session, const SettingsFile& settings);

// The recurring pass (which sets today_yyyymmdd), the seeds of empty
// databases (the task seed dated a week after `today`; nothing is written)
// and both remembered search texts emptied.
void prepare_databases(Session& session, QDate today);

// The settings file a start read the session from, and what the start could
// not read or write (settings, databases, trash), to be told once a window is up.
struct SessionStart {
    std::unique_ptr<SettingsFile> settings;
    QStringList problems;
};

// Builds `session` as a start does, over the data folder `app_dir` (with its
// separator) and the settings file `ini_path` (empty: hvd.ini there): paths and
// settings read, both databases loaded and prepared for session.clock()'s day,
// the backup folder made, old trash dropped. A database that could not be
// read holds only its seed and stays in session.unreadable_paths.
SessionStart start_session(Session& session, const QString& app_dir, const QString& ini_path = {});

// Window geometry of a start: the outer width is that of the start mode.
struct StartGeometry {
    int left = 0, top = 0, width = 0, height = 0;
    int HLinesW = 0, KeysW = 0, Col2W = 0;
};
StartGeometry read_start_geometry(const SettingsFile& settings, Mode mode, QSize screen);

// A font as the settings file holds it; colours are 0x00BBGGRR words.
struct FontSetting {
    QString name;
    int color = 0;
    int charset = 0;
    int size = 0;
    int style = 0; // bold 1, italic 2, underline 4, strike-out 8
};
FontSetting read_search_font(const SettingsFile& settings);
FontSetting read_editor_font(const SettingsFile& settings);
int read_editor_background(const SettingsFile& settings);

// What the window reports at close.
struct CloseValues {
    int left = 0, top = 0, width = 0, height = 0;
    int HLinesW = 0, KeysW = 0, Col2W = 0;
    FontSetting search_font, editor_font;
    int editor_background = 0;
};
// Writes the settings of a close, section by section, each key at once.
void write_settings_at_close(const Session& session, SettingsFile& settings, const CloseValues& v);
