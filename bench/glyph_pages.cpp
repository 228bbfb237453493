// The first showing of 5,000 CJK characters at three sizes (15,000 distinct
// glyphs): each new glyph taken from the glyph cache and drawn in a frame of
// a small headless renderer (so that the frame's cost is the glyph's, its
// upload included), against rasterising the same glyph with
// TTF_RenderGlyph32_Blended alone. Prints the atlas pages held at the end and
// the process's peak memory; the ratio comes last.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "RatioReporter.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/render/SdlRenderer.h"

using namespace platform;

namespace {
constexpr char32_t kFirst = 0x4E00;
constexpr int kCharacters = 5000;
constexpr int kSizes[] = {14, 18, 24};

long peakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

size_t gPages = 0, gPageBytes = 0;

// The n-th glyph of the 15,000: the characters in turn at each size.
int sizeOf(int64_t n) { return kSizes[(n / kCharacters) % 3]; }
char32_t charOf(int64_t n) { return kFirst + char32_t(n % kCharacters); }

void BM_NewGlyphShown(benchmark::State& state) {
  auto renderer = render::SdlRenderer::createHeadless(64, 64);
  auto cache = std::make_unique<display::GlyphCache>();
  int64_t n = 0;
  for (auto _ : state) {
    if (n == 3 * kCharacters) {  // all shown once: start again with an empty cache
      state.PauseTiming();
      cache = std::make_unique<display::GlyphCache>();
      n = 0;
      state.ResumeTiming();
    }
    const display::Glyph* g = cache->glyph(sizeOf(n), false, charOf(n));
    renderer->beginFrame(0);
    if (g && g->texture)
      renderer->drawQuad(display::RenderState{}, {0, 0, 32, 32}, 0xffffff, g->texture.get());
    renderer->endFrame(false);
    ++n;
    if (n == 3 * kCharacters) {
      gPages = cache->pages();
      gPageBytes = cache->pageBytes();
    }
  }
}

void BM_BareRenderGlyph(benchmark::State& state) {
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* fonts[3];
  for (int i = 0; i < 3; ++i) fonts[i] = TTF_OpenFont(display::GlyphCache::kDefaultFont, kSizes[i]);
  if (!fonts[0]) return state.SkipWithError("no font");
  int64_t n = 0;
  for (auto _ : state) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(fonts[(n / kCharacters) % 3], charOf(n),
                                               SDL_Color{255, 255, 255, 255});
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
    n = (n + 1) % (3 * kCharacters);
  }
  for (auto* f : fonts) TTF_CloseFont(f);
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }
// One pass over the 15,000 glyphs at least, so that the pages fill up.
BENCHMARK(BM_NewGlyphShown)
    ->Apply(fastest)
    ->Iterations(3 * kCharacters)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRenderGlyph)->Apply(fastest)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(
      {{"a new glyph shown against TTF_RenderGlyph32_Blended alone",
        "BM_NewGlyphShown/iterations:15000", "BM_BareRenderGlyph", ">= 0.5 (cost <= 2 x)"}});
  reporter.beforeRatios = [](const bench::RatioReporter&) {
    std::printf(
        "after 15,000 distinct glyphs: %zu atlas pages, %.1f MiB of pages; peak memory %ld KiB\n",
        gPages, double(gPageBytes) / (1024 * 1024), peakKiB());
  };
  return bench::runWithRatios(argc, argv, reporter);
}
