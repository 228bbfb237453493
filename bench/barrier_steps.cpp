// The tower's cell row climbed from barrier 1 to 101 by single state
// messages, the row read (and so brought up to date) after each, as the tab
// does on every change; against a bare model fed the same messages and read
// back. The row is never rebuilt on the way: only the cells that change are
// touched. The ratio comes last.
#include <benchmark/benchmark.h>

#include <string>

#include "RatioReporter.h"
#include "client/model/BarrierModel.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "xp/data.pb.h"

using namespace quorvel;

namespace {

std::string towerTables() {
  std::string t = "<general>\r\n[tid:int,name:String,figure:int,quality:int]\r\n";
  for (int g = 0; g < 7; ++g)
    t += "{" + std::to_string(50 + g) + ";Enemy" + std::to_string(g) + ";" + std::to_string(g) +
         ";2}\r\n";
  t += "<armyUnits>\r\n[id:int,army1Num:int,army2Num:int]\r\n";
  for (int b = 1; b <= 100; ++b)
    t += "{" + std::to_string(1000 + b) + ";" + std::to_string(10 * b) + ";5}\r\n";
  t += "<barrier>\r\n[index:int,general:int,army:int,addTimesTimes:int,addTimesCost:int]\r\n";
  for (int b = 1; b <= 100; ++b)
    t += "{" + std::to_string(b) + ";" + std::to_string(50 + b % 7) + ";" +
         std::to_string(1000 + b) + ";2;10}\r\n";
  return t;
}

// The climb's messages: each barrier won, each group's award claimed.
std::vector<::xp::data::Barrier> climb() {
  std::vector<::xp::data::Barrier> steps;
  for (int i = 1; i <= 101; ++i) {
    ::xp::data::Barrier m;
    m.set_index(i);
    if (i > 1 && (i - 1) % 5 == 0) m.set_awardindex(i - 1);
    steps.push_back(m);
  }
  return steps;
}

void BM_TowerClimb(benchmark::State& state) {
  utils::DataTable tables(towerTables());
  model::TableSource::Use use(&tables, nullptr);
  const auto steps = climb();
  for (auto _ : state) {
    auto tower = model::Model::create<model::BarrierModel>();
    for (const auto& m : steps) {
      tower->applyBarrier(m);
      benchmark::DoNotOptimize(tower->barrierListCollectioin()->length());
    }
  }
}

void BM_BareModelFed(benchmark::State& state) {
  const auto steps = climb();
  for (auto _ : state) {
    auto bare = model::Model::create<model::Model>("Barrier");
    for (const auto& m : steps) {
      model::Model::Value::Record update;
      update["index"] = m.index();
      if (m.has_awardindex()) update["awardIndex"] = m.awardindex();
      bare->setValues(std::move(update));
      benchmark::DoNotOptimize(bare->getValue("index").asInt());
    }
  }
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }
BENCHMARK(BM_TowerClimb)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareModelFed)->Apply(fastest)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(
      {{"the tower climbed 1 to 101 with its row read, against a bare model", "BM_TowerClimb",
        "BM_BareModelFed", ">= 0.05 (cost <= 20 x)"}});
  return bench::runWithRatios(argc, argv, reporter);
}
