// The client in a window (SDL's dummy video driver, the software renderer),
// on the manual clock against the stand-in server in the same process: the
// login screen at rest, the city at rest (its harvest buttons pulsing), the
// city with nothing moving and the city panned by a drag, each for as many
// frames (16 ms turns of the loop) as the benchmark runs. Counts the frames
// actually drawn per 100 turns, the pixels drawn and presented a turn (the
// dummy driver's present costs nothing, so at rest the area is the figure
// that counts) and the CPU time of a turn, against the bare floor of a
// window presenting a full-screen picture a frame; the pan also against
// bare blits of the same pictures at the same places. The ratios come last.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BarePictures.h"
#include "BareWindow.h"
#include "RatioReporter.h"
#include "WindowClient.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "platform/display/DisplayFramework.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using namespace platform;

namespace {
using Client = bench::WindowClient;
constexpr int kWidth = Client::kWidth, kHeight = Client::kHeight;

Client* gClient = nullptr;
Client& client() {
  if (!gClient)
    gClient = new Client(bench::readFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/city.txt"));
  return *gClient;
}

// The share of a full frame's pixels drawn and presented a turn, by run.
std::map<std::string, std::pair<double, double>> gArea;

// Turns of the loop, one frame each; the frames drawn per 100 turns, and the
// pixels drawn and presented a turn as a share of the window's.
template <typename EachTurn>
void turns(benchmark::State& state, const std::string& name, Client& c, EachTurn&& eachTurn) {
  const int drawnBefore = c.display().framesRendered();
  const int64_t pixelsBefore = c.display().pixelsDrawn();
  const int64_t shownBefore = c.display().pixelsPresented();
  int64_t n = 0;
  for (auto _ : state) {
    eachTurn(n);
    c.runtime.advance(16);
    ++n;
  }
  const double frame = double(kWidth) * kHeight * double(std::max<int64_t>(n, 1));
  const double drawn = double(c.display().pixelsDrawn() - pixelsBefore) / frame;
  const double shown = double(c.display().pixelsPresented() - shownBefore) / frame;
  state.counters["drawn/100"] =
      n ? 100.0 * double(c.display().framesRendered() - drawnBefore) / double(n) : 0;
  state.counters["area_drawn"] = drawn;
  state.counters["area_shown"] = shown;
  gArea[name] = {drawn, shown};
}

void BM_LoginAtRest(benchmark::State& state) {
  Client& c = client();
  static bool ready = !c.failed && c.run("wait-view Login2 60000\n");
  if (!ready) return state.SkipWithError("the login screen did not show");
  static bool settled = (c.settle(), true);
  (void)settled;
  turns(state, "BM_LoginAtRest", c, [](int64_t) {});
}

bool atCity(Client& c) {
  // A lord's city of twenty buildings with their plates and harvest buttons.
  static bool ready = !c.failed && c.run(bench::kLogIn) && (c.settle(), true);
  return ready;
}

void BM_CityAtRest(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  turns(state, "BM_CityAtRest", c, [](int64_t) {});
}

// The same city with nothing moving: every tween and delayed call ended
// (the harvest buttons' pulse among them), so that no frame changes.
void BM_CityStill(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  c.display().scheduler().purge();
  c.runtime.advance(100);
  turns(state, "BM_CityStill", c, [](int64_t) {});
}

std::shared_ptr<quorvel::scenes::Scene> cityScene() {
  auto* game = quorvel::Game::instance();
  return game ? game->sceneManager()->currentScene() : nullptr;
}

// A drag that goes 8 pixels a turn to the left and back, 30 turns each way,
// on the map below the main screen's controls. Each run starts with the map
// in the middle of its width, so that it never reaches an edge and every
// turn moves it. The drag begins on a building: it is held, wobbling in
// place, past the time within which a touch still counts as the building's
// tap before the turns are timed, so that no run (Google Benchmark's first
// has one turn) ends in a tap that opens the building over the map.
void BM_CityPanned(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  auto scene = cityScene();
  if (!scene) return state.SkipWithError("no city scene");
  scene->moveTo(-0.5 * (scene->width() - kWidth), scene->y);
  c.runtime.advance(1000);  // the map's tiles of that place
  constexpr int64_t kTouch = 7;
  double x = 900;
  int64_t step = 0;
  const double y = 420;
  c.display().injectTouch(kTouch, display::TouchPhase::Began, x, y);
  for (int i = 0; i < 8; ++i) {
    x += i % 2 == 0 ? -8 : 8;
    c.display().injectTouch(kTouch, display::TouchPhase::Moved, x, y);
    c.runtime.advance(16);
  }
  int64_t still = 0;
  turns(state, "BM_CityPanned", c, [&](int64_t) {
    const double before = scene->x;
    x += (step++ / 30) % 2 == 0 ? -8 : 8;
    c.display().injectTouch(kTouch, display::TouchPhase::Moved, x, y);
    still += scene->x == before;
  });
  c.display().injectTouch(kTouch, display::TouchPhase::Ended, x, y);
  if (still > 0) state.SkipWithError("the map did not move on every turn");
}

// The same pictures at the same places, blitted by hand the best plain way:
// the city's frame taken down once at the pan's start (the map's tiles of
// that place loaded first), each picture prepared once as it is drawn (its
// region cut out at its drawn size, in the window's format where it is
// opaque, run-length encoded where it blends), then each turn every picture
// of the scene (those that a pan moves) drawn shifted as the drag goes, the
// others where they are, and the whole window presented.
void BM_CityPannedBareBlits(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  auto scene = cityScene();
  auto* renderer = dynamic_cast<render::SdlRenderer*>(c.display().renderer());
  if (!scene || !renderer || !renderer->window()) return state.SkipWithError("no city window");
  SDL_Surface* out = SDL_GetWindowSurface(renderer->window());
  if (!out) return state.SkipWithError("no window surface");
  const double x0 = -0.5 * (scene->width() - kWidth);
  bare::FramePictures pictures(out->format->format);
  display::RenderState base;
  base.world = c.display().stage().stageToWindow();
  scene->moveTo(x0, scene->y);
  c.runtime.advance(1000);
  c.display().stage().render(pictures, base);
  pictures.endFrame();
  scene->moveTo(x0 - 8, scene->y);
  c.display().stage().render(pictures, base);
  pictures.endFrame();
  scene->moveTo(x0, scene->y);
  const auto& at = pictures.frames()[0];
  const auto& moved = pictures.frames()[1];
  if (at.size() != moved.size()) return state.SkipWithError("frames differ");
  std::vector<bool> moves;
  for (size_t i = 0; i < at.size(); ++i) moves.push_back(at[i].dst.x != moved[i].dst.x);
  bare::FramePictures::Frame shifted = at;
  // The whole window: the client's last frame may have left the surface
  // clipped to the small area it redrew.
  SDL_SetClipRect(out, nullptr);
  int dx = 0;
  int64_t step = 0;
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    dx += (step++ / 30) % 2 == 0 ? -8 : 8;
    for (size_t i = 0; i < at.size(); ++i) shifted[i].dst.x = at[i].dst.x + (moves[i] ? dx : 0);
    pictures.draw(out, shifted, false);
    SDL_UpdateWindowSurface(renderer->window());
  }
  state.counters["pictures"] = double(at.size());
  state.counters["turned"] = double(pictures.turned());  // left out: no plain blit turns one
}

void BM_BareSdlLoop(benchmark::State& state) { bare::fullScreenLoop(state, kWidth, kHeight); }

// The process's CPU: a GPU renderer that rasterises on the CPU does so on
// threads of its own.
void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b)->MeasureProcessCPUTime(); }
BENCHMARK(BM_LoginAtRest)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityAtRest)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityPanned)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityPannedBareBlits)->Apply(fastest)->Unit(benchmark::kMicrosecond);
// Last of the city's: it ends what moves there.
BENCHMARK(BM_CityStill)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlLoop)->Apply(fastest)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string settings = std::filesystem::temp_directory_path() / "qv-bench-window";
  std::filesystem::remove_all(settings);
  setenv("QUORVEL_SETTINGS_DIR", settings.c_str(), 1);
  runtime::setTraceToStderr(false);
  bench::RatioReporter reporter({
      {"login screen at rest, a turn", "BM_LoginAtRest/process_time", "BM_BareSdlLoop/process_time",
       ">= 5 (cost <= 0.2 ms)"},
      {"city panned, against bare blits of the same pictures", "BM_CityPanned/process_time",
       "BM_CityPannedBareBlits/process_time", ">= 0.67 (cost <= 1.5 x)"},
  });
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    for (const char* name : {"BM_LoginAtRest/process_time", "BM_CityAtRest/process_time",
                             "BM_CityStill/process_time", "BM_CityPanned/process_time",
                             "BM_CityPannedBareBlits/process_time", "BM_BareSdlLoop/process_time"})
      std::printf("%s: %.3f ms of CPU a turn\n", name, r.nanoseconds(name) / 1e6);
    // 20 s of 16 ms turns: the city at rest within 1 s of CPU with its
    // harvest buttons pulsing, 0.3 s with nothing moving.
    std::printf(
        "city at rest, 20 s: %.2f s of CPU (goal <= 1 s); nothing moving %.2f s (goal <= 0.3 s)\n",
        r.nanoseconds("BM_CityAtRest/process_time") * 1250 / 1e9,
        r.nanoseconds("BM_CityStill/process_time") * 1250 / 1e9);
  };
  reporter.afterRatios = [] {
    // At rest the cost follows the area changed: the pulsing harvest
    // buttons, a few hundredths of the window; with nothing moving, none.
    for (const auto& [name, goal] : {std::pair<std::string, double>{"BM_CityStill", 0.0},
                                     std::pair<std::string, double>{"BM_CityAtRest", 0.05}}) {
      auto it = gArea.find(name);
      if (it == gArea.end()) continue;
      std::printf(
          "%s: pixels drawn a turn / a full frame's = %.4f, presented = %.4f (goal <= %.2f)\n",
          name.c_str(), it->second.first, it->second.second, goal);
    }
  };
  const int code = bench::runWithRatios(argc, argv, reporter);
  // The client is let go of on purpose: its window outlives the reporter.
  return code;
}
