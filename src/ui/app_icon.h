#pragma once

#include <QIcon>

// The program's own icon at every size it ships in, compiled into the binary,
// so the window has it whether or not the icon theme is installed.
QIcon halvedon_icon();
