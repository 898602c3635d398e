/*
 * Defines second() as the constant 2, with first.h included as well.
 */
#include "record/second.h"

#include "record/first.h"

int second() {
    return 2;
}
