#pragma once

#include <QIcon>

// The picture of a colour-filter button (0 white, 1 yellow, 2 red, 3 green,
// 4 all): a square in the status colour. Its disabled look, which marks the
// active filter, is the same square framed and ticked.
QIcon filter_icon(int filter);
