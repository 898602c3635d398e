// The rating cache built from a loaded index, against a floor of one pass
// that folds every header text, paired turn by turn (paired.h).
#include "bench_fixture.h"
#include "paired.h"
#include "search/fold.h"
#include "search/rating_cache.h"

namespace {

void BM_RatingCacheBuild(benchmark::State& state) {
    Session& session = bench_session(int(state.range(0)), false);
    const HeaderIndex& heads = std::as_const(session.header_index);
    std::u16string folded;
    run_pairs(
        state, state.range(0) >= 1000000 ? 3 : 7,
        [&] {
            folded.clear();
            for (const HeaderEntry& entry : heads)
                fold_into(entry.header_text, folded);
            benchmark::DoNotOptimize(folded.data());
            return !folded.empty();
        },
        [&] { return build_rating_cache(heads)->size() == heads.size(); });
}

} // namespace

BENCHMARK(BM_RatingCacheBuild)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
