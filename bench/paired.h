#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The middle value (the mean of the two middle ones for an even count).
inline double median_of(std::vector<double> values) {
    if (values.empty())
        return 0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + mid) + upper) / 2;
}

// Seconds `step` took; false from `step` makes it negative.
template <class Step> double timed_seconds(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = step();
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok ? s : -1;
}

// Runs the baseline and the measure alternately, `pairs` turns, so both see
// the same load of a shared machine; `prepare` runs untimed between them. Counters: "measure_ms"
// and "baseline" the medians of each side, "ratio" the median of the turns' own ratios. The
// benchmark must use manual time and one iteration; its time is the
// measure's median.
template <class Baseline, class Prepare, class Measure>
void run_prepared_pairs(benchmark::State& state, int pairs, Baseline&& baseline, Prepare&& prepare,
                        Measure&& measure) {
    std::vector<double> measures, baselines, ratios;
    for (auto _ : state) {
        for (int turn = 0; turn < pairs; ++turn) {
            const double b = timed_seconds(baseline);
            prepare();
            const double m = b < 0 ? -1 : timed_seconds(measure);
            if (b < 0 || m < 0) {
                state.SkipWithError(b < 0 ? "the baseline failed" : "the measure failed");
                return;
            }
            measures.push_back(m * 1e3);
            baselines.push_back(b * 1e3);
            ratios.push_back(m / b);
        }
        state.SetIterationTime(median_of(measures) / 1e3);
    }
    state.counters["measure_ms"] = median_of(measures);
    state.counters["baseline"] = median_of(baselines);
    state.counters["ratio"] = median_of(ratios);
    state.counters["pairs"] = double(ratios.size());
}

// The same without a step between the two sides.
template <class Baseline, class Measure>
void run_pairs(benchmark::State& state, int pairs, Baseline&& baseline, Measure&& measure) {
    run_prepared_pairs(
        state, pairs, baseline, [] {}, measure);
}
