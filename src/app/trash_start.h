#pragma once

#include "app/settings_file.h"
#include "store/session.h"
#include "store/trash.h"

#include <QDate>
#include <QStringList>

// The trash limits the settings file gives (negative values count as 0).
TrashLimits read_trash_limits(const SettingsFile& settings);

// The code page of files that are not UTF-8, as the settings file names it.
QByteArray legacy_codec(const SettingsFile& settings);

// Drops from the trash of both databases what the limits no longer keep.
// Returns what could not be done; a trash that cannot be read or written is
// left as it is.
QStringList prune_trashes(const Session& session, const SettingsFile& settings, QDate today);
