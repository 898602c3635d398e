#include "search/rating_cache.h"

#include "record/comma_text.h"
#include "record/days_left.h"
#include "record/task_options.h"
#include "store/header_index.h"

#include <QCollator>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>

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

void add_entry(RatingCache& cache, const HeaderEntry& entry, QStringList& fields) {
    const HeaderParts parts = entry.parts();
    fields.clear();
    comma_split_into(parts.keys, fields);
    for (const QString& keyword : std::as_const(fields)) {
        cache.kw_at.push_back(std::uint32_t(cache.pool.size()));
        fold_into(keyword, cache.pool, cache.fold);
    }
    cache.first_kw.push_back(std::uint32_t(cache.kw_at.size()));
    TaskValues values;
    if (parts.has_task_marker)
        values = task_values(parts.options);
    cache.status.push_back(values.status);
    cache.empty_rating.push_back(values.empty_rating);
    cache.rows.append(make_result_row(parts.keys.toString(), values.days_left_text,
                                      parts.options.toString(), int(entry.line)));
}

// The text an entry is ordered by: its header text and the separator that
// once stood before the line number, so that "ab" still orders against
// "ab c" and "ab,c" as the listing always has.
QString order_text(const HeaderEntry& entry) {
    QString text;
    text.reserve(entry.header_text.size() + 1);
    text.append(entry.header_text).append(u'#');
    return text;
}

// How many consecutive chunks in_chunks splits `count` items into: one per
// thread, and only as many threads as the count pays for.
std::size_t chunk_count(std::size_t count) {
    constexpr std::size_t least_per_thread = 16384;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min<std::size_t>({cores, 8, count / least_per_thread}));
}

std::size_t chunk_start(std::size_t count, std::size_t chunks, std::size_t chunk) {
    return count * chunk / chunks;
}

// Runs `work(chunk, begin, end)` for each of the chunk_count(count) chunks of
// [0, count), each on a thread of its own. The chunks never overlap, so
// `work` may write to its own part of shared vectors.
template <class Work> void in_chunks(std::size_t count, const Work& work) {
    const std::size_t chunks = chunk_count(count);
    std::vector<std::thread> helpers;
    helpers.reserve(chunks - 1);
    for (std::size_t c = 1; c < chunks; ++c)
        helpers.emplace_back(work, c, chunk_start(count, chunks, c),
                             chunk_start(count, chunks, c + 1));
    work(std::size_t(0), std::size_t(0), chunk_start(count, chunks, 1));
    for (std::thread& helper : helpers)
        helper.join();
}

// Sort keys that order the entries as the user locale's case-insensitive
// collator does. Qt's sort keys of the "C" locale ignore the case setting, so
// there the key is the per-character case fold that its comparison uses.
struct OrderKeys {
    std::vector<QCollatorSortKey> collated;
    std::vector<std::u16string> folded;

    explicit OrderKeys(const HeaderIndex& entries) {
        const std::size_t count = std::size_t(entries.size());
        if (QCollator().locale().language() == QLocale::C) {
            folded.resize(count);
            in_chunks(count, [&](std::size_t, std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    fold_into(entries[qsizetype(i)].header_text, folded[i]);
                    folded[i].push_back(u'#');
                }
            });
            return;
        }
        // QCollatorSortKey has no empty state: each chunk makes its keys with
        // a collator of its own, and they are moved in chunk by chunk.
        std::vector<std::vector<QCollatorSortKey>> parts(chunk_count(count));
        in_chunks(count, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
            QCollator collator;
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::vector<QCollatorSortKey>& keys = parts[chunk];
            keys.reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i)
                keys.push_back(collator.sortKey(order_text(entries[qsizetype(i)])));
        });
        collated.reserve(count);
        for (std::vector<QCollatorSortKey>& keys : parts)
            for (QCollatorSortKey& key : keys)
                collated.push_back(std::move(key));
    }
    int compare(int a, int b) const {
        if (!folded.empty())
            return folded[a].compare(folded[b]);
        return collated[a].compare(collated[b]);
    }
};

// Descending order; of equal texts the later entry (the later line) first.
bool before(int cmp, int a, int b) {
    return cmp > 0 || (cmp == 0 && a > b);
}

// The entries are told apart by their position when their texts are equal,
// so the order is total: chunks sorted apart and merged give exactly the
// order of one sort.
void add_collation_order(RatingCache& cache) {
    const OrderKeys keys(cache.heads);
    const auto by_order = [&](int a, int b) { return before(keys.compare(a, b), a, b); };
    std::vector<int>& order = cache.order;
    order.resize(std::size_t(cache.size()));
    for (int i = 0; i < int(cache.size()); ++i)
        order[i] = i;
    in_chunks(order.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        std::sort(order.begin() + begin, order.begin() + end, by_order);
    });
    const std::size_t chunks = chunk_count(order.size());
    std::vector<std::size_t> bounds;
    for (std::size_t c = 0; c <= chunks; ++c)
        bounds.push_back(chunk_start(order.size(), chunks, c));
    // Merge neighbouring runs in pairs, each pair on a thread, until one is left.
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged{0};
        std::vector<std::thread> helpers;
        for (std::size_t r = 0; r + 2 < bounds.size(); r += 2) {
            helpers.emplace_back([&order, &by_order, first = bounds[r], middle = bounds[r + 1],
                                  last = bounds[r + 2]] {
                std::inplace_merge(order.begin() + first, order.begin() + middle,
                                   order.begin() + last, by_order);
            });
            merged.push_back(bounds[r + 2]);
        }
        if (bounds.size() % 2 == 0) // an odd run out waits for the next round
            merged.push_back(bounds.back());
        for (std::thread& helper : helpers)
            helper.join();
        bounds = std::move(merged);
    }
}

std::atomic<long> builds{0};

} // namespace

long rating_cache_builds() {
    return builds.load(std::memory_order_relaxed);
}

std::shared_ptr<const RatingCache> build_rating_cache(const HeaderIndex& heads, SearchFold fold) {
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
    for (const HeaderEntry& entry : heads)
        add_entry(*cache, entry, fields);
    cache->kw_at.push_back(std::uint32_t(cache->pool.size()));
    return cache;
}

namespace {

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
    int compare(const HeaderEntry& a, const HeaderEntry& b) const {
        if (!folded_)
            return collator_.compare(order_text(a), order_text(b));
        fa_.clear();
        fb_.clear();
        fold_into(a.header_text, fa_);
        fold_into(b.header_text, fb_);
        fa_.push_back(u'#');
        fb_.push_back(u'#');
        return fa_.compare(fb_);
    }

  private:
    QCollator collator_;
    bool folded_ = false;
    mutable std::u16string fa_, fb_; // reused: a compare makes no allocation
};

// Puts the new entry `x` into the order where the full sort would.
void insert_ordered(RatingCache& cache, const EntryOrder& by, int x) {
    // Read through a const list: a non-const operator[] would detach the list
    // from the index it shares, and the cache would no longer be its cache.
    const HeaderIndex& heads = std::as_const(cache.heads);
    std::size_t lo = 0, hi = cache.order.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int m = cache.order[mid];
        if (before(by.compare(heads[m], heads[x]), m, x))
            lo = mid + 1;
        else
            hi = mid;
    }
    cache.order.insert(cache.order.begin() + lo, x);
}

// The order of the new index from the old one: the kept entries keep their
// sequence and their texts, so their order carries over whatever their line
// numbers became; new entries are put in place, or, when many are new, the
// whole index is sorted again.
void update_order(RatingCache& cache, const RatingCache& old,
                  const std::vector<qsizetype>& from_old) {
    const auto fresh = std::count(from_old.begin(), from_old.end(), qsizetype(-1));
    const auto most_to_insert = 64 + cache.size() / 64;
    if (fresh > most_to_insert) {
        add_collation_order(cache);
        return;
    }
    std::vector<int> to_new(old.size(), -1);
    for (qsizetype i = 0; i < cache.size(); ++i)
        if (from_old[i] >= 0)
            to_new[from_old[i]] = int(i);
    cache.order.reserve(cache.size());
    for (int j : old.order)
        if (to_new[j] >= 0)
            cache.order.push_back(to_new[j]);
    const EntryOrder by;
    for (int i = 0; i < int(cache.size()); ++i)
        if (from_old[i] < 0)
            insert_ordered(cache, by, i);
}

} // namespace

std::shared_ptr<const RatingCache> update_rating_cache(const RatingCache& old,
                                                       const HeaderIndex& heads,
                                                       const std::vector<qsizetype>& from_old) {
    auto cache = std::make_shared<RatingCache>();
    cache->heads = heads;
    cache->fold = old.fold;
    update_order(*cache, old, from_old);
    cache->first_kw.reserve(heads.size() + 1);
    cache->first_kw.push_back(0);
    cache->rows.reserve(heads.size());
    QStringList fields;
    for (qsizetype i = 0; i < heads.size(); ++i) {
        const qsizetype j = from_old[i];
        if (j < 0) {
            add_entry(*cache, heads[i], fields);
        } else if (old.rows[j].line == heads[i].line) {
            copy_entry(*cache, old, j, old.rows[j]);
        } else {
            ResultRow moved = old.rows[j];
            moved.line = int(heads[i].line);
            copy_entry(*cache, old, j, moved);
        }
    }
    cache->kw_at.push_back(std::uint32_t(cache->pool.size()));
    return cache;
}
