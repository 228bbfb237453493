// A fight of nine armies against nine over ten rounds, each side's first
// round a skill on all nine cells of the other, the last a batch of hits
// that takes every figure of the losing side: played by the whole client in
// a window with the software renderer, as the stand-in server pushes it.
// Measured: the CPU time of each 16 ms turn of the loop from the fight's
// first frame to the city's return (mean and worst against the 16.7 ms of a
// frame) and the peak number of display objects on the stage, the fight
// ending as the battle road ends it: the result screen's button taken and
// the city back. Against the bare floor of a window presenting a full-screen
// picture a frame. Apart, the script built from a fight of fifty rounds.
// The ratio comes last.
#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "BareWindow.h"
#include "RatioReporter.h"
#include "WindowClient.h"
#include "client/Game.h"
#include "client/model/Model.h"
#include "client/model/battle/BattleScriptBuilder.h"
#include "client/model/battle/FightResultModel.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/DataTable.h"
#include "platform/display/Container.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// The fight as protobuf text: the lord (10003) on side 1, which wins.
std::string nineAgainstNine(int rounds) {
  std::ostringstream t;
  t << "iid: 9100 user1: 10003 user2: 20001 winner: 1 "
    << "p1Leader: 10001 p1LeaderLv: 12 p2Leader: 10002 p2LeaderLv: 9 ";
  for (int side = 1; side <= 2; ++side)
    for (int i = 0; i < 9; ++i)
      t << "p" << side << "Fighters { index: " << i << " general: " << (side == 1 ? 10001 : 10002)
        << " generalLv: 10 army: " << 1 + i % 3 << " armyNum: 1000 hp: 800 force: 60 } ";
  auto skill = [&t](int index) {
    std::ostringstream xs, ys, cells, hurts;
    for (int c = 0; c < 9; ++c) {
      const char* sep = c ? ", " : "";
      cells << sep << c;
      xs << sep << 1 + c % 3;
      ys << sep << 1 + c / 3;
      hurts << sep << 40;
    }
    t << "index: " << index << " attack: 0 skill: 7 skillTargetIndex: [" << cells.str()
      << "] skillTargetX: [" << xs.str() << "] skillTargetY: [" << ys.str()
      << "] skillTargetHurt: [" << hurts.str() << "]";
  };
  for (int r = 0; r < rounds; ++r) {
    t << "rounds { ";
    const bool last = r + 1 == rounds;
    for (int side = 1; side <= 2; ++side) {
      for (int i = 0; i < 9; ++i) {
        t << "p" << side << "ArmyActions { ";
        if (r == 0 && i == 0) {
          skill(i);
        } else {
          // The winner's last blows take all that is left of every army.
          const int hurt = last ? (side == 1 ? 1000 : 0) : 20 + 5 * i;
          t << "index: " << i << " attack: " << i << " hurt: " << hurt;
        }
        t << " } ";
      }
      if (last) break;  // the losing side does not strike back
    }
    t << "} ";
  }
  return t.str();
}

// The battle scenario's lord and rules, with this fight pushed instead.
std::string scenarioText() {
  std::string base = bench::readFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/battle.txt");
  base = base.substr(0, base.find("\npush {"));
  return base +
         "\npush {\n  after_ms: 4000\n  send {\n    [type.googleapis.com/xp.data.FightResult] {\n" +
         nineAgainstNine(10) + "\n    }\n  }\n}\n";
}

bool inBattle() {
  auto* game = quorvel::Game::instance();
  auto scene = game ? game->sceneManager()->currentScene() : nullptr;
  return std::dynamic_pointer_cast<quorvel::scenes::BattleScene>(scene) != nullptr;
}

int objectsUnder(const platform::display::DisplayObject& o) {
  int n = 1;
  if (auto* c = dynamic_cast<const platform::display::Container*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) n += objectsUnder(*c->getChildAt(i));
  return n;
}

// The process's CPU: a GPU renderer that rasterises on the CPU does so on
// threads of its own.
double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double gMeanMs = 0;

void BM_NineAgainstNineFight(benchmark::State& state) {
  for (auto _ : state) {
    bench::WindowClient c(scenarioText());
    if (c.failed || !c.run(bench::kLogIn)) return state.SkipWithError("the city did not show");
    for (int turn = 0; turn < 2000 && !inBattle(); ++turn) c.runtime.advance(16);
    if (!inBattle()) return state.SkipWithError("no fight came");
    // The road's end: the result screen's button taken, the city again.
    c.start(
        "wait-view ZhanDouShengLi 120000\n"
        "tap ZhanDouShengLi Btn_ZhanDouShengLi 30000\n"
        "wait-view MainHead 30000\n");
    double total = 0, worst = 0;
    int turns = 0, peak = 0;
    while (!c.scriptDone() && turns < 20000) {
      const double before = processCpuMs();
      c.runtime.advance(16);
      const double spent = processCpuMs() - before;
      total += spent;
      worst = std::max(worst, spent);
      ++turns;
      peak = std::max(peak, objectsUnder(c.display().stage()));
    }
    if (inBattle() || !c.scriptDone() || c.failed)
      return state.SkipWithError("the fight did not end with the city back");
    gMeanMs = total / turns;
    state.counters["mean_ms"] = gMeanMs;
    state.counters["worst_ms"] = worst;
    state.counters["turns"] = turns;
    state.counters["peak_objects"] = peak;
    std::printf(
        "9 against 9, 10 rounds: %d turns, frame CPU mean %.2f ms, worst %.2f ms "
        "(a frame is %.1f ms), peak %d display objects\n",
        turns, gMeanMs, worst, kFrameMs, peak);
  }
}

void BM_MakeScriptFiftyRounds(benchmark::State& state) {
  const quorvel::utils::DataTable tables(
      bench::readFile(std::string(QV_BINARY_DIR) + "/assets/data/cfg.txt"), "pack tables");
  ::xp::data::FightResult fight;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(nineAgainstNine(50), &fight))
    return state.SkipWithError("the fight does not parse");
  size_t commands = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = quorvel::model::Model::create<quorvel::model::FightResultModel>(&tables, 10003);
    model->fill(fight);
    state.ResumeTiming();
    commands = quorvel::model::makeScript(*model)["cmds"].size();
  }
  state.counters["commands"] = double(commands);
}

// The bare floor: a full-screen picture presented a frame.
void BM_BareFullScreenLoop(benchmark::State& state) {
  bare::fullScreenLoop(state, bench::WindowClient::kWidth, bench::WindowClient::kHeight);
}

BENCHMARK(BM_NineAgainstNineFight)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeScriptFiftyRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFullScreenLoop)->Apply([](benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Repetitions(3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
});

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string settings = std::filesystem::temp_directory_path() / "qv-bench-battle";
  std::filesystem::remove_all(settings);
  setenv("QUORVEL_SETTINGS_DIR", settings.c_str(), 1);
  platform::runtime::setTraceToStderr(false);
  bench::RatioReporter reporter({});
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    const double bareMs = r.nanoseconds("BM_BareFullScreenLoop/repeats:3/process_time") / 1e6;
    if (gMeanMs > 0)
      std::printf(
          "a fight's frame against the 16.7 ms of a frame: ours / frame = %.2f (goal >= 1)\n",
          kFrameMs / gMeanMs);
    if (gMeanMs > 0 && bareMs > 0)
      std::printf(
          "a fight's frame against the bare full-screen loop's (%.2f ms): ours / bare frame rate "
          "= %.2f (goal >= 0.8)\n",
          bareMs, bareMs / gMeanMs);
  };
  const int code = bench::runWithRatios(argc, argv, reporter);
  return code;
}
