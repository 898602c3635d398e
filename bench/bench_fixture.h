#pragma once

#include "corpus.h"
#include "store/workspace.h"

#include <QString>

// Generated databases, made once per size and mode and kept for the run; the
// file copy lives in a temporary folder.
struct BenchDb {
    QStringList lines;
    QString path;
    qint64 file_size = 0;
};
const BenchDb& bench_db(int records, bool tasks);

// A workspace with the database file loaded, indexed and rated for an empty search.
Workspace& bench_workspace(int records, bool tasks);
