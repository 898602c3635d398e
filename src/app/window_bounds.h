#pragma once

#include "app/startup.h"

#include <QRect>

// The start geometry read from the settings file, brought onto `screen` (the
// available area of the primary screen): the window fits on it and is wholly
// on it, and the panel and column widths stay within the window. Absurd values
// in a hand-edited or damaged file never put the window out of reach.
StartGeometry fit_start_geometry(StartGeometry g, QRect screen);

// A font size from the settings file: 0 (keep the default) when not positive,
// at most max_font_size points.
inline constexpr int max_font_size = 200;
int fit_font_size(int size);
