/*
 * Picks colours that stand out from a given background, measured by the ratio of their luminances.
 * Text colours are chosen from a short list of candidates, while a link colour is shifted in
 * lightness until it passes.
 */
#include "ui/readable_colour.h"

#include <QtMath>

namespace {

// Readable for ordinary text; below it light grey on white or black on a
// dark theme's window colour fades away.
constexpr double least_contrast = 3.0;

// Undoes the sRGB gamma of one channel in the range 0 to 1; very dark values follow a straight
// line instead of the power curve.
double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    // The colour may come in as HSL, as it does from readable_link_colour, so it is converted
    // before its channels are read.
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The 0.05 keeps
    // black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor readable_text_colour(const QColor& wanted, const QColor& background,
                            const QColor& fallback) {
    if (contrast_ratio(wanted, background) >= least_contrast)
        return wanted;
    if (contrast_ratio(fallback, background) >= least_contrast)
        return fallback;
    const QColor black(Qt::black), white(Qt::white);
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

QColor readable_link_colour(const QPalette& theme, const QColor& background) {
    constexpr double link_contrast = 4.5;
    QColor link = theme.color(QPalette::Link).toHsl();
    const bool dark_background =
        contrast_ratio(Qt::white, background) > contrast_ratio(Qt::black, background);
    const int step = dark_background ? 8 : -8;
    while (contrast_ratio(link, background) < link_contrast) {
        // Each round moves the lightness by 8, so the loop must end: from 250 on a dark background
        // the next value would be 258, out of range, and white is returned.
        const int lightness = link.lightness() + step;
        if (lightness < 0 || lightness > 255)
            return dark_background ? QColor(Qt::white) : QColor(Qt::black);
        link.setHsl(link.hslHue(), link.hslSaturation(), lightness);
    }
    return link.toRgb();
}
