// A background at the stage's size drawn by the display tree each frame on
// the headless renderer: opaque, so drawn without blending, against a bare
// SDL_RenderCopy of the same picture without blending, kept in the output's
// pixel format. For comparison the
// table also has the same picture made to blend (blend mode "normal") and a
// small picture stretched to the stage with blending, as the sample pack's
// backgrounds were drawn before they were made at the stage's size.
// Prints the ratio last; the tree should keep at least 0.8 of the bare
// throughput.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "BareBlits.h"
#include "RatioReporter.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;

namespace {

constexpr int kW = 1280, kH = 720;
constexpr uint32_t kColour = 0xff2a3a4a;

struct Scene {
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(kW, kH);
  DisplayFramework display{runtime, renderer};
  std::shared_ptr<Image> background =
      std::make_shared<Image>(Texture::fromSource(TextureSource::solid(kW, kH, kColour)));
  Scene() {
    display.stage().addChild(background);
    display.start();
  }
  void frame() {
    renderer->beginFrame(0);
    display.stage().render(*renderer, RenderState{});
    renderer->endFrame(false);
  }
};

void BM_OpaqueBackground(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.frame();
}

void BM_BlendedBackground(benchmark::State& state) {
  Scene s;
  s.background->blendMode = BlendMode::Normal;
  for (auto _ : state) s.frame();
}

void BM_StretchedSmallBackground(benchmark::State& state) {
  Scene s;
  s.background->removeFromParent();
  auto small = std::make_shared<Image>(Texture::fromSource(TextureSource::solid(64, 36, kColour)));
  small->setScale(kW / 64.0);
  small->blendMode = BlendMode::Normal;
  s.display.stage().addChild(small);
  for (auto _ : state) s.frame();
}

// The best plain way: the picture kept in the output's own pixel format and
// copied over it without blending; nothing cleared first, as the picture
// covers it all.
void BM_BareCopy(benchmark::State& state) {
  Scene s;
  SDL_Renderer* r = s.renderer->sdl();
  SDL_Texture* tex = bare::opaqueTexture(r, kW, kH, kColour);
  for (auto _ : state) {
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(tex);
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b)->Repetitions(5); }

}  // namespace

BENCHMARK(BM_OpaqueBackground)->Unit(benchmark::kMicrosecond)->Apply(fastest);
BENCHMARK(BM_BlendedBackground)->Unit(benchmark::kMicrosecond)->Apply(fastest);
BENCHMARK(BM_StretchedSmallBackground)->Unit(benchmark::kMicrosecond)->Apply(fastest);
BENCHMARK(BM_BareCopy)->Unit(benchmark::kMicrosecond)->Apply(fastest);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(
      {{"stage background", "BM_OpaqueBackground/repeats:5", "BM_BareCopy/repeats:5", ">= 0.8"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
