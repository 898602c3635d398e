#pragma once

#include "app/startup.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// Colour words 0x00BBGGRR as the settings file and the status rule give them.
// A word with the high bit set names a system colour, taken from `palette`.
QColor qcolor_from_bgr(quint32 word, const QPalette& palette);
quint32 bgr_from_qcolor(const QColor& colour);

// The body editor's palette for the settings' text and background words. A
// colour still at its default is left to the theme (and follows it when it
// changes); a colour the user chose is kept. Default text on a chosen
// background takes the theme's text colour when that is readable there.
QPalette editor_palette(int text_bgr, int background_bgr, const QPalette& theme);
// The result list's text colour for the settings' word: the default black
// would vanish on a dark theme's background.
QColor search_text_colour(int text_bgr, const QPalette& theme);

// The layout's fonts are given in pixels, not points.
QFont font_px(const QString& family, int pixels);
inline QFont arial_px(int pixels) {
    return font_px(QStringLiteral("Arial"), pixels);
}

// A font as the settings describe it. The character set has no Qt meaning and
// stays in the setting; an unknown face name is left to Qt's font matching.
QFont qfont_from_setting(const FontSetting& setting);
// The setting for a font chosen by the user, keeping colour and character set.
FontSetting setting_from_qfont(const QFont& font, const FontSetting& previous);
