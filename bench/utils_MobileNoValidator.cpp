// The operator's number test per call, against std::binary_search on the
// same 54 prefixes after the same check of the text (eleven digits), over a
// mix of accepted and refused 11-digit numbers.
// Prints the ratio last.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "client/utils/MobileNoValidator.h"

namespace {

using quorvel::utils::MobileNoValidator;

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }

std::vector<std::string> numbers() {
  std::vector<std::string> out;
  for (int p :
       {1300100, 1300115, 1300129, 1300130, 1300189, 1300195, 1301100, 1301113, 1301114, 1399999})
    out.push_back(std::to_string(p) + "4321");
  return out;
}

void BM_Validator(benchmark::State& state) {
  const auto list = numbers();
  size_t i = 0, accepted = 0;
  for (auto _ : state) {
    accepted += MobileNoValidator::validator(list[i]);
    i = (i + 1) % list.size();
  }
  benchmark::DoNotOptimize(accepted);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Validator)->Apply(fastest);

void BM_BareBinarySearch(benchmark::State& state) {
  const auto list = numbers();
  const auto& prefixes = MobileNoValidator::prefixes();
  size_t i = 0, accepted = 0;
  for (auto _ : state) {
    const std::string& n = list[i];
    // The same checks of the text as the validator's: eleven digits.
    if (n.size() == 11 &&
        std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      int prefix = 0;
      for (size_t d = 0; d < 7; ++d) prefix = prefix * 10 + (n[d] - '0');
      accepted += std::binary_search(prefixes.begin(), prefixes.end(), prefix);
    }
    i = (i + 1) % list.size();
  }
  benchmark::DoNotOptimize(accepted);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBinarySearch)->Apply(fastest);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({
      {"checking a number against the prefixes", "BM_Validator", "BM_BareBinarySearch", ">= 0.8"},
  });
  return bench::runWithRatios(argc, argv, reporter);
}
