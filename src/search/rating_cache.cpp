#include "search/rating_cache.h"

#include "record/comma_text.h"
#include "record/days_left.h"
#include "record/task_options.h"
#include "search/rating.h"
#include "store/header_index.h"

#include <QCollator>

#include <algorithm>
#include <atomic>
#include <string_view>

int RatingCache::score(qsizetype entry, const std::vector<std::u16string>& words) const {
    const std::uint32_t kw_begin = first_kw[entry], kw_end = first_kw[entry + 1];
    long long total = 0;
    for (std::size_t j = 0; j < words.size(); ++j) {
        const std::u16string_view word = words[j];
        for (std::uint32_t k = kw_begin; k < kw_end; ++k) {
            const std::uint32_t at = kw_at[k];
            if (kw_at[k + 1] - at < word.size())
                continue;
            if (std::u16string_view(pool).substr(at, word.size()) == word)
                total += 50 - (long long)(j + 1) * (k - kw_begin + 1);
        }
        if (total < 0)
            total = 1;
    }
    return int(std::min<long long>(total, 2000));
}

bool RatingCache::has_keyword_starting_with(qsizetype entry,
                                            const std::vector<std::u16string>& words) const {
    for (std::uint32_t k = first_kw[entry]; k < first_kw[entry + 1]; ++k) {
        const std::u16string_view keyword =
            std::u16string_view(pool).substr(kw_at[k], kw_at[k + 1] - kw_at[k]);
        for (const std::u16string& word : words)
            if (keyword.starts_with(word))
                return true;
    }
    return false;
}

namespace {

// The header line number an index entry holds, -1 when it is not a number.
int line_number(QStringView line_text) {
    bool ok = false;
    const int line = line_text.toInt(&ok);
    return ok ? line : -1;
}

struct TaskValues {
    int status = 1;
    int empty_rating = 2; // options unreadable: after every well-formed open task
    QString days_left_text;
};

TaskValues task_values(QStringView options) {
    TaskValues values;
    const std::optional<TaskOptions> task = TaskOptions::parse(options);
    if (!task)
        return values;
    // The number the status field holds, whatever it is, decides the filter.
    const QString status = task->status_field_text();
    if (IsDigit(status))
        values.status = count_of(status);
    const QString days_left = task->days_left_text();
    if (IsDigit(days_left))
        values.empty_rating = std::max(2, 9998 - count_of(days_left));
    if (values.status == 3)
        values.empty_rating = 1;
    values.days_left_text = task->status == Status::Done ? QStringLiteral("completed") : days_left;
    return values;
}

void add_entry(RatingCache& cache, const QString& entry, QStringList& fields) {
    const HeadEntry e = read_heads_entry(entry);
    fields.clear();
    comma_split_into(e.keys, fields);
    for (const QString& keyword : std::as_const(fields)) {
        cache.kw_at.push_back(std::uint32_t(cache.pool.size()));
        fold_into(keyword, cache.pool, cache.fold);
    }
    cache.first_kw.push_back(std::uint32_t(cache.kw_at.size()));
    TaskValues values;
    if (e.has_task_marker)
        values = task_values(e.options);
    cache.status.push_back(values.status);
    cache.empty_rating.push_back(values.empty_rating);
    cache.rows.append(make_result_row(e.keys.toString(), values.days_left_text,
                                      e.options.toString(), line_number(e.line_text)));
}

// Sort keys that order the entries as the user locale's case-insensitive
// collator does. Qt's sort keys of the "C" locale ignore the case setting, so
// there the key is the per-character case fold that its comparison uses.
struct OrderKeys {
    std::vector<QCollatorSortKey> collated;
    std::vector<std::u16string> folded;

    explicit OrderKeys(const QStringList& entries) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        if (collator.locale().language() == QLocale::C) {
            folded.resize(entries.size());
            for (qsizetype i = 0; i < entries.size(); ++i)
                fold_into(entries[i], folded[i]);
            return;
        }
        collated.reserve(entries.size());
        for (const QString& entry : entries)
            collated.push_back(collator.sortKey(entry));
    }
    int compare(int a, int b) const {
        if (!folded.empty())
            return folded[a].compare(folded[b]);
        return collated[a].compare(collated[b]);
    }
};

void add_collation_order(RatingCache& cache) {
    const OrderKeys keys(cache.heads);
    cache.order.resize(cache.size());
    for (int i = 0; i < int(cache.size()); ++i)
        cache.order[i] = i;
    std::stable_sort(cache.order.begin(), cache.order.end(),
                     [&](int a, int b) { return keys.compare(a, b) > 0; });
    cache.rank.assign(cache.size(), 0);
    for (std::size_t p = 1; p < cache.order.size(); ++p) {
        const int prev = cache.order[p - 1], cur = cache.order[p];
        cache.rank[cur] = cache.rank[prev] + (keys.compare(prev, cur) != 0 ? 1 : 0);
    }
}

std::atomic<long> builds{0};

} // namespace

long rating_cache_builds() {
    return builds.load(std::memory_order_relaxed);
}

std::shared_ptr<const RatingCache> build_rating_cache(const QStringList& heads, SearchFold fold) {
    builds.fetch_add(1, std::memory_order_relaxed);
    auto cache = std::make_shared<RatingCache>();
    cache->heads = heads;
    cache->fold = fold;
    // The order first: its sort keys are freed before the rows are made, so
    // the two never take memory at the same time.
    add_collation_order(*cache);
    cache->first_kw.reserve(heads.size() + 1);
    cache->first_kw.push_back(0);
    cache->rows.reserve(heads.size());
    QStringList fields;
    for (const QString& entry : heads)
        add_entry(*cache, entry, fields);
    cache->kw_at.push_back(std::uint32_t(cache->pool.size()));
    return cache;
}

namespace {

enum class Kept : char { Same, Renumbered, New };

// How each entry of the new index relates to the old one.
std::vector<Kept> kept_entries(const RatingCache& old, const QStringList& heads,
                               const std::vector<qsizetype>& from_old) {
    std::vector<Kept> kept(heads.size(), Kept::New);
    for (qsizetype i = 0; i < heads.size(); ++i) {
        const qsizetype j = from_old[i];
        if (j < 0)
            continue;
        if (heads[i] == old.heads[j])
            kept[i] = Kept::Same;
        else if (read_heads_entry(heads[i]).header_text ==
                 read_heads_entry(old.heads[j]).header_text)
            kept[i] = Kept::Renumbered;
    }
    return kept;
}

void copy_entry(RatingCache& cache, const RatingCache& old, qsizetype j, const ResultRow& row) {
    const std::uint32_t kw_begin = old.first_kw[j], kw_end = old.first_kw[j + 1];
    const std::uint32_t from = old.kw_at[kw_begin], to = old.kw_at[kw_end];
    const std::uint32_t base = std::uint32_t(cache.pool.size());
    for (std::uint32_t k = kw_begin; k < kw_end; ++k)
        cache.kw_at.push_back(base + (old.kw_at[k] - from));
    cache.pool.append(old.pool, from, to - from);
    cache.first_kw.push_back(std::uint32_t(cache.kw_at.size()));
    cache.status.push_back(old.status[j]);
    cache.empty_rating.push_back(old.empty_rating[j]);
    cache.rows.append(row);
}

// Compares two entries as the order's sort keys do.
class EntryOrder {
  public:
    EntryOrder() {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        folded_ = collator_.locale().language() == QLocale::C;
    }
    int compare(const QString& a, const QString& b) const {
        if (!folded_)
            return collator_.compare(a, b);
        fa_.clear();
        fb_.clear();
        fold_into(a, fa_);
        fold_into(b, fb_);
        return fa_.compare(fb_);
    }

  private:
    QCollator collator_;
    bool folded_ = false;
    mutable std::u16string fa_, fb_; // reused: a compare makes no allocation
};

// Whether entry `a` may stand before entry `b` in the order (descending, equal
// entries by position); `cmp` receives their comparison.
bool in_order(const EntryOrder& by, const QStringList& heads, int a, int b, int& cmp) {
    cmp = by.compare(heads[a], heads[b]);
    return cmp > 0 || (cmp == 0 && a < b);
}

// The old order with the new positions, and whether each entry differs from
// the one before it. An entry that renumbering moved out of its place is left
// out and added to `misplaced`, to be put back as a new one is.
void carry_order(RatingCache& cache, const RatingCache& old, const std::vector<Kept>& kept,
                 const std::vector<qsizetype>& from_old, const EntryOrder& by,
                 std::vector<char>& differs, std::vector<int>& misplaced) {
    std::vector<int> to_new(old.size(), -1);
    for (qsizetype i = 0; i < cache.size(); ++i)
        if (kept[i] != Kept::New)
            to_new[from_old[i]] = int(i);
    cache.order.reserve(cache.size());
    differs.reserve(cache.size());
    for (int j : old.order) {
        const int b = to_new[j];
        if (b < 0)
            continue;
        for (;;) {
            if (cache.order.empty()) {
                cache.order.push_back(b);
                differs.push_back(0);
                break;
            }
            const int a = cache.order.back();
            if (kept[a] == Kept::Same && kept[b] == Kept::Same) {
                cache.order.push_back(b);
                differs.push_back(old.rank[from_old[a]] != old.rank[from_old[b]]);
                break;
            }
            int cmp = 0;
            if (in_order(by, cache.heads, a, b, cmp)) {
                cache.order.push_back(b);
                differs.push_back(cmp != 0);
                break;
            }
            // The renumbered one of the two is the one out of place.
            if (kept[a] == Kept::Same) {
                misplaced.push_back(b);
                break;
            }
            misplaced.push_back(a);
            cache.order.pop_back();
            differs.pop_back();
        }
    }
}

// Puts the new entry `x` into the order where the full sort would.
void insert_ordered(RatingCache& cache, const EntryOrder& by, int x, std::vector<char>& differs) {
    std::size_t lo = 0, hi = cache.order.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        int cmp = 0;
        if (in_order(by, cache.heads, cache.order[mid], x, cmp))
            lo = mid + 1;
        else
            hi = mid;
    }
    cache.order.insert(cache.order.begin() + lo, x);
    differs.insert(differs.begin() + lo, 0);
    // Read through a const list: a non-const operator[] would detach the list
    // from the index it shares, and the cache would no longer be its cache.
    const QStringList& heads = std::as_const(cache.heads);
    if (lo > 0)
        differs[lo] = by.compare(heads[cache.order[lo - 1]], heads[x]) != 0;
    if (lo + 1 < cache.order.size())
        differs[lo + 1] = by.compare(heads[x], heads[cache.order[lo + 1]]) != 0;
}

// The order and ranks of the new index from the old ones; a full sort when
// many entries are new or out of place.
void update_order(RatingCache& cache, const RatingCache& old, const std::vector<Kept>& kept,
                  const std::vector<qsizetype>& from_old) {
    const auto fresh = std::count(kept.begin(), kept.end(), Kept::New);
    const auto most_to_insert = 64 + cache.size() / 64;
    const EntryOrder by;
    std::vector<char> differs;
    std::vector<int> misplaced;
    if (fresh <= most_to_insert)
        carry_order(cache, old, kept, from_old, by, differs, misplaced);
    if (fresh + qsizetype(misplaced.size()) > most_to_insert) {
        cache.order.clear();
        add_collation_order(cache);
        return;
    }
    for (int i = 0; i < int(cache.size()); ++i)
        if (kept[i] == Kept::New)
            insert_ordered(cache, by, i, differs);
    for (int i : misplaced)
        insert_ordered(cache, by, i, differs);
    cache.rank.assign(cache.size(), 0);
    for (std::size_t p = 1; p < cache.order.size(); ++p)
        cache.rank[cache.order[p]] = cache.rank[cache.order[p - 1]] + differs[p];
}

} // namespace

std::shared_ptr<const RatingCache> update_rating_cache(const RatingCache& old,
                                                       const QStringList& heads,
                                                       const std::vector<qsizetype>& from_old) {
    auto cache = std::make_shared<RatingCache>();
    cache->heads = heads;
    cache->fold = old.fold;
    const std::vector<Kept> kept = kept_entries(old, heads, from_old);
    update_order(*cache, old, kept, from_old);
    cache->first_kw.reserve(heads.size() + 1);
    cache->first_kw.push_back(0);
    cache->rows.reserve(heads.size());
    QStringList fields;
    for (qsizetype i = 0; i < heads.size(); ++i) {
        const qsizetype j = from_old[i];
        if (kept[i] == Kept::New)
            add_entry(*cache, heads[i], fields);
        else if (kept[i] == Kept::Same)
            copy_entry(*cache, old, j, old.rows[j]);
        else {
            ResultRow moved = old.rows[j];
            moved.line = line_number(read_heads_entry(heads[i]).line_text);
            copy_entry(*cache, old, j, moved);
        }
    }
    cache->kw_at.push_back(std::uint32_t(cache->pool.size()));
    return cache;
}
