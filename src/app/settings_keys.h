#pragma once

#include "app/settings_file.h"

#include <QString>
#include <QStringView>

// Every section and key of the settings file, with its default, in one place.
// Window code reads and writes through these constants only.

struct IntKey {
    QStringView section;
    QStringView key;
    int fallback;
};

struct TextKey {
    QStringView section;
    QStringView key;
    QStringView fallback;
};

// Keys whose default depends on the screen or the data folder.
struct ScreenKey {
    QStringView section;
    QStringView key;
};

namespace settings_keys {

inline constexpr QStringView section_path = u"Path";
inline constexpr QStringView section_position = u"Position";
inline constexpr QStringView section_misc = u"Misc";
inline constexpr QStringView section_search = u"Search";
inline constexpr QStringView section_editor = u"Editor";

// Default: app_dir + "notes.hvdn" / "tasks.hvdt" (see default_notes_path).
inline constexpr ScreenKey hvdn_path{section_path, u"hvdn_path"};
inline constexpr ScreenKey hvdt_path{section_path, u"hvdt_path"};

inline constexpr IntKey left{section_position, u"left", 10};
inline constexpr IntKey top{section_position, u"top", 10};
// Defaults from geometry_defaults().
inline constexpr ScreenKey widtht{section_position, u"widtht"};
inline constexpr ScreenKey height{section_position, u"height"};
inline constexpr ScreenKey HLinesW{section_position, u"HLinesW"};
inline constexpr ScreenKey KeysW{section_position, u"KeysW"};
inline constexpr IntKey Col2W{section_position, u"Col2W", 50};

inline constexpr IntKey task_mode{section_misc, u"task_mode", 0};
inline constexpr IntKey autosave{section_misc, u"autosave", 0};
inline constexpr TextKey filtern{section_misc, u"filtern", u""};
inline constexpr TextKey filtert{section_misc, u"filtert", u""};
inline constexpr TextKey daybak{section_misc, u"daybak", u"01"};
inline constexpr TextKey decbak{section_misc, u"decbak", u"00"};
// Code page of database and settings files that are not valid UTF-8.
inline constexpr TextKey codepage{section_misc, u"codepage", u"windows-1251"};
// How much each database's trash keeps: the newest entries and every entry
// of the last days, whichever keeps more.
inline constexpr IntKey trash_entries{section_misc, u"trash_entries", 1000};
inline constexpr IntKey trash_days{section_misc, u"trash_days", 30};
// Closing the window only hides it while a tray icon shows.
inline constexpr IntKey close_to_tray{section_misc, u"close_to_tray", 0};
// Desktop notifications when a task turns yellow or red.
inline constexpr IntKey reminders{section_misc, u"reminders", 1};
// An XDG autostart entry starts the program at login.
inline constexpr IntKey autostart{section_misc, u"autostart", 0};
// Search ignores accents and letter variants. On for a new settings file
// (see read_session_settings), off for one written before the option existed.
inline constexpr IntKey ignore_accents{section_misc, u"ignore_accents", 0};
// The spelling dictionaries in use, by code ("en_US,de_DE"), or "off";
// empty: the one that fits the locale.
inline constexpr TextKey spelling{section_misc, u"spelling", u""};
// The colour each yellow or red task was last reminded in (app/reminders.h).
inline constexpr TextKey reminded{u"Reminders", u"reminded", u""};

inline constexpr TextKey search_font_name{section_search, u"FontName", u"Ariel"};
inline constexpr IntKey search_color{section_search, u"Color", 0};
inline constexpr IntKey search_charset{section_search, u"CharSet", 204};
inline constexpr IntKey search_size{section_search, u"Size", 9};
inline constexpr IntKey search_style{section_search, u"Style", 0};

inline constexpr TextKey editor_font_name{section_editor, u"FontName", u"Ariel"};
inline constexpr IntKey editor_color{section_editor, u"Color", 0};
inline constexpr IntKey editor_charset{section_editor, u"CharSet", 204};
inline constexpr IntKey editor_size{section_editor, u"Size", 9};
inline constexpr IntKey editor_style{section_editor, u"Style", 0};
inline constexpr IntKey editor_bg_color{section_editor, u"BGColor", 0xFFFFFF};

} // namespace settings_keys

// Defaults of the geometry keys for a primary screen of W x H pixels.
struct GeometryDefaults {
    int widtht;
    int height;
    int HLinesW;
    int KeysW;
    int Col2W;
};
GeometryDefaults geometry_defaults(int W, int H);

QString default_notes_path(const QString& app_dir);
QString default_tasks_path(const QString& app_dir);

// Typed access through the table above.
int read_setting(const SettingsFile& settings, const IntKey& key);
QString read_setting(const SettingsFile& settings, const TextKey& key);
int read_setting(const SettingsFile& settings, const ScreenKey& key, int fallback);
QString read_setting(const SettingsFile& settings, const ScreenKey& key, const QString& fallback);
bool write_setting(SettingsFile& settings, const IntKey& key, int value);
bool write_setting(SettingsFile& settings, const TextKey& key, const QString& value);
bool write_setting(SettingsFile& settings, const ScreenKey& key, int value);
bool write_setting(SettingsFile& settings, const ScreenKey& key, const QString& value);
