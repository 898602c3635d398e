#pragma once

// A store header that reaches up into search/: the layering check must name it.
#include "search/rating.h"
#include "store/line_store.h"
