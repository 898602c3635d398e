#pragma once

#include <QString>

// The folder of settings, default databases and backups, with a trailing '/':
// `data_dir_option` when given (created if missing); else `program_dir` when
// it is a writable folder that holds hvd.ini and is not the bin folder of an
// installed prefix; else the per-user data folder (~/.local/share/halvedon/),
// created.
QString resolve_app_dir(const QString& program_dir, const QString& data_dir_option);

struct DataPaths {
    QString app_dir;  // as resolve_app_dir
    QString ini_path; // the settings file
};

// The data folder and the settings file. A program kept in one folder (its
// own, or the --data-dir one) keeps hvd.ini there too. An installed program
// keeps it in $XDG_CONFIG_HOME/halvedon/ (~/.config/halvedon/), and an
// hvd.ini left in the per-user data folder by an earlier version is moved
// there once; one that cannot be moved is used where it is.
DataPaths resolve_data_paths(const QString& program_dir, const QString& data_dir_option);
