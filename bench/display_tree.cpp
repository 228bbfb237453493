// The display tree's update and headless render of 2,000 images, against a
// bare loop of SDL_RenderCopy calls drawing the same images on the same
// software renderer, which draws them with its blitter either way. Prints
// the ratio of their times last; the tree should cost at most 1.5 times the
// bare loop.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BareBlits.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;

namespace {
constexpr int kImages = 2000;
constexpr int kSize = 16;

struct Scene {
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  DisplayFramework display{runtime, renderer};
  std::vector<std::shared_ptr<Image>> images;

  Scene() {
    auto tex = Texture::fromSource(TextureSource::solid(kSize, kSize, 0xff3080c0));
    auto layer = std::make_shared<Sprite>();
    display.stage().addChild(layer);
    for (int i = 0; i < kImages; ++i) {
      auto img = std::make_shared<Image>(tex);
      img->setPosition((i * 37) % 1264, (i * 53) % 704);
      layer->addChild(img);
      images.push_back(img);
    }
    display.start();
  }
};

// The images' picture, uploaded once for the bare loops: opaque, so copied
// without blending, in the output's pixel format, as the tree draws it.
SDL_Texture* bareTexture(SDL_Renderer* r) { return bare::opaqueTexture(r, kSize, kSize, 0x3080c0); }

double gTreeNs = 0, gCopiesNs = 0;

void BM_DisplayTree(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    // Update: every image moves, as a scrolling scene would.
    for (auto& img : s.images) img->x = static_cast<double>((static_cast<int>(img->x) + 1) % 1264);
    s.renderer->beginFrame(0);
    RenderState base;
    s.display.stage().render(*s.renderer, base);
    s.renderer->endFrame(false);
  }
  state.counters["images"] = kImages;
}

// The same images moved the same way, one SDL_RenderCopy each. (One
// SDL_RenderGeometry call for all of them is no baseline: the software
// renderer fills triangles many times slower than it blits.)
void BM_BareCopies(benchmark::State& state) {
  Scene s;
  SDL_Renderer* r = s.renderer->sdl();
  SDL_Texture* tex = bareTexture(r);
  std::vector<float> xs(kImages), ys(kImages);
  for (int i = 0; i < kImages; ++i) xs[i] = (i * 37) % 1264, ys[i] = (i * 53) % 704;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kImages; ++i) {
      xs[i] = static_cast<float>((static_cast<int>(xs[i]) + 1) % 1264);
      SDL_FRect dst{xs[i], ys[i], kSize, kSize};
      SDL_RenderCopyF(r, tex, nullptr, &dst);
    }
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(tex);
  state.counters["images"] = kImages;
}

BENCHMARK(BM_DisplayTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCopies)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // With repetitions, the median stands for them.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("DisplayTree") != std::string::npos) gTreeNs = ns;
      if (r.benchmark_name().find("BareCopies") != std::string::npos) gCopiesNs = ns;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (gTreeNs > 0 && gCopiesNs > 0)
    std::printf("display tree / bare blits: %.2f (goal <= 1.5)\n", gTreeNs / gCopiesNs);
  benchmark::Shutdown();
  return 0;
}
