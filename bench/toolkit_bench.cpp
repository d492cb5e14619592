// The toolkit's in-memory cost on the emulated PC, each case beside its
// floors (cases.h). After the usual table comes the ratio of the toolkit's
// time to each floor's, from the same run.
//
//   ./build/bench/toolkit_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cases.h"

namespace {

void Run(benchmark::State& state, const cases::Case* kase) {
  kase->setUp();
  for (auto _ : state)
    kase->step();
  kase->check();
}

// The usual table, then each case's toolkit time over its floors' times. A
// case without a plain floor (the saved screen, where nothing is drawn) has
// the memcpy as its plain floor too.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, the median of them.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.function_name;  // case/kind
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      const std::string kase = name.substr(0, slash), kind = name.substr(slash + 1);
      if (times_.count(kase) == 0) order_.push_back(kase);
      if (median || medians_.count(name) == 0) {
        times_[kase][kind] = run.GetAdjustedCPUTime() * Nanoseconds(run.time_unit);
      }
      if (median) medians_.insert(name);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-12s %12s %12s %7s %12s %7s\n", "cpu ns", "textwin", "memcpy", "ratio", "plain",
                "ratio");
    for (const std::string& kase : order_) {
      auto& kinds = times_[kase];
      if (kinds.count("textwin") == 0) continue;
      if (kinds.count("plain") == 0 && kinds.count("memcpy") != 0) kinds["plain"] = kinds["memcpy"];
      const double textwin = kinds["textwin"];
      std::printf("%-12s %12.0f", kase.c_str(), textwin);
      for (const char* floor : {"memcpy", "plain"}) {
        if (kinds.count(floor) != 0) {
          std::printf(" %12.0f %7.2f", kinds[floor], textwin / kinds[floor]);
        } else {
          std::printf(" %12s %7s", "-", "-");
        }
      }
      std::printf("\n");
    }
  }

 private:
  static double Nanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }
  std::vector<std::string> order_;
  std::map<std::string, std::map<std::string, double>> times_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const cases::Case& kase : cases::All()) {
    const std::string name = std::string(kase.name) + "/" + kase.kind;
    benchmark::RegisterBenchmark(name.c_str(), Run, &kase);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
