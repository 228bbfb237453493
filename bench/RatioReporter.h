#pragma once
// A console reporter that, after the usual table, prints for each pair of
// benchmarks the throughput of ours over the bare baseline's (the baseline's
// time over ours): with repetitions, of the fastest repetition of each (the
// "min" statistic that benchmarks register with withFastest), which a busy
// machine disturbs least; CPU time, for the same reason. The pairs' lines come
// last, so the last line of the output is a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Adds the "min" statistic over repetitions to a benchmark.
inline benchmark::internal::Benchmark* withFastest(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string label;
    std::string ours;  // run names, as in the table ("ReceiveSession/64")
    std::string bare;
    std::string goal;  // printed after the ratio, e.g. ">= 0.8"
  };

  explicit RatioReporter(std::vector<Pair> pairs) : mPairs(std::move(pairs)) {}

  // Lines printed after the table and before the ratios, and after them
  // (a figure that is no ratio of times, which then comes last).
  std::function<void(const RatioReporter&)> beforeRatios;
  std::function<void()> afterRatios;

  // The time of a run in nanoseconds (its fastest repetition, else its
  // median); 0 when it did not run.
  double nanoseconds(const std::string& name) const {
    auto it = mTimes.find(name);
    return it == mTimes.end() ? 0 : it->second;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      const double ns =
          r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
      const int rank = r.run_type == Run::RT_Iteration ? 1
                       : r.aggregate_name == "median"  ? 2
                       : r.aggregate_name == "min"     ? 3
                                                       : 0;
      if (rank == 0 || rank < mRank[name]) continue;
      mRank[name] = rank;
      mTimes[name] = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    if (beforeRatios) beforeRatios(*this);
    for (const Pair& p : mPairs) {
      const double ours = nanoseconds(p.ours), bare = nanoseconds(p.bare);
      if (ours <= 0 || bare <= 0) continue;
      std::printf("%s: ours / bare throughput = %.2f (goal %s)\n", p.label.c_str(), bare / ours,
                  p.goal.c_str());
    }
    if (afterRatios) afterRatios();
    std::fflush(stdout);
  }

 private:
  std::vector<Pair> mPairs;
  std::map<std::string, double> mTimes;
  std::map<std::string, int> mRank;  // which kind of figure mTimes holds
};

// Runs the benchmarks of the executable with the reporter.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
