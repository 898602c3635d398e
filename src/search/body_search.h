#pragma once

#include "store/line_store.h"

#include <QStringList>

struct Workspace;

// Appends, in file order, a row for every record of `db` whose body holds one
// of ws.SFin_keys longer than two characters (lower-cased by the user locale)
// and whose keywords are not already among the rated rows of ws.lv_rows.
// Lines before the first header line belong to no record and give nothing.
void search_notes_tasks_add_lv(Workspace& ws, const LineStore& db);
