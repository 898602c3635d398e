#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// One line of the closing table: a benchmark family, what it is measured
// against, and the goal for the ratio. A family may give several lines.
struct Measure {
    std::string family;   // benchmark function name, e.g. "BM_BodySearchCommon"
    std::string label;    // what the table calls it
    std::string baseline; // the baseline family run earlier, same arguments; or
                          // "" when the benchmark sets the counters "baseline"
                          // and "ratio" itself (paired runs)
    std::string target;   // "<= 2x", "<= 5 ms", or "" for none
    // A counter that holds the figure instead of the time (e.g. a size).
    std::string figure_counter = {};
    std::string unit = "ms";
    // The counters a paired benchmark puts its baseline and ratio in.
    std::string baseline_counter = "baseline";
    std::string ratio_counter = "ratio";
};

// Prints Google Benchmark's own lines, adding a counter "ratio" to every
// measure whose baseline ran before it in this process, and at the end a
// table: measure, figure, baseline, ratio, target. With repetitions, the
// medians are used.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::vector<Measure> measures);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    bool any_error() const { return any_error_; }

  private:
    struct Row {
        std::string label, args, unit, target;
        double figure = 0, baseline = 0, ratio = 0;
    };
    std::vector<const Measure*> measures_of(const Run& run) const;
    void add_ratio(Run& run);

    std::vector<Measure> measures_;
    std::map<std::string, double> times_; // "family/args" -> ms, median when repeated
    std::vector<Row> rows_;
    bool any_error_ = false;
};

// Runs the benchmarks selected on the command line through a RatioReporter;
// 1 when a benchmark reported an error.
int run_with_ratios(int argc, char** argv, std::vector<Measure> measures);
