// The display tree's update and headless render of 2,000 images, against a
// bare loop of SDL_RenderGeometry calls drawing the same quads. Prints the
// ratio of their times; the tree should cost at most 1.5 times the bare loop.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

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

// The images' picture, uploaded once, for the bare loops.
SDL_Texture* bareTexture(SDL_Renderer* r) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 0x30, 0x80, 0xc0, 0xff));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
  SDL_FreeSurface(surf);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

double gTreeNs = 0, gBareNs = 0, gCopiesNs = 0;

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

void BM_BareGeometry(benchmark::State& state) {
  Scene s;
  SDL_Renderer* r = s.renderer->sdl();
  // The same texture uploaded once, the same quads, one call per frame.
  SDL_Texture* tex = bareTexture(r);
  std::vector<float> xs(kImages), ys(kImages);
  for (int i = 0; i < kImages; ++i) xs[i] = (i * 37) % 1264, ys[i] = (i * 53) % 704;
  std::vector<SDL_Vertex> v(kImages * 4);
  std::vector<int> idx(kImages * 6);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Color c{255, 255, 255, 255};
    for (int i = 0; i < kImages; ++i) {
      xs[i] = static_cast<float>((static_cast<int>(xs[i]) + 1) % 1264);
      float x = xs[i], y = ys[i];
      v[i * 4 + 0] = {{x, y}, c, {0, 0}};
      v[i * 4 + 1] = {{x + kSize, y}, c, {1, 0}};
      v[i * 4 + 2] = {{x, y + kSize}, c, {0, 1}};
      v[i * 4 + 3] = {{x + kSize, y + kSize}, c, {1, 1}};
      int b = i * 4;
      int* o = &idx[i * 6];
      o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b + 1, o[4] = b + 3, o[5] = b + 2;
    }
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(tex);
  state.counters["images"] = kImages;
}

// The software renderer draws axis-aligned images with its blitter, so the
// bare loop of blits is the fair baseline there as well.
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
BENCHMARK(BM_BareGeometry)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("DisplayTree") != std::string::npos) gTreeNs = ns;
      if (r.benchmark_name().find("BareGeometry") != std::string::npos) gBareNs = ns;
      if (r.benchmark_name().find("BareCopies") != std::string::npos) gCopiesNs = ns;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (gTreeNs > 0 && gBareNs > 0)
    std::printf("display tree / bare geometry: %.2f (goal <= 1.5)\n", gTreeNs / gBareNs);
  if (gTreeNs > 0 && gCopiesNs > 0)
    std::printf("display tree / bare blits: %.2f\n", gTreeNs / gCopiesNs);
  benchmark::Shutdown();
  return 0;
}
