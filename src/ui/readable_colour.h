#pragma once

#include <QColor>
#include <QPalette>

// Contrast ratio of two colours by their relative luminance, from 1 (same)
// to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);

// Text colour for a fixed background: `wanted` while it stays readable on
// `background`, else `fallback` (the theme's own text colour) when that is
// readable, else black or white, whichever stands out more.
QColor readable_text_colour(const QColor& wanted, const QColor& background, const QColor& fallback);

// The colour for links on `background`: the theme's link colour, made lighter
// or darker in its own hue until it stands out as text must (4.5:1). A theme's
// default blue is barely readable on a dark window.
QColor readable_link_colour(const QPalette& theme, const QColor& background);

// Text colour for the fixed pale status and highlight backgrounds.
inline QColor text_on_pale() {
    return QColor(Qt::black);
}
