/*
 * Rates the records of the current mode and builds the result list from them. rerate_list runs the
 * pass: it gets a cache that fits the index, gives each entry a rating, sets excluded ones to -1,
 * sorts the rest and then lets the body search append its rows. The ratings are a vector parallel
 * to the cache's entries, where -1 means "not listed" and 0 is still a listed rating. The
 * best_rated functions use the same scores but pass by the colour filter and the excluded words.
 */
#include "search/rating.h"

#include "record/comma_text.h"
#include "search/body_search.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/session.h"

#include <algorithm>

void split_search_words(Session& session, QStringView text) {
    QList<bool> quoted;
    const QStringList items = comma_split(text, &quoted);
    session.search_words.clear();
    session.excluded_words.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        // An unquoted -draft excludes "draft"; a lone minus and a quoted "-draft" stay search
        // words.
        if (!quoted[i] && item.size() > 1 && item.front() == u'-')
            session.excluded_words.append(item.mid(1));
        else
            session.search_words.append(item);
    }
}

void rebuild_rating_cache(Session& session) {
    session.rating_cache =
        build_rating_cache(session.header_index, search_fold(session.ignore_accents));
}

namespace {

// The cache keeps a task's status as the number its options hold, whatever
// it is; a filter passes the four it names.
bool passes(ColourFilter filter, int status_number) {
    // The range is tested before the cast, so a task with a status number such as 7 shows under
    // All alone.
    return filter == ColourFilter::All || (status_number >= 0 && status_number <= 3 &&
                                           filter_passes(filter, Status(status_number)));
}

const RatingCache& current_cache(Session& session) {
    if (!session.rating_cache || !session.rating_cache->built_from(session.header_index) ||
        session.rating_cache->fold != search_fold(session.ignore_accents))
        rebuild_rating_cache(session);
    return *session.rating_cache;
}

// Rating of every entry, -1 for those that do not qualify.
std::vector<int> rate_entries(const RatingCache& cache, const Session& session) {
    const std::vector<std::u16string> words = fold_words(session.search_words, cache.fold);
    const bool tasks = session.mode == Mode::Tasks;
    const bool no_words = words.empty();
    std::vector<int> ratings(cache.size(), -1);
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (tasks && !passes(session.color_filter, cache.status[i]))
            continue;
        if (no_words) {
            // Without search words each entry that passes the filter is listed, notes all at 0.
            // With words, a score of 0 leaves the entry at -1.
            ratings[i] = tasks ? cache.empty_rating[i] : 0;
            continue;
        }
        const int score = cache.score(i, words);
        if (score > 0)
            ratings[i] = score;
    }
    return ratings;
}

// Takes out the entries whose keywords start with an excluded word, and those
// marked in `excluded_records` (by header line) for what their bodies hold.
void leave_out_excluded(const RatingCache& cache, const Session& session,
                        const std::vector<char>& excluded_records, std::vector<int>& ratings) {
    std::vector<std::u16string> excluded = fold_words(session.excluded_words, cache.fold);
    // A word of accents alone folds to nothing, and nothing starts every keyword.
    std::erase_if(excluded, [](const std::u16string& word) { return word.empty(); });
    if (excluded.empty())
        return;
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (ratings[i] < 0)
            continue;
        // An empty vector means no marks were made, and -1 then skips the lookup by line below.
        const qsizetype line = excluded_records.empty() ? -1 : cache.heads.at(i).line;
        if (cache.has_keyword_starting_with(i, excluded) ||
            (line >= 0 && line < qsizetype(excluded_records.size()) && excluded_records[line]))
            ratings[i] = -1;
    }
}

// Rating first, then the cache's order.
std::vector<int> ordered_rows(const RatingCache& cache, const std::vector<int>& ratings) {
    // A counting sort, highest rating first. Slot k + 1 counts the entries rated max_rating - k,
    // and the running sums turn slot k into the first position of that group. Two entries at
    // max_rating and one just below it give 0, 2, 3: the top two go to rows 0 and 1, the third to
    // row 2. The last slot ends up as the number of listed entries. Ratings must not exceed
    // max_rating, or the index leaves its slots.
    std::vector<int> start(max_rating + 2, 0);
    for (int r : ratings)
        if (r >= 0)
            ++start[max_rating - r + 1];
    for (int r = 1; r < int(start.size()); ++r)
        start[r] += start[r - 1];
    std::vector<int> out(start.back(), -1);
    // Walking the collation order and moving each slot on by one keeps entries of equal rating in
    // that order.
    for (int i : cache.order)
        if (ratings[i] >= 0)
            out[start[max_rating - ratings[i]]++] = i;
    return out;
}

} // namespace

void rerate_list(Session& session, QStringView field_text, bool search_text_on) {
    // The reference points into session.rating_cache, so nothing may replace that cache before the
    // rows are assigned.
    const RatingCache& cache = current_cache(session);
    const bool tasks = session.mode == Mode::Tasks;
    const LineStore& db = tasks ? session.tasks.lines() : session.notes.lines();
    const std::vector<char> excluded_records =
        search_text_on ? records_excluded_by_body(session, db) : std::vector<char>();
    std::vector<int> ratings = rate_entries(cache, session);
    leave_out_excluded(cache, session, excluded_records, ratings);
    // This looks at the colour filter, not at the ratings: the field text is stored even when no
    // word matches, as long as one entry passes the filter. An empty index stores nothing.
    const bool considered = std::any_of(cache.status.begin(), cache.status.end(), [&](int s) {
        return !tasks || passes(session.color_filter, s);
    });
    if (considered)
        (tasks ? session.filtert : session.filtern) = field_text.toString();
    // The rated rows must be in place before the body search, which appends to them and skips
    // keywords already listed.
    session.result_rows.assign(cache.rows, ordered_rows(cache, ratings));
    if (search_text_on)
        search_notes_tasks_add_lv(session, db, excluded_records);
}

int best_rated_entry(const RatingCache& cache, QStringView text) {
    // A leading minus has no special meaning here; the item is rated as a word, minus included.
    const std::vector<std::u16string> words = fold_words(comma_split(text), cache.fold);
    if (words.empty())
        return -1;
    // Among equal ratings the list puts the collation order first.
    int best = -1, best_score = 0;
    for (int i : cache.order) {
        const int score = cache.score(i, words);
        // Strictly greater keeps the first of equal scores, and starting from 0 means an entry
        // that scores 0 is not chosen.
        if (score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

std::optional<QString> best_rated_keys(Session& session, QStringView text) {
    const RatingCache& cache = current_cache(session);
    const int entry = best_rated_entry(cache, text);
    if (entry < 0)
        return std::nullopt;
    return cache.rows.at(entry).keys;
}

// 0 also comes back when no row matches or the list is empty, so the result alone does not prove
// that the row exists.
int SF_lv_ind_by_keys(const ResultRows& result_rows, QStringView keys) {
    for (qsizetype i = 0; i < result_rows.size(); ++i)
        if (result_rows[i].keys == keys)
            return int(i);
    return 0;
}
