// The word filter on chat lines: 10,000 listed words (two to four Chinese
// characters), lines of 60 characters with and without listed words.
// Reports lines per second for masking and for the search, against a bare
// search of the same words in a hash set of them (every place, every length
// of a listed word, the longest found taken; masked with "*" per
// character). The ratios come last.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "RatioReporter.h"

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

// The words as the bare search holds them.
std::unordered_set<std::string>& bareWords() {
  static std::unordered_set<std::string> words;
  return words;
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
    for (size_t at = 0, end; at < list.size(); at = end + 1) {
      end = list.find('\n', at);
      bareWords().emplace(list.substr(at, end - at));
    }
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

size_t utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The longest listed word at each place (two to four characters); its bytes, or 0.
size_t bareMatchAt(std::string_view text, size_t at, std::string& probe) {
  size_t best = 0, end = at;
  for (int chars = 1; chars <= 4 && end < text.size(); ++chars) {
    end += utf8Length(static_cast<unsigned char>(text[end]));
    if (chars < 2) continue;
    probe.assign(text.substr(at, end - at));
    if (bareWords().count(probe)) best = end - at;
  }
  return best;
}

void BM_BareMask(benchmark::State& state) {
  registerWords();
  const std::string text = line(state.range(0) != 0);
  std::string probe;
  for (auto _ : state) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
      const size_t n = bareMatchAt(text, at, probe);
      if (n == 0) {
        const size_t one = utf8Length(static_cast<unsigned char>(text[at]));
        out.append(text, at, one);
        at += one;
        continue;
      }
      for (size_t k = at; k < at + n; k += utf8Length(static_cast<unsigned char>(text[k])))
        out.push_back('*');
      at += n;
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareMask)->Arg(0)->Arg(1);

void BM_BareFind(benchmark::State& state) {
  registerWords();
  const std::string text = line(state.range(0) != 0);
  std::string probe;
  for (auto _ : state) {
    std::optional<std::string> found;
    for (size_t at = 0; at < text.size() && !found;
         at += utf8Length(static_cast<unsigned char>(text[at])))
      if (const size_t n = bareMatchAt(text, at, probe)) found = text.substr(at, n);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareFind)->Arg(0)->Arg(1);

void BM_Register(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < kWords; ++i)
    list += cjk(static_cast<unsigned>(i)) + cjk(static_cast<unsigned>(i * 7)) + "\n";
  for (auto _ : state) SensitiveWordFilter::regSensitiveWordsFromBin(std::string_view(list));
  state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_Register);
}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({
      {"masking a line without listed words", "BM_Mask/0", "BM_BareMask/0", ">= 0.5"},
      {"masking a line with a listed word", "BM_Mask/1", "BM_BareMask/1", ">= 0.5"},
      {"searching a line without listed words", "BM_Find/0", "BM_BareFind/0", ">= 0.5"},
      {"searching a line with a listed word", "BM_Find/1", "BM_BareFind/1", ">= 0.5"},
  });
  return bench::runWithRatios(argc, argv, reporter);
}
