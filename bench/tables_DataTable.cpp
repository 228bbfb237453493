// Loading a cfg of 20,000 records, and 1,000,000 record look-ups by key.
// Reports records per second and look-ups per second, against bare ones: the
// lines split by hand into their fields, numbers read with from_chars, texts
// kept, the nested list of the last field kept as its text (so the bare load
// does less than the table, which reads the list); and the look-ups in an
// unordered_map by number, a text key read as a number first. The ratios
// come last.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "RatioReporter.h"

#include "client/utils/DataTable.h"
#include "client/utils/Value.h"

using quorvel::utils::DataTable;
using quorvel::utils::Value;

namespace {
// Ids run from 100000 to 100000 + kRecords - 1, here 119999; the look-up benchmarks wrap their
// keys by kRecords to stay in that range.
constexpr int kRecords = 20000;
constexpr int kLookups = 1000000;

// The text is built on the first call and kept for the life of the program, so later callers share
// one string and its making is not repeated.
const std::string& sampleCfg() {
  static const std::string text = [] {
    std::string s = "<item>\r\n[id:int,name:String,quality:int,price,desc:String,award]\r\n";
    for (int i = 0; i < kRecords; ++i) {
      // Record i = 1 comes out as {100001;物品1;1;1.500000;一件普通的物品;[1,[3002,1],4.5]}. No value holds
      // a semicolon, which lets bareLoad split on it blindly.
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
    // Built anew in each iteration, so the timing covers building the table, fetching it and
    // destroying it.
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
    // 7919 shares no factor with 20,000, so the 1,024 ids are all different, and each one is in
    // the table: i = 3 gives 23757 % 20000 = 3757, id 103757.
    int id = 100000 + (i * 7919) % kRecords;
    keys.push_back(i % 2 ? Value(id) : Value(std::to_string(id)));
  }
  for (auto _ : state) {
    size_t found = 0;
    // The mask cycles through the keys without a division; it works because their count, 1024, is
    // a power of two.
    for (int i = 0; i < kLookups; ++i) found += table.getRecord("item", keys[i & 1023]) != nullptr;
    // Every key exists, so a lower count means that look-ups failed, and the run is reported as an
    // error, not as a time.
    if (found != static_cast<size_t>(kLookups)) state.SkipWithError("a look-up missed");
    benchmark::DoNotOptimize(found);
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(kLookups) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetRecord)->Unit(benchmark::kMillisecond);

using BareField = std::variant<int64_t, double, std::string>;
struct BareTable {
  std::vector<std::vector<BareField>> records;
  // Maps an id to an index in records, which stays valid when that vector grows and moves its
  // elements.
  std::unordered_map<int64_t, size_t> byId;
};

BareTable bareLoad(std::string_view text) {
  BareTable t;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 2;
    // Skips the tag line and the column header. The length test also keeps the size() - 2 below
    // from wrapping round.
    if (line.size() < 2 || line.front() != '{') continue;
    line = line.substr(1, line.size() - 2);
    std::vector<BareField> fields;
    // The <= lets an empty last field still be added; after the last field, from is size() + 1 and
    // the loop ends.
    for (size_t f = 0, from = 0; from <= line.size(); ++f) {
      size_t semi = line.find(';', from);
      if (semi == std::string_view::npos) semi = line.size();
      const std::string_view v = line.substr(from, semi - from);
      from = semi + 1;
      // Types go by position in the sample's header: 0 is id, 2 quality, 3 price. Another column
      // order needs changes here.
      if (f == 0 || f == 2) {  // int
        int64_t n = 0;
        // Text that is not a number leaves n at 0, as from_chars does not touch it on failure.
        std::from_chars(v.data(), v.data() + v.size(), n);
        fields.emplace_back(n);
      } else if (f == 3) {  // number
        double d = 0;
        std::from_chars(v.data(), v.data() + v.size(), d);
        fields.emplace_back(d);
      } else {
        fields.emplace_back(std::string(v));
      }
    }
    // Must come before the push_back: the current size is the index the record is about to get,
    // and fields is moved from afterwards. A repeated id would keep its first index.
    t.byId.emplace(std::get<int64_t>(fields.front()), t.records.size());
    t.records.push_back(std::move(fields));
  }
  return t;
}

void BM_BareLoad(benchmark::State& state) {
  const std::string& text = sampleCfg();
  for (auto _ : state) {
    BareTable t = bareLoad(text);
    benchmark::DoNotOptimize(t.records.data());
  }
}
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond);

void BM_BareGetRecord(benchmark::State& state) {
  const BareTable table = bareLoad(sampleCfg());
  std::vector<std::variant<int64_t, std::string>> keys;
  for (int i = 0; i < 1024; ++i) {
    // The same ids in the same order as in BM_GetRecord, again with odd places as numbers and even
    // ones as texts, so both sides do equal work.
    int id = 100000 + (i * 7919) % kRecords;
    if (i % 2)
      keys.emplace_back(int64_t(id));
    else
      keys.emplace_back(std::to_string(id));
  }
  for (auto _ : state) {
    size_t found = 0;
    for (int i = 0; i < kLookups; ++i) {
      const auto& k = keys[i & 1023];
      int64_t id = 0;
      if (const auto* n = std::get_if<int64_t>(&k)) {
        id = *n;
      } else {
        const std::string& s = std::get<std::string>(k);
        std::from_chars(s.data(), s.data() + s.size(), id);
      }
      // Only the index is asked; the record itself is not touched.
      found += table.byId.count(id);
    }
    if (found != static_cast<size_t>(kLookups)) state.SkipWithError("a look-up missed");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_BareGetRecord)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // The names must match the functions registered with BENCHMARK above, so a rename has to be
  // repeated here.
  bench::RatioReporter reporter({
      {"loading 20,000 records (the bare load leaves the lists as text)", "BM_LoadCfg",
       "BM_BareLoad", "none; for scale"},
      {"1,000,000 look-ups by key", "BM_GetRecord", "BM_BareGetRecord", ">= 0.5"},
  });
  return bench::runWithRatios(argc, argv, reporter);
}
