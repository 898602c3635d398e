/*
 * Draws the filter buttons' pictures in code rather than loading images. filter_icon has picture
 * make two pixmaps, plain and marked; picture leaves the square to paint_square, which gets its
 * fills from filter_colour, and nothing is kept between calls.
 */
#include "ui/filter_icons.h"

#include "record/status.h"
#include "ui/colours.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int side = 22;

QColor filter_colour(ColourFilter filter) {
    switch (filter) {
    case ColourFilter::Yellow:
        return qcolor_from_bgr(status_colour_yellow, {});
    case ColourFilter::Red:
        return qcolor_from_bgr(status_colour_red, {});
    case ColourFilter::Green:
        return qcolor_from_bgr(status_colour_green, {});
    case ColourFilter::White:
    case ColourFilter::All:
        break;
    }
    return Qt::white;
}

void paint_square(QPainter& p, ColourFilter filter) {
    const QRect box(2, 2, side - 5, side - 5);
    if (filter == ColourFilter::All) {
        // The box is 22 - 5 = 17 pixels wide, so h is 17 / 2 = 8. The right and lower quarters
        // take the remaining 9, which leaves no unpainted strip at the edge.
        const int h = box.width() / 2;
        p.fillRect(box.x(), box.y(), h, h, filter_colour(ColourFilter::White));
        p.fillRect(box.x() + h, box.y(), box.width() - h, h, filter_colour(ColourFilter::Yellow));
        p.fillRect(box.x(), box.y() + h, h, box.height() - h, filter_colour(ColourFilter::Red));
        p.fillRect(box.x() + h, box.y() + h, box.width() - h, box.height() - h,
                   filter_colour(ColourFilter::Green));
    } else {
        p.fillRect(box, filter_colour(filter));
    }
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(box);
}

QPixmap picture(ColourFilter filter, bool active) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint_square(p, filter);
    if (active) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.5));
        p.drawRect(QRectF(1.5, 1.5, side - 4, side - 4));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(9.5, 15), QPointF(16, 6)}));
    }
    return pixmap;
}

} // namespace

QIcon filter_icon(ColourFilter filter) {
    QIcon icon;
    icon.addPixmap(picture(filter, false), QIcon::Normal);
    // With a Disabled pixmap of its own, the icon shows this one as drawn; otherwise Qt would
    // derive a greyed copy of the normal picture.
    icon.addPixmap(picture(filter, true), QIcon::Disabled);
    return icon;
}
