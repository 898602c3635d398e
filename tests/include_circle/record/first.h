#pragma once

#include "record/second.h"
