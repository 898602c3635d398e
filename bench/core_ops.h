#pragma once

// Every call the benchmarks make into the program's core, in one place: when
// a core function is renamed or reshaped, only core_ops.cpp follows it.

#include "store/session.h"

#include <QString>
#include <QStringList>

// The database file's lines as the program loads them.
LineStore load_lines(const QString& path);

// The index and the rating for an empty search of the mode's lines.
void index_and_rate(Session& session);

// Loads `path` into a fresh session of the given mode and builds its index
// and rating for an empty search, as the start-up does. The file is the
// mode's database, so that edits write it.
void open_session(Session& session, const QString& path, bool tasks);

// Load, index and rate of one file in a throw-away session; the number of
// result rows.
qsizetype load_index_rate(const QString& path);

// One keystroke: the rating pass for `words`, with the body search when
// `bodies` is set. The number of result rows.
qsizetype keystroke(Session& session, const QStringList& words, bool bodies);

// The floor of a rating pass: one pass over the keyword text of every index
// entry that case-folds it and compares each word at each keyword start.
long long count_keyword_starts(const Session& session, const QStringList& words);

// Add, Save and Delete as the buttons run them: change, write, update the
// index and the rows. True when the file was written.
bool add_note(Session& session, const QString& keys, const QStringList& body);
bool save_row(Session& session, int row, const QString& keys, const QStringList& body);
bool delete_row(Session& session, int row);

// Save and Delete of result row `row` as the buttons run them: the record
// goes to the trash first, then the edit is made and written.
bool trash_and_save_row(Session& session, int row, const QStringList& body);
bool trash_and_delete_row(Session& session, int row);

// The result row of the record with `keys`, or -1.
int row_of(const Session& session, const QString& keys);

// How many records the index holds, and the result row of the index entry
// `entry` (records in file order), or of the nearest listed entry after it,
// or before it; -1 without rows.
qsizetype index_size(const Session& session);
int row_near_entry(const Session& session, qsizetype entry);
