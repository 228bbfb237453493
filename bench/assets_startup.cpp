// Loading the start-up list of the sample pack headless: wall time per load,
// and the process's peak memory afterwards, against bare decoding of the
// same files (read with ifstream, pictures decoded by SDL_image into the
// store's pixel format, XML parsed by pugixml). Prints the ratio last.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

// Finds the VmHWM line, the process's highest resident memory so far. The substr skips the six
// characters of the label, and stol passes over the blanks and stops at the unit, so "VmHWM:
// 20480 kB" gives 20480. Without such a line the result is -1.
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
  // On the manual clock, time passes for the client only through advance(), so the benchmark
  // measures the work of the turns and no waiting between them.
  platform::runtime::Runtime runtime(clock);
  platform::display::DisplayFramework display(runtime, nullptr);
  display.start();
  size_t textures = 0;
  for (auto _ : state) {
    // A new loader for each iteration, so that no load finds the textures of the one before in its
    // store.
    auto loader = std::make_shared<quorvel::utils::AssetsLoader>();
    auto layer = std::make_shared<platform::display::Sprite>();
    loader->packFolder = app + "/assets";
    loader->loadingLayer = [&] { return layer.get(); };
    loader->onDemandStore = [] { return nullptr; };
    loader->assets().filesPerTurn = static_cast<size_t>(state.range(0));
    loader->initBackgroud();
    loader->enqueue(quorvel::Game::startupAssetList());
    bool done = false;
    // The callback writes to this iteration's own flag, and the turns below go on until it has
    // reported a progress of 1.
    loader->loadQueue([&](double r) { done = r >= 1; });
    while (!done) runtime.advance(16);
    textures = loader->assets().getTextureNames().size();
  }
  state.counters["textures"] = static_cast<double>(textures);
  // The mark never falls while the process lives, so it includes the runs before this one: the
  // figure for 16 files per turn also covers those for 1 and 4 if they ran first.
  state.counters["peak_KiB"] = static_cast<double>(peakKiB());
}
BENCHMARK(BM_StartUpList)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The files of the list, folders walked as the store walks them: every
// regular file below, hidden ones left out, in name order.
std::vector<std::string> listedFiles(const std::string& app) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const auto& entry : quorvel::Game::startupAssetList()) {
    const std::string path = app + "/" + entry;
    // With an error code the filesystem calls don't throw; an entry that can't be examined counts
    // as a plain file.
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
      files.push_back(path);
      continue;
    }
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // A hidden folder must also be closed to the walk: the files in it need not start with a dot
      // themselves and would otherwise be listed.
      if (it->path().filename().string().starts_with(".")) {
        if (it->is_directory(ec)) it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file(ec)) found.push_back(it->path().string());
    }
    // Directory iteration has no defined order. Each folder is sorted by itself, so the entries
    // keep the order of the list.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

void BM_BareDecoding(benchmark::State& state) {
  const std::string app = QV_BINARY_DIR;
  if (!std::filesystem::exists(app + "/assets/icon/itemicon.atf")) {
    state.SkipWithError("sample pack not built");
    return;
  }
  // Listed before the timed loop, so walking the folders is not part of the baseline's time.
  const auto files = listedFiles(app);
  auto extension = [](const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
  };
  const std::vector<std::string> pictures = {".png", ".jpg", ".jpeg", ".atf",
                                             ".gif", ".bmp", ".webp"};
  size_t textures = 0;
  for (auto _ : state) {
    std::vector<SDL_Surface*> surfaces;
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    std::vector<std::string> kept;
    for (const auto& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      const std::string ext = extension(path);
      if (std::find(pictures.begin(), pictures.end(), ext) != pictures.end()) {
        // SDL reads straight from bytes without copying, so the string must outlive the decoding;
        // the 1 has the stream closed even on failure.
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
          SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
          SDL_FreeSurface(s);
          s = converted;
        }
        if (s) surfaces.push_back(s);
      } else if (ext == ".xml" || ext == ".tmx") {
        docs.push_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_buffer(bytes.data(), bytes.size());
      } else {
        kept.push_back(std::move(bytes));
      }
    }
    textures = surfaces.size();
    // Surfaces need freeing by hand; documents and kept bytes go with their vectors, still within
    // the iteration.
    for (auto* s : surfaces) SDL_FreeSurface(s);
  }
  state.counters["pictures"] = double(textures);
  state.counters["files"] = double(files.size());
}
BENCHMARK(BM_BareDecoding)->Unit(benchmark::kMillisecond);

// Keeps the time of every run and prints the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Times by run name, in the unit each benchmark registers. Both use milliseconds, which the
  // ratios in main depend on.
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Repetitions share one run name, so each overwrites the last, and the median, reported after
    // them, is what stays.
    for (const auto& r : runs)
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")
        ns[r.run_name.str()] = r.GetAdjustedRealTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("peak memory %ld KiB\n", peakKiB());
  auto bare = reporter.ns.find("BM_BareDecoding");
  // A filter on the command line can leave out the baseline, and then no ratio is printed. The
  // ratios are time over time: 2.00 means the start-up list took twice as long as bare decoding.
  if (bare != reporter.ns.end() && bare->second > 0) {
    for (const char* turn : {"1", "4"}) {
      auto it = reporter.ns.find(std::string("BM_StartUpList/") + turn);
      if (it != reporter.ns.end())
        std::printf("start-up list, %s file(s) per turn / bare decoding: %.2f\n", turn,
                    it->second / bare->second);
    }
    auto last = reporter.ns.find("BM_StartUpList/16");
    if (last != reporter.ns.end())
      std::printf("start-up list / bare decoding of the same files: %.2f (16 files per turn)\n",
                  last->second / bare->second);
  }
  benchmark::Shutdown();
  return 0;
}
