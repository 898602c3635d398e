#pragma once

#include "corpus.h"
#include "store/session.h"

#include <QString>

// Generated databases, made once per size and mode and kept for the run; the
// file lives in a temporary folder on the disk the program's data would use.
struct BenchDb {
    QString path;
    qint64 file_size = 0;
};
const BenchDb& bench_db(int records, bool tasks);

// The folder of the generated files; writes that are measured go there too.
QString bench_dir();

// A session with the database file loaded, indexed and rated for an empty
// search; it is only read.
Session& bench_session(int records, bool tasks);

// A session over a copy of the notes database of its own, for edits. Only
// the latest one asked for is kept, so that large ones do not pile up.
Session& edit_session(int records, const char* name);
