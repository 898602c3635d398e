#include "bench_fixture.h"
#include "search/rating.h"
#include "search/rating_cache.h"
#include "store/db_file.h"
#include "store/header_index.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QStringList search_texts[] = {
    {},
    {QStringLiteral("ka")},
    {QStringLiteral("ka"), QStringLiteral("to")},
    {QStringLiteral("ka"), QStringLiteral("to"), QStringLiteral("ri")}};

QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ReadBytes(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(read_bytes(db.path).size());
    state.counters["file_MB"] = double(db.file_size) / 1e6;
}

void BM_Load(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(load_db_file(db.path, "windows-1251").lines.size());
}

void BM_IndexBuild(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state) {
        const QStringList heads = build_SFdb_heads(db.lines);
        benchmark::DoNotOptimize(build_rating_cache(heads).get());
    }
}

void BM_LoadAndIndex(benchmark::State& state) {
    const BenchDb& db = bench_db(int(state.range(0)), false);
    for (auto _ : state) {
        LoadResult loaded = load_db_file(db.path, "windows-1251");
        append_trailing_empty_line(loaded.lines);
        const QStringList heads = build_SFdb_heads(loaded.lines);
        benchmark::DoNotOptimize(build_rating_cache(heads).get());
    }
}

void rate(benchmark::State& state, bool tasks) {
    Workspace& ws = bench_workspace(int(state.range(0)), tasks);
    ws.SFin_keys = search_texts[state.range(1)];
    for (auto _ : state) {
        rerate_ListViewHeadLines(ws, u"x", false);
        benchmark::DoNotOptimize(ws.lv_rows.size());
    }
    state.counters["rows"] = double(ws.lv_rows.size());
}
void BM_RateNotes(benchmark::State& state) {
    rate(state, false);
}
void BM_RateTasks(benchmark::State& state) {
    rate(state, true);
}

// The floor a rating can reach: one pass over the keyword text of every entry
// that case-folds it and compares each search word at each keyword start.
void BM_Baseline(benchmark::State& state) {
    Workspace& ws = bench_workspace(int(state.range(0)), false);
    const std::vector<std::u16string> words = fold_words(search_texts[state.range(1)]);
    for (auto _ : state) {
        long long matches = 0;
        std::u16string folded;
        for (const QString& entry : std::as_const(ws.SFdb_heads)) {
            const QStringView keys = read_heads_entry(entry).keys;
            folded.clear();
            fold_into(keys, folded);
            for (std::size_t p = 0; p < folded.size(); ++p) {
                if (p > 0 && folded[p - 1] != u' ')
                    continue;
                for (const std::u16string& w : words)
                    matches += folded.compare(p, w.size(), w) == 0;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
}

void body_search(benchmark::State& state, const QString& word) {
    Workspace& ws = bench_workspace(int(state.range(0)), false);
    ws.SFin_keys = {word};
    for (auto _ : state) {
        rerate_ListViewHeadLines(ws, word, true);
        benchmark::DoNotOptimize(ws.lv_rows.size());
    }
    state.counters["rows"] = double(ws.lv_rows.size());
}
void BM_BodySearchCommon(benchmark::State& state) {
    body_search(state, QStringLiteral("cat"));
}
void BM_BodySearchAbsent(benchmark::State& state) {
    body_search(state, QStringLiteral("zqx"));
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        b->Arg(n);
}
void sizes_words(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000, 1000000})
        for (int w = 0; w < 4; ++w)
            b->Args({n, w});
}

} // namespace

BENCHMARK(BM_ReadBytes)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexBuild)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndIndex)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateNotes)->Apply(sizes_words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateTasks)->Apply(sizes_words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Apply(sizes_words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodySearchCommon)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodySearchAbsent)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
