#pragma once

#include "store/line_store.h"

#include <QStringList>

#include <vector>

struct Session;

// Appends, in file order, a row for every record of `db` whose body holds one
// of session.search_words longer than two characters (lower-cased by the user locale,
// or folded when session.ignore_accents) and whose keywords are not already among
// the rated rows of session.result_rows. Records whose header line is marked in
// `excluded` are passed over. Lines before the first header line belong to no
// record and give nothing.
void search_notes_tasks_add_lv(Session& session, const LineStore& db,
                               const std::vector<char>& excluded = {});

// For each line of `db`, 1 at the header line of a record whose body holds a
// word that starts with one of session.excluded_words longer than two characters;
// empty when there is no such word.
std::vector<char> records_excluded_by_body(const Session& session, const LineStore& db);
