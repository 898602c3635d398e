/*
 * Holds benchmark results against their baselines and targets in a closing table. Each batch of
 * runs passes through ReportRuns, which records the times of usable runs by family and arguments,
 * adds baseline and ratio counters where it can work them out, and queues table rows before the
 * usual console printing. Finalize prints the queued rows with a verdict read from the target
 * text. Ratios use times already recorded, so a baseline family must run before those measured
 * against it.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The multiplier is the number of units in a second, so 2500 in microseconds gives 2500 * 1e3 /
// 1e6 = 2.5 ms.
double to_ms(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Only the median stands for a repeated benchmark; a single run for itself.
bool is_figure(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred)
        return false;
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate)
        return run.aggregate_name == "median";
    return run.repetitions <= 1;
}

double counter(const benchmark::BenchmarkReporter::Run& run, const std::string& name) {
    const auto it = run.counters.find(name);
    // An absent counter reads as 0, which Finalize shows as a dash for a baseline or ratio and
    // verdict takes as no figure.
    return it == run.counters.end() ? 0.0 : it->second.value;
}

// A target as the table gives it: "<= 1.5x", "<= 2x (1M: 3x)",
// "<= 8 ms (1M: 16 ms)". The limit that holds for `args` (the record count
// first), on the ratio for "x" and on the figure otherwise.
struct Limit {
    // Stays 0 when the target has no "<=", which verdict takes as nothing to judge.
    double value = 0;
    bool on_ratio = true;
};
Limit limit_of(const std::string& target, const std::string& args) {
    Limit limit;
    const std::size_t le = target.find("<=");
    if (le == std::string::npos)
        return limit;
    const bool big = args.rfind("1000000", 0) == 0;
    const std::size_t big_at = target.find("1M:");
    // For "<= 8 ms (1M: 16 ms)", args "1000000/2" start the reading after "1M:" and give 16, while
    // "1000/2" starts it after "<=" and gives 8.
    const std::size_t at = big && big_at != std::string::npos ? big_at + 3 : le + 2;
    char* end = nullptr;
    limit.value = std::strtod(target.c_str() + at, &end);
    while (*end == ' ')
        ++end;
    limit.on_ratio = *end == 'x';
    return limit;
}

const char* verdict(const std::string& target, const std::string& args, double figure,
                    double ratio) {
    const Limit limit = limit_of(target, args);
    if (limit.value <= 0)
        return "";
    const double value = limit.on_ratio ? ratio : figure;
    if (value <= 0)
        return "no figure";
    return value <= limit.value ? "met" : "missed";
}

} // namespace

RatioReporter::RatioReporter(std::vector<Measure> measures)
    : ConsoleReporter(OO_Tabular), measures_(std::move(measures)) {}

std::vector<const Measure*> RatioReporter::measures_of(const Run& run) const {
    std::vector<const Measure*> found;
    for (const Measure& m : measures_)
        if (m.family == run.run_name.function_name)
            found.push_back(&m);
    return found;
}

void RatioReporter::add_ratio(Run& run) {
    for (const Measure* m : measures_of(run)) {
        // A ratio of times would not fit a figure taken from a counter, and without a baseline
        // family there is no time to look up.
        if (m->baseline.empty() || !m->figure_counter.empty())
            continue;
        const auto base = times_.find(m->baseline + "/" + run.run_name.args);
        if (base != times_.end() && base->second > 0) {
            run.counters[m->baseline_counter] = base->second;
            run.counters[m->ratio_counter] = to_ms(run) / base->second;
        }
    }
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        // Noted before the filter, since is_figure turns failed runs away and the exit status
        // depends on them.
        any_error_ = any_error_ || run.error_occurred;
        if (!is_figure(run))
            continue;
        times_[run.run_name.function_name + "/" + run.run_name.args] = to_ms(run);
        // Must come before the rows are built, as they read baseline and ratio back from the run's
        // counters.
        add_ratio(run);
        for (const Measure* m : measures_of(run)) {
            const double figure =
                m->figure_counter.empty() ? to_ms(run) : counter(run, m->figure_counter);
            rows_.push_back({m->label, run.run_name.args, m->unit, m->target, figure,
                             counter(run, m->baseline_counter), counter(run, m->ratio_counter)});
        }
    }
    ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (rows_.empty())
        return;
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-48s %-10s %12s %14s %8s  %-22s %s\n", "measure", "records", "figure",
                 "baseline", "ratio", "target", "verdict");
    for (const Row& r : rows_) {
        char ratio[32] = "-", baseline[32] = "-";
        if (r.ratio > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", r.ratio);
        if (r.baseline > 0)
            std::snprintf(baseline, sizeof baseline, "%.3f %s", r.baseline, r.unit.c_str());
        std::fprintf(out, "%-48s %-10s %9.3f %-2s %14s %8s  %-22s %s\n", r.label.c_str(),
                     r.args.c_str(), r.figure, r.unit.c_str(), baseline, ratio,
                     r.target.empty() ? "-" : r.target.c_str(),
                     verdict(r.target, r.args, r.figure, r.ratio));
    }
    std::fflush(out);
}

int run_with_ratios(int argc, char** argv, std::vector<Measure> measures) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so an option still left here is refused
    // before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(measures));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.any_error() ? 1 : 0;
}
