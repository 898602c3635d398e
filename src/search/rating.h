#pragma once

#include "store/result_row.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

struct Session;
struct RatingCache;

// Replaces session.search_words by the items of `text` read as comma text, less the
// unquoted items that start with a minus and hold more than it: those, minus
// dropped, replace session.excluded_words.
void split_search_words(Session& session, QStringView text);

// The rating pass: rates every entry of session.header_index against session.search_words and
// rebuilds session.result_rows best first; with `search_text_on` the bodies are searched
// too. Records that hold an excluded word are left out. `field_text` is the search field's text,
// unchanged, stored into filtern (notes) or filtert (tasks) when a record qualifies.
void rerate_list(Session& session, QStringView field_text, bool search_text_on);

// What the keystroke path needs from the index, computed once per index build
// (case-folded keywords, collation order, task status and days). Rebuilt on
// demand when session.header_index is no longer the list it was built from.
void rebuild_rating_cache(Session& session);

// The entry of `cache` the rating ranks first for the search words of `text`
// (comma text), whatever the colour filter; -1 when no entry qualifies or
// `text` holds no words.
int best_rated_entry(const RatingCache& cache, QStringView text);
// The same over the current mode's header index; the keywords of that entry,
// or nothing.
std::optional<QString> best_rated_keys(Session& session, QStringView text);

// Index of the first row whose keywords equal `keys` exactly, else 0.
int SF_lv_ind_by_keys(const ResultRows& result_rows, QStringView keys);
