// Loading the start-up list of the sample pack headless: wall time per load,
// and the process's peak memory afterwards.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

long peakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void BM_StartUpList(benchmark::State& state) {
  const std::string app = QV_BINARY_DIR;
  if (!std::filesystem::exists(app + "/assets/icon/itemicon.atf")) {
    state.SkipWithError("sample pack not built");
    return;
  }
  platform::runtime::setTraceToStderr(false);
  auto clock = std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime(clock);
  platform::display::DisplayFramework display(runtime, nullptr);
  display.start();
  size_t textures = 0;
  for (auto _ : state) {
    auto loader = std::make_shared<quorvel::utils::AssetsLoader>();
    auto layer = std::make_shared<platform::display::Sprite>();
    loader->appFolder = app;
    loader->loadingLayer = [&] { return layer.get(); };
    loader->onDemandStore = [] { return nullptr; };
    loader->assets().filesPerTurn = static_cast<size_t>(state.range(0));
    loader->initBackgroud();
    loader->enqueue(quorvel::Game::startupAssetList());
    bool done = false;
    loader->loadQueue([&](double r) { done = r >= 1; });
    while (!done) runtime.advance(16);
    textures = loader->assets().getTextureNames().size();
  }
  state.counters["textures"] = static_cast<double>(textures);
  state.counters["peak_KiB"] = static_cast<double>(peakKiB());
  std::printf("start-up list: %zu textures, peak memory %ld KiB\n", textures, peakKiB());
}
BENCHMARK(BM_StartUpList)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
