#include "app/window_bounds.h"

#include <algorithm>

namespace {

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
    g.HLinesW = fit(g.HLinesW, 1, g.width - 1);
    g.KeysW = fit(g.KeysW, 1, screen.width());
    g.Col2W = fit(g.Col2W, 1, screen.width());
    return g;
}

int fit_font_size(int size) {
    return size <= 0 ? 0 : std::min(size, max_font_size);
}
