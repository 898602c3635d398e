#pragma once

#include <QString>

// The folder of settings, default databases and backups, with a trailing '/':
// `data_dir_option` when given (created if missing); else `program_dir` when
// it is a writable folder and not the bin folder of an installed prefix;
// else the per-user data folder
// (~/.local/share/halvedon/), created.
QString resolve_app_dir(const QString& program_dir, const QString& data_dir_option);
