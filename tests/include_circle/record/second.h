/*
 * Declares second(), which reaches includers of first.h through its include.
 */
#pragma once

int second();
