#pragma once

// A record header that reaches up into store/ for a type that lives there: no
// store header counts as the bottom room, so the layering check must name it.
#include "record/mode.h"
#include "store/session.h"
