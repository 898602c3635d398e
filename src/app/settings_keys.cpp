/*
 * Connects the key constants with the SettingsFile calls that fit their type, and works out the
 * defaults that depend on the screen or the data folder. The key's type picks the overload: IntKey
 * and TextKey bring their fallback along, while a ScreenKey needs one from the caller.
 */
#include "app/settings_keys.h"

#include <algorithm>

GeometryDefaults geometry_defaults(int W, int H) {
    // A 1920 x 1080 screen gives a width of 1100 and a height of 771; at a height of 1000 it is
    // 857. The multiplication comes first because 5 / 7 in integers is 0.
    const bool small = W <= 1100;
    GeometryDefaults d{};
    d.widtht = std::min(W, 1100);
    // A screen exactly 1000 high takes the smaller-screen ratio.
    d.height = H > 1000 ? H * 5 / 7 : H * 6 / 7;
    d.HLinesW = small ? 360 : 440;
    d.KeysW = small ? 200 : 280;
    d.Col2W = settings_keys::Col2W.fallback;
    return d;
}

// No separator is put in between, so `app_dir` has to end with one.
QString default_notes_path(const QString& app_dir) {
    return app_dir + QStringLiteral("notes.hvdn");
}

QString default_tasks_path(const QString& app_dir) {
    return app_dir + QStringLiteral("tasks.hvdt");
}

int read_setting(const SettingsFile& settings, const IntKey& key) {
    return settings.read_int(key.section, key.key, key.fallback);
}

QString read_setting(const SettingsFile& settings, const TextKey& key) {
    return settings.read_text(key.section, key.key, key.fallback.toString());
}

int read_setting(const SettingsFile& settings, const ScreenKey& key, int fallback) {
    return settings.read_int(key.section, key.key, fallback);
}

QString read_setting(const SettingsFile& settings, const ScreenKey& key, const QString& fallback) {
    return settings.read_text(key.section, key.key, fallback);
}

bool write_setting(SettingsFile& settings, const IntKey& key, int value) {
    return settings.write_int(key.section, key.key, value);
}

bool write_setting(SettingsFile& settings, const TextKey& key, const QString& value) {
    return settings.write_text(key.section, key.key, value);
}

bool write_setting(SettingsFile& settings, const ScreenKey& key, int value) {
    return settings.write_int(key.section, key.key, value);
}

bool write_setting(SettingsFile& settings, const ScreenKey& key, const QString& value) {
    return settings.write_text(key.section, key.key, value);
}
