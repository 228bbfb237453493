// A fight of nine armies against nine over ten rounds, each side's first
// round a skill on all nine cells of the other, the last a batch of hits
// that takes every figure of the losing side: played by the whole client in
// a window with the software renderer, as the stand-in server pushes it.
// Measured: the CPU time of each 16 ms turn of the loop from the fight's
// first frame to the city's return (mean and worst against the 16.7 ms of a
// frame) and the peak number of display objects on the stage, the fight
// ending as the battle road ends it: the result screen's button taken and
// the city back. Against the bare floor of the same work done the best
// plain way: frames of the fight taken down as it plays (every 20th turn),
// then drawn by hand picture by picture (BarePictures.h) and presented
// whole, in a window of the same flags on the same kind of renderer as the
// client's (software, or the GPU renderer SDL_RENDER_DRIVER names). For
// scale, the floor of a window presenting one full-screen picture a frame.
// Apart, the script built from a fight of fifty rounds. The ratio comes last.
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
#include <vector>

#include "BarePictures.h"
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
// The fight's frames as pictures, and the client's renderer.
std::unique_ptr<bare::FramePictures> gFrames;
bool gSoftware = true;
constexpr int kTakeEvery = 20;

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
    gSoftware = c.renderer->software();
    const int drawnBefore = c.display().framesRendered();
    const int64_t pixelsBefore = c.display().pixelsDrawn();
    gFrames = std::make_unique<bare::FramePictures>(
        c.renderer->window() ? SDL_GetWindowPixelFormat(c.renderer->window())
                             : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
    while (!c.scriptDone() && turns < 20000) {
      const double before = processCpuMs();
      c.runtime.advance(16);
      const double spent = processCpuMs() - before;
      total += spent;
      worst = std::max(worst, spent);
      ++turns;
      peak = std::max(peak, objectsUnder(c.display().stage()));
      if (turns % kTakeEvery == 0 && inBattle()) {
        platform::display::RenderState base;
        base.world = c.display().stage().stageToWindow();
        c.display().stage().render(*gFrames, base);
        gFrames->endFrame();
      }
    }
    if (inBattle() || !c.scriptDone() || c.failed)
      return state.SkipWithError("the fight did not end with the city back");
    gMeanMs = total / turns;
    state.counters["mean_ms"] = gMeanMs;
    state.counters["worst_ms"] = worst;
    state.counters["turns"] = turns;
    state.counters["peak_objects"] = peak;
    state.counters["frames_taken"] = double(gFrames->frames().size());
    // The client draws only what changed where the renderer keeps its pixels.
    const double drawn = c.display().framesRendered() - drawnBefore;
    const double area = double(c.display().pixelsDrawn() - pixelsBefore) /
                        (double(bench::WindowClient::kWidth) * bench::WindowClient::kHeight);
    state.counters["drawn/100"] = 100.0 * drawn / turns;
    state.counters["area_a_drawn_frame"] = drawn > 0 ? area / drawn : 0;
    std::printf(
        "9 against 9, 10 rounds: %d turns, frame CPU mean %.2f ms, worst %.2f ms "
        "(a frame is %.1f ms), peak %d display objects; %.0f frames drawn, each %.2f of the "
        "window on average\n",
        turns, gMeanMs, worst, kFrameMs, peak, drawn, drawn > 0 ? area / drawn : 0.0);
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

// The same pictures at the same places, drawn by hand and presented whole,
// one taken frame after the other.
void BM_BareFightFrames(benchmark::State& state) {
  if (!gFrames || gFrames->frames().empty()) return state.SkipWithError("no frames taken");
  constexpr int w = bench::WindowClient::kWidth, h = bench::WindowClient::kHeight;
  if (gSoftware) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return state.SkipWithError("no window");
  SDL_Renderer* r = gSoftware ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_Surface* out = gSoftware ? SDL_GetWindowSurface(window) : nullptr;
  if (!r && !out) {
    SDL_DestroyWindow(window);
    return state.SkipWithError("no renderer");
  }
  const auto& frames = gFrames->frames();
  const std::vector<bool> opaque = gFrames->opaqueOnes();
  std::vector<bool> clear;
  for (const auto& f : frames) clear.push_back(!bare::FramePictures::covered(f, opaque, w, h));
  size_t i = 0, quads = 0;
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const auto& f = frames[i];
    quads += f.size();
    if (out) {
      gFrames->draw(out, f, clear[i]);
      SDL_UpdateWindowSurface(window);
    } else {
      gFrames->draw(r, f);
      SDL_RenderPresent(r);
    }
    i = (i + 1) % frames.size();
  }
  state.counters["pictures"] = double(gFrames->pictures());
  state.counters["quads_a_frame"] =
      double(quads) / double(std::max<int64_t>(state.iterations(), 1));
  state.counters["turned_left_out"] = gFrames->turned();
  if (r) SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}

// The floor of a window: a full-screen picture presented a frame.
void BM_BareFullScreenLoop(benchmark::State& state) {
  bare::fullScreenLoop(state, bench::WindowClient::kWidth, bench::WindowClient::kHeight);
}

BENCHMARK(BM_NineAgainstNineFight)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeScriptFiftyRounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFightFrames)->Apply([](benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Repetitions(3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
});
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
    const double floorMs = r.nanoseconds("BM_BareFullScreenLoop/repeats:3/process_time") / 1e6;
    const double bareMs = r.nanoseconds("BM_BareFightFrames/repeats:3/process_time") / 1e6;
    if (gMeanMs > 0)
      std::printf(
          "a fight's frame against the 16.7 ms of a frame: ours / frame = %.2f (goal >= 1)\n",
          kFrameMs / gMeanMs);
    if (gMeanMs > 0 && floorMs > 0)
      std::printf(
          "for scale, one full-screen picture presented a frame (%.2f ms): ours / floor = %.2f\n",
          floorMs, floorMs / gMeanMs);
    if (gMeanMs > 0 && bareMs > 0)
      std::printf(
          "a fight's frame (%s renderer) against the same pictures drawn by hand and presented "
          "(%.2f ms): ours / bare frame rate = %.2f (goal >= 0.8)\n",
          gSoftware ? "software" : "GPU", bareMs, bareMs / gMeanMs);
  };
  const int code = bench::runWithRatios(argc, argv, reporter);
  return code;
}
