// Drawing 2,000 short labels against 2,000 bare images headless, once the
// labels' glyphs are cached. Each image shows its label's text rendered
// beforehand into one picture (one atlas for all of them), so both sides blend
// the same pixels and the ratio is the cost of drawing text glyph by glyph.
// Prints the ratio of their times on the last line; the goal is at most 2.
// For reference it also prints the ratio against opaque images of one colour
// and the same size, which blend no partly covered pixels at all.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/TextField.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;

namespace {
constexpr int kCount = 2000;
const char* const kTexts[] = {"步兵", "骑兵", "弓兵", "谋士", "武将", "城池", "粮草", "铁矿"};

struct Scene {
  std::unique_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();

  enum Kind { Labels, TextPictures, SolidImages };
  explicit Scene(Kind kind) {
    const bool text = kind == Labels;
    TextFormat f;
    f.size = 16;
    std::vector<std::shared_ptr<Texture>> pictures;
    if (kind == TextPictures) pictures = prerendered(f.size);
    if (kind == SolidImages) {
      auto p = prerendered(f.size);
      for (auto& t : p)
        pictures.push_back(Texture::fromSource(TextureSource::solid(
            static_cast<int>(t->width()), static_cast<int>(t->height()), 0xff3080c0)));
    }
    for (int i = 0; i < kCount; ++i) {
      DisplayObjectPtr o;
      if (text)
        o = std::make_shared<TextField>(64, 24, kTexts[i % 8], f);
      else
        o = std::make_shared<Image>(pictures[i % 8]);
      o->setPosition((i * 37) % 1220, (i * 53) % 700);
      layer->addChild(o);
    }
    frame();  // lays the labels out and fills the glyph cache
  }

  // The eight texts, each rendered whole by the font engine, in one atlas.
  static std::vector<std::shared_ptr<Texture>> prerendered(int size) {
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFontIndex(GlyphCache::kDefaultFont, size, 0);
    std::vector<SDL_Surface*> parts;
    int w = 0, h = 0;
    for (const char* t : kTexts) {
      SDL_Surface* p =
          font ? TTF_RenderUTF8_Blended(font, t, SDL_Color{255, 255, 255, 255}) : nullptr;
      if (!p) p = SDL_CreateRGBSurfaceWithFormat(0, 32, 20, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
      parts.push_back(p);
      w = std::max(w, p->w);
      h += p->h;
    }
    if (font) TTF_CloseFont(font);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<Rect> regions;
    int y = 0;
    for (SDL_Surface* p : parts) {
      SDL_Rect dst{0, y, p->w, p->h};
      SDL_BlitSurface(p, nullptr, atlas, &dst);
      regions.push_back({0, double(y), double(p->w), double(p->h)});
      y += p->h;
      SDL_FreeSurface(p);
    }
    auto whole = Texture::fromSource(std::make_shared<TextureSource>(atlas));
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& r : regions) out.push_back(Texture::subTexture(whole, r));
    return out;
  }
  void frame() {
    renderer->beginFrame(0);
    layer->render(*renderer, RenderState{});
    renderer->endFrame(false);
  }
};

double gTextNs = 0, gImageNs = 0, gSolidNs = 0;

void BM_Labels(benchmark::State& state) {
  Scene s(Scene::Labels);
  const size_t before = GlyphCache::shared()->rasterised();
  for (auto _ : state) s.frame();
  if (GlyphCache::shared()->rasterised() != before)
    state.SkipWithError("glyphs rasterised per frame");
  state.counters["labels"] = kCount;
}

void BM_Images(benchmark::State& state) {
  Scene s(Scene::TextPictures);
  for (auto _ : state) s.frame();
  state.counters["images"] = kCount;
}

void BM_SolidImages(benchmark::State& state) {
  Scene s(Scene::SolidImages);
  for (auto _ : state) s.frame();
  state.counters["images"] = kCount;
}

BENCHMARK(BM_Labels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Images)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolidImages)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.benchmark_name() == "BM_Labels") gTextNs = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_Images") gImageNs = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_SolidImages") gSolidNs = r.GetAdjustedRealTime();
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (gTextNs > 0 && gSolidNs > 0)
    std::printf("labels / opaque images of one colour: %.2f\n", gTextNs / gSolidNs);
  if (gTextNs > 0 && gImageNs > 0)
    std::printf("labels / images: %.2f (goal <= 2)\n", gTextNs / gImageNs);
  return 0;
}
