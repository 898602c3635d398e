#include "search/rating.h"

#include "search/body_search.h"
#include "search/rating_cache.h"
#include "store/workspace.h"
#include "tasks/comma_text.h"

#include <algorithm>

void in_keys_to_SFin_keys(Workspace& ws, QStringView text) {
    ws.SFin_keys = comma_split(text);
}

void rebuild_rating_cache(Workspace& ws) {
    ws.rating_cache = build_rating_cache(ws.SFdb_heads);
}

namespace {

const RatingCache& current_cache(Workspace& ws) {
    if (!ws.rating_cache || !ws.rating_cache->built_from(ws.SFdb_heads))
        rebuild_rating_cache(ws);
    return *ws.rating_cache;
}

// Rating of every entry, -1 for those that do not qualify.
std::vector<int> rate_entries(const RatingCache& cache, const Workspace& ws) {
    const std::vector<std::u16string> words = fold_words(ws.SFin_keys);
    const bool tasks = ws.task_mode == 1;
    const bool no_words = words.empty();
    std::vector<int> ratings(cache.size(), -1);
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (tasks && ws.color_filter != 4 && cache.status[i] != ws.color_filter)
            continue;
        if (no_words) {
            ratings[i] = tasks ? cache.empty_rating[i] : 0;
            continue;
        }
        const int score = cache.score(i, words);
        if (score > 0)
            ratings[i] = score;
    }
    return ratings;
}

// Rating first, then descending collation order of the entry; of entries
// that compare equal only the first in index order is kept.
std::vector<int> ordered_rows(const RatingCache& cache, const std::vector<int>& ratings) {
    std::vector<int> start(max_rating + 2, 0);
    for (int r : ratings)
        if (r >= 0)
            ++start[max_rating - r + 1];
    for (int r = 1; r < int(start.size()); ++r)
        start[r] += start[r - 1];
    std::vector<int> out(start.back(), -1);
    for (int i : cache.order)
        if (ratings[i] >= 0)
            out[start[max_rating - ratings[i]]++] = i;
    std::vector<int> kept;
    kept.reserve(out.size());
    for (int i : out)
        if (kept.empty() || ratings[kept.back()] != ratings[i] ||
            cache.rank[kept.back()] != cache.rank[i])
            kept.push_back(i);
    return kept;
}

} // namespace

void rerate_ListViewHeadLines(Workspace& ws, QStringView field_text, bool search_text_on) {
    const RatingCache& cache = current_cache(ws);
    const std::vector<int> ratings = rate_entries(cache, ws);
    const bool tasks = ws.task_mode == 1;
    const bool considered = std::any_of(cache.status.begin(), cache.status.end(), [&](int s) {
        return !tasks || ws.color_filter == 4 || s == ws.color_filter;
    });
    if (considered)
        (tasks ? ws.filtert : ws.filtern) = field_text.toString();
    ws.lv_rows.assign(cache.rows, ordered_rows(cache, ratings));
    if (search_text_on)
        search_notes_tasks_add_lv(ws, tasks ? ws.SFdb_tasks : ws.SFdb_notes);
}

int best_rated_entry(const RatingCache& cache, QStringView text) {
    const std::vector<std::u16string> words = fold_words(comma_split(text));
    if (words.empty())
        return -1;
    // Among equal ratings the list puts the collation order first.
    int best = -1, best_score = 0;
    for (int i : cache.order) {
        const int score = cache.score(i, words);
        if (score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

std::optional<QString> best_rated_keys(Workspace& ws, QStringView text) {
    const RatingCache& cache = current_cache(ws);
    const int entry = best_rated_entry(cache, text);
    if (entry < 0)
        return std::nullopt;
    return read_lv_row(cache.rows.at(entry)).keys;
}

int SF_lv_ind_by_keys(const ResultRows& lv_rows, QStringView keys) {
    for (qsizetype i = 0; i < lv_rows.size(); ++i)
        if (read_lv_row(lv_rows[i]).keys == keys)
            return int(i);
    return 0;
}
