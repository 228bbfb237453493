// The word filter on chat lines: 10,000 listed words (two to four Chinese
// characters), lines of 60 characters with and without listed words.
// Reports lines per second for masking and for the search.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/utils/SensitiveWordFilter.h"

using quorvel::utils::SensitiveWordFilter;

namespace {
constexpr int kWords = 10000;

std::string cjk(unsigned index) {
  // Characters from U+4E00 on, three UTF-8 bytes each.
  const unsigned cp = 0x4E00 + index % 0x5000;
  std::string s;
  s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
  s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  return s;
}

void registerWords() {
  static bool done = [] {
    std::string list;
    unsigned seed = 12345;
    for (int i = 0; i < kWords; ++i) {
      const int len = 2 + i % 3;
      for (int k = 0; k < len; ++k) {
        seed = seed * 1103515245u + 12345u;
        list += cjk((seed >> 8) % 2000);
      }
      list += '\n';
    }
    SensitiveWordFilter::regSensitiveWordsFromBin(std::string_view(list));
    return true;
  }();
  (void)done;
}

std::string line(bool withWord) {
  std::string s;
  for (int i = 0; i < 60; ++i) s += cjk(3000 + i * 7);  // outside the words' characters
  if (withWord) s.replace(s.size() / 2, 0, cjk(0) + cjk(1));
  return s;
}

void BM_Mask(benchmark::State& state) {
  registerWords();
  const std::string text = line(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(SensitiveWordFilter::replaceSensitiveWord(text));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mask)->Arg(0)->Arg(1);

void BM_Find(benchmark::State& state) {
  registerWords();
  const std::string text = line(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(SensitiveWordFilter::findSensitiveWordsIn(text));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Find)->Arg(0)->Arg(1);

void BM_Register(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < kWords; ++i)
    list += cjk(static_cast<unsigned>(i)) + cjk(static_cast<unsigned>(i * 7)) + "\n";
  for (auto _ : state) SensitiveWordFilter::regSensitiveWordsFromBin(std::string_view(list));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_Register);
}  // namespace

BENCHMARK_MAIN();
