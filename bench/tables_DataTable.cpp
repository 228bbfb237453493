// Loading a cfg of 20,000 records, and 1,000,000 record look-ups by key.
// Reports records per second and look-ups per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/utils/DataTable.h"
#include "client/utils/Value.h"

using quorvel::utils::DataTable;
using quorvel::utils::Value;

namespace {
constexpr int kRecords = 20000;
constexpr int kLookups = 1000000;

const std::string& sampleCfg() {
  static const std::string text = [] {
    std::string s = "<item>\r\n[id:int,name:String,quality:int,price,desc:String,award]\r\n";
    for (int i = 0; i < kRecords; ++i) {
      s.append("{").append(std::to_string(100000 + i)).append(";物品");
      s.append(std::to_string(i)).append(";").append(std::to_string(i % 6)).append(";");
      s.append(std::to_string(i * 1.5)).append(";一件普通的物品;[1,[3002,");
      s.append(std::to_string(i % 50)).append("],4.5]}\r\n");
    }
    return s;
  }();
  return text;
}

void BM_LoadCfg(benchmark::State& state) {
  const std::string& text = sampleCfg();
  for (auto _ : state) {
    DataTable table(text);
    benchmark::DoNotOptimize(table.getTable("item"));
  }
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(kRecords) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadCfg)->Unit(benchmark::kMillisecond);

void BM_GetRecord(benchmark::State& state) {
  DataTable table(sampleCfg());
  // Keys spread over the whole table, as numbers (the usual call) and texts.
  std::vector<Value> keys;
  keys.reserve(1024);
  for (int i = 0; i < 1024; ++i) {
    int id = 100000 + (i * 7919) % kRecords;
    keys.push_back(i % 2 ? Value(id) : Value(std::to_string(id)));
  }
  for (auto _ : state) {
    size_t found = 0;
    for (int i = 0; i < kLookups; ++i) found += table.getRecord("item", keys[i & 1023]) != nullptr;
    if (found != static_cast<size_t>(kLookups)) state.SkipWithError("a look-up missed");
    benchmark::DoNotOptimize(found);
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(kLookups) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetRecord)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
