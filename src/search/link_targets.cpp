/*
 * Resolves the words of a link to keywords in two steps: current_cache supplies a rating cache
 * that fits the mode and the present fold, then best_keys rates the words against it and stores
 * the outcome per mode. A stored outcome holds only for the very cache object it was made with.
 */
#include "search/link_targets.h"

#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/header_index.h"
#include "store/session.h"

std::shared_ptr<const RatingCache> LinkTargets::current_cache(Mode mode) {
    if (mode == session_.mode) {
        if (!session_.rating_cache || !session_.rating_cache->built_from(session_.header_index) ||
            session_.rating_cache->fold != search_fold(session_.ignore_accents))
            rebuild_rating_cache(session_);
        return session_.rating_cache;
    }
    const LineStore& db = session_.database(mode).lines();
    const SearchFold fold = search_fold(session_.ignore_accents);
    if (!other_ || other_mode_ != mode || other_lines_ != db.size() || other_->fold != fold) {
        other_ = build_rating_cache(build_header_index(db), fold);
        other_mode_ = mode;
        other_lines_ = db.size();
    }
    return other_;
}

std::optional<QString> LinkTargets::best_keys(Mode mode, QStringView words) {
    const std::shared_ptr<const RatingCache> cache = current_cache(mode);
    Answers& answers = answers_[mode];
    // A cache that has been freed locks to null, which differs from the current one too, so its
    // answers are dropped as well.
    if (answers.from.lock() != cache) {
        answers.keys.clear();
        answers.from = cache;
    }
    const QString key = words.toString();
    if (const auto known = answers.keys.constFind(key); known != answers.keys.cend())
        return *known;
    const int entry = best_rated_entry(*cache, words);
    std::optional<QString> keys;
    if (entry >= 0)
        keys = cache->rows.at(entry).keys;
    // A miss is stored like a hit, so words that lead nowhere are not rated again.
    answers.keys.insert(key, keys);
    return keys;
}
