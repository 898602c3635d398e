#pragma once

#include "search/fold.h"
#include "store/header_index.h"
#include "store/result_row.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int max_rating = 9999;

// What a rating pass needs from the header index and does not change between
// keystrokes. Keywords are folded by `fold`; case-folded per character (simple
// Unicode case folding, one code unit for one), a prefix compare of folded
// text is the locale's case-insensitive equality for texts without ignorable
// characters, expansions such as "ß" = "ss", decomposed accents, or Turkic
// dotted and dotless i.
struct RatingCache {
    HeaderIndex heads;                   // the index this was built from
    std::u16string pool;                 // folded header keywords, back to back
    std::vector<std::uint32_t> kw_at;    // start of each keyword in pool, then the end
    std::vector<std::uint32_t> first_kw; // first keyword of each entry, then the total
    std::vector<int> status;             // task status, 1 unless read from the options
    std::vector<int> empty_rating;       // tasks-mode rating for an empty search
    // Entries by descending collation order of their header texts; of texts
    // that compare equal, the later line first.
    std::vector<int> order;
    QList<ResultRow> rows; // result row of each entry
    SearchFold fold = SearchFold::case_only;

    qsizetype size() const { return heads.size(); }
    bool built_from(const HeaderIndex& list) const {
        return list.size() == heads.size() && list.constData() == heads.constData();
    }
    int score(qsizetype entry, const std::vector<std::u16string>& words) const;
    // Whether a keyword of the entry starts with one of `words` (folded).
    bool has_keyword_starting_with(qsizetype entry, const std::vector<std::u16string>& words) const;
};

std::shared_ptr<const RatingCache> build_rating_cache(const HeaderIndex& heads,
                                                      SearchFold fold = SearchFold::case_only);

// How many caches build_rating_cache made in this process. An edit is meant to
// update the cache; tests watch this to catch one that silently rebuilds it.
long rating_cache_builds();

// The cache of `heads` made from `old` (folded as it is), the cache of the index that
// update_header_index turned into `heads` and gave `from_old` for: what
// build_rating_cache(heads) gives, with only the new entries read and placed.
// Renumbered entries keep their place: the order depends on the header texts
// and the entries' sequence alone.
std::shared_ptr<const RatingCache> update_rating_cache(const RatingCache& old,
                                                       const HeaderIndex& heads,
                                                       const std::vector<qsizetype>& from_old);
