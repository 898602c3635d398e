#include "ui/readable_colour.h"

#include <QtMath>

namespace {

// Readable for ordinary text; below it light grey on white or black on a
// dark theme's window colour fades away.
constexpr double least_contrast = 3.0;

double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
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
