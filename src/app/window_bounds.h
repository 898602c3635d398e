#pragma once

#include "app/startup.h"

#include <QRect>

// The start geometry read from the settings file, brought onto `screen` (the
// available area of the primary screen): the window fits on it and is wholly
// on it, and the panel and column widths stay within the window. Values that
// already fit are kept exactly; absurd values in a hand-edited or damaged file
// never put the window out of reach.
StartGeometry fit_start_geometry(StartGeometry g, QRect screen);

// A font size from the settings file: kept when it is 1..max_font_size points,
// otherwise the default size, so that neither an empty nor a giant font can
// make the window unusable.
inline constexpr int default_font_size = 9;
inline constexpr int max_font_size = 200;
int fit_font_size(int size);
