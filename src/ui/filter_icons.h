#pragma once

#include "record/status.h"

#include <QIcon>

// The picture of a colour-filter button: a square in the status colour, four
// quarters for all. Its disabled look, which marks the
// active filter, is the same square framed and ticked.
QIcon filter_icon(ColourFilter filter);
