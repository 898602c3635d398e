#pragma once

#include <QString>

// File name of the HTML help page the project ships.
inline constexpr char help_page_name[] = "halvedon_help.html";

// The help page to open: the first that exists of `app_dir` (the data folder),
// `program_dir` (the folder of the program file) and `program_dir`/../share/halvedon
// (an installed prefix). Empty when there is none.
QString help_page_path(const QString& app_dir, const QString& program_dir);

// The same with the folder of the running program.
QString help_page_path(const QString& app_dir);
