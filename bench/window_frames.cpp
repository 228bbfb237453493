// The client in a window (SDL's dummy video driver, the software renderer),
// on the manual clock against the stand-in server in the same process: the
// login screen at rest, the city at rest and the city panned by a drag, each
// for as many frames (16 ms turns of the loop) as the benchmark runs. Counts
// the frames actually drawn per 100 turns and the CPU time of a turn,
// against a bare SDL loop that presents one full-screen picture per frame on
// a renderer of the same kind. The ratios come last.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

// Turns of the loop, one frame each; the frames drawn per 100 turns.
template <typename EachTurn>
void turns(benchmark::State& state, Client& c, EachTurn&& eachTurn) {
  const int drawnBefore = c.display().framesRendered();
  int64_t n = 0;
  for (auto _ : state) {
    eachTurn(n);
    c.runtime.advance(16);
    ++n;
  }
  state.counters["drawn/100"] =
      n ? 100.0 * double(c.display().framesRendered() - drawnBefore) / double(n) : 0;
}

void BM_LoginAtRest(benchmark::State& state) {
  Client& c = client();
  static bool ready = !c.failed && c.run("wait-view Login2 60000\n");
  if (!ready) return state.SkipWithError("the login screen did not show");
  static bool settled = (c.settle(), true);
  (void)settled;
  turns(state, c, [](int64_t) {});
}

bool atCity(Client& c) {
  // A lord's city of twenty buildings with their plates and harvest buttons.
  static bool ready = !c.failed && c.run(bench::kLogIn) && (c.settle(), true);
  return ready;
}

void BM_CityAtRest(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  turns(state, c, [](int64_t) {});
}

std::shared_ptr<quorvel::scenes::Scene> cityScene() {
  auto* game = quorvel::Game::instance();
  return game ? game->sceneManager()->currentScene() : nullptr;
}

// A drag that goes 8 pixels a turn to the left and back, 30 turns each way,
// on the map below the main screen's controls. Each run starts with the map
// in the middle of its width, so that it never reaches an edge and every
// turn moves it.
void BM_CityPanned(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  auto scene = cityScene();
  if (!scene) return state.SkipWithError("no city scene");
  scene->moveTo(-0.5 * (scene->width() - kWidth), scene->y);
  constexpr int64_t kTouch = 7;
  double x = 900;
  int64_t step = 0;
  const double y = 420;
  c.display().injectTouch(kTouch, display::TouchPhase::Began, x, y);
  turns(state, c, [&](int64_t) {
    x += (step++ / 30) % 2 == 0 ? -8 : 8;
    c.display().injectTouch(kTouch, display::TouchPhase::Moved, x, y);
  });
  c.display().injectTouch(kTouch, display::TouchPhase::Ended, x, y);
}

// The same pan over the map alone: the city's buildings, plates and harvest
// buttons (the scene's layers above the map) drawn at no opacity for the run,
// so that they still take the touch that drags the map.
void BM_CityPannedMapAlone(benchmark::State& state) {
  Client& c = client();
  if (!atCity(c)) return state.SkipWithError("the city did not show");
  auto scene = std::dynamic_pointer_cast<quorvel::scenes::MainMapScene>(cityScene());
  if (!scene) return state.SkipWithError("the city scene is not current");
  state.counters["buildings"] = scene->layer(2)->numChildren();
  for (int layer : {2, 3, 4}) scene->layer(layer)->alpha = 0;
  BM_CityPanned(state);
  for (int layer : {2, 3, 4}) scene->layer(layer)->alpha = 1;
}

// The same kind of window and renderer presenting one full-screen picture a
// frame, input polled as the client's loop does.
void BM_BareSdlLoop(benchmark::State& state) {
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return state.SkipWithError("no window");
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 40, 80, 120, 255));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
  SDL_FreeSurface(picture);
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }
BENCHMARK(BM_LoginAtRest)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityAtRest)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityPanned)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityPannedMapAlone)->Apply(fastest)->Unit(benchmark::kMicrosecond);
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
      {"login screen at rest, a turn", "BM_LoginAtRest", "BM_BareSdlLoop", ">= 5 (cost <= 0.2 ms)"},
      {"city at rest, a turn", "BM_CityAtRest", "BM_BareSdlLoop", ">= 5 (cost <= 0.2 ms)"},
      {"city panned, a turn", "BM_CityPanned", "BM_BareSdlLoop", ">= 0.67 (cost <= 1.5 x)"},
      {"city panned, its buildings against the map alone", "BM_CityPanned", "BM_CityPannedMapAlone",
       ">= 0.5 (buildings <= 2 x the map)"},
  });
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    for (const char* name : {"BM_LoginAtRest", "BM_CityAtRest", "BM_CityPanned",
                             "BM_CityPannedMapAlone", "BM_BareSdlLoop"})
      std::printf("%s: %.3f ms of CPU a turn\n", name, r.nanoseconds(name) / 1e6);
  };
  const int code = bench::runWithRatios(argc, argv, reporter);
  // The client is let go of on purpose: its window outlives the reporter.
  return code;
}
