#include "ui/tool_row.h"

#include <QEvent>

#include <algorithm>

ToolRow::ToolRow(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ToolRow::add(QWidget* control, int full_width, bool may_shrink) {
    control->setParent(this);
    items_.push_back({control, full_width, may_shrink});
    control->installEventFilter(this);
    updateGeometry();
    place();
}

int ToolRow::least_width(const Item& item) const {
    if (!item.may_shrink)
        return item.full_width;
    return std::min(item.full_width, item.control->sizeHint().width());
}

int ToolRow::total_width(bool least) const {
    int total = 0;
    int shown = 0;
    for (const Item& item : items_) {
        if (item.control->isHidden())
            continue;
        total += least ? least_width(item) : item.full_width;
        ++shown;
    }
    return total + std::max(0, shown - 1) * spacing;
}

// The tool bar hides what does not fit by the size hint, so the hint is the
// least the row can live with; the row takes the whole bar and uses the room.
// Its height is the controls' usual one; the bar may give a little less.
QSize ToolRow::sizeHint() const {
    return {total_width(true), 35};
}

QSize ToolRow::minimumSizeHint() const {
    return sizeHint();
}

void ToolRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// A caption changed or a control was shown or hidden: the widths follow.
bool ToolRow::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

bool ToolRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ToolRow::place() {
    const int full = total_width(false);
    const int least = total_width(true);
    // The shrinkable controls give up width in proportion to what they can spare.
    const int missing = std::max(0, full - std::max(width(), least));
    const int spare = full - least;
    int x = 0;
    for (const Item& item : items_) {
        if (item.control->isHidden())
            continue;
        int w = item.full_width;
        if (missing > 0 && spare > 0)
            w -= (item.full_width - least_width(item)) * missing / spare + 1;
        w = std::max(w, least_width(item));
        // The controls fill the row's height, which is the tool bar's less its frame.
        item.control->setGeometry(x, 0, w, height());
        x += w + spacing;
    }
}
