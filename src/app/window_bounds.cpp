#include "app/window_bounds.h"

#include <algorithm>

namespace {

// Below this a window is not usable; a smaller screen gets its whole area.
constexpr int min_width = 200;
constexpr int min_height = 150;

// `value` within [low, high]; `low` wins when the range is empty.
int fit(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

StartGeometry fit_start_geometry(StartGeometry g, QRect screen) {
    g.width = fit(g.width, std::min(min_width, screen.width()), screen.width());
    g.height = fit(g.height, std::min(min_height, screen.height()), screen.height());
    g.left = fit(g.left, screen.left(), screen.left() + screen.width() - g.width);
    g.top = fit(g.top, screen.top(), screen.top() + screen.height() - g.height);
    // The editor beside the list panel keeps at least a pixel; the splitter
    // widens it further to what its controls need.
    g.HLinesW = fit(g.HLinesW, 1, g.width - 1);
    g.KeysW = fit(g.KeysW, 1, g.width);
    g.Col2W = fit(g.Col2W, 1, g.width);
    return g;
}

int fit_font_size(int size) {
    return size >= 1 && size <= max_font_size ? size : default_font_size;
}
