// A tile map the size of the city (2122 x 1194 points, in 32-point tiles,
// two layers) panned across its width on the headless renderer: the tiles
// drawn per frame and the time of a frame (re-laying the tiles for the new
// viewport, then drawing), against bare SDL_RenderCopy calls of the same
// tiles at the same places on the same renderer, the best plain way: tiles
// in the output's pixel format copied without blending, nothing cleared
// under the ground layer. Prints the ratio of the two
// last.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "BareBlits.h"
#include "client/utils/tmx/Base64.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using quorvel::utils::tmx::Base64;
using quorvel::utils::tmx::TMXTileMap;

namespace {
constexpr unsigned kTile = 32;
constexpr unsigned kCols = (2122 + kTile - 1) / kTile, kRows = (1194 + kTile - 1) / kTile;

// The tile of a cell: the ground everywhere, a few rocks over it.
int32_t gidAt(int layer, unsigned i) {
  return layer == 0 ? 1 + int32_t((i / 3 + i / kCols) % 2) : ((i % 7) == 0 ? 3 : 0);
}

std::string layerData(int seed) {
  std::string raw;
  for (unsigned i = 0; i < kCols * kRows; ++i) {
    int32_t gid = gidAt(seed, i);
    for (int b = 0; b < 4; ++b) raw.push_back(char((uint32_t(gid) >> (8 * b)) & 0xff));
  }
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           raw.size());
  out.resize(size);
  return Base64::encode(out);
}

struct Fixture {
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  DisplayFramework display{runtime, renderer};
  std::vector<std::shared_ptr<Texture>> textures;

  Fixture() {
    for (uint32_t c : {0xff2e8b3cu, 0xff6fbf4au, 0xff9a9a9au})
      textures.push_back(Texture::fromSource(TextureSource::solid(kTile, kTile, c)));
    display.start();
  }
  void frame() {
    renderer->beginFrame(0);
    RenderState base;
    display.stage().render(*renderer, base);
    renderer->endFrame(false);
  }
};

double gMapNs = 0, gBareNs = 0;
double gTiles = 0;

void BM_TileMapPan(benchmark::State& state) {
  Fixture f;
  std::string xml = "<map width=\"" + std::to_string(kCols) + "\" height=\"" +
                    std::to_string(kRows) + "\" tilewidth=\"32\" tileheight=\"32\">";
  const char* names[] = {"t1", "t2", "t3"};
  for (int i = 0; i < 3; ++i)
    xml += "<tileset firstgid=\"" + std::to_string(i + 1) + "\" name=\"" + names[i] +
           "\" tilewidth=\"32\" tileheight=\"32\"/>";
  xml += "<layer><data>" + layerData(0) + "</data></layer><layer><data>" + layerData(1) +
         "</data></layer></map>";
  pugi::xml_document doc;
  doc.load_string(xml.c_str());
  auto map = std::make_shared<TMXTileMap>();
  f.display.stage().addChild(map);
  map->loadFromAssets(
      [&f](const std::string& n) { return f.textures[static_cast<size_t>(n[1] - '1')]; }, &doc);
  f.runtime.advance(50);
  const double span = map->realWidth() - 1280.0;
  double x = 0, step = 8;
  size_t frames = 0, tiles = 0;
  for (auto _ : state) {
    x += step;
    if (x > span || x < 0) step = -step, x += 2 * step;
    map->x = -x;
    map->updateLayers({x, 0, 1280, 720});
    f.frame();
    tiles += map->tilesShown();
    ++frames;
  }
  gTiles = frames ? double(tiles) / double(frames) : 0;
  state.counters["tiles/frame"] = gTiles;
  state.counters["images made"] = double(map->imagesMade());
}

// The tiles the map shows for a viewport (one tile of margin on each side,
// as the map keeps), blitted straight from their textures.
void BM_BareTiles(benchmark::State& state) {
  Fixture f;
  SDL_Renderer* r = f.renderer->sdl();
  std::vector<SDL_Texture*> tex;
  // Opaque tiles in the output's format, copied without blending.
  for (uint32_t c : {0xff2e8b3cu, 0xff6fbf4au, 0xff9a9a9au})
    tex.push_back(bare::opaqueTexture(r, kTile, kTile, c));
  std::vector<int32_t> gids[2];
  for (int layer = 0; layer < 2; ++layer)
    for (unsigned i = 0; i < kCols * kRows; ++i) gids[layer].push_back(gidAt(layer, i));
  auto range = [](double start, double end, unsigned count, int& b, int& e) {
    b = int(std::min<double>(std::floor(std::max(0.0, start / kTile - 1)), count));
    e = int(std::clamp<double>(std::floor(end / kTile + 1), b, count));
  };
  const double span = double(kCols * kTile) - 1280.0;
  double x = 0, step = 8;
  size_t frames = 0, tiles = 0;
  for (auto _ : state) {
    x += step;
    if (x > span || x < 0) step = -step, x += 2 * step;
    int cb, ce, rb, re;
    range(x, x + 1280, kCols, cb, ce);
    range(0, 720, kRows, rb, re);
    // The ground layer covers the view: nothing to clear under it.
    for (const auto& layer : gids)
      for (int row = rb; row < re; ++row)
        for (int col = cb; col < ce; ++col) {
          int32_t gid = layer[size_t(row) * kCols + size_t(col)];
          if (gid == 0) continue;
          SDL_FRect dst{float(col * int(kTile) - x), float(row * int(kTile)), kTile, kTile};
          SDL_RenderCopyF(r, tex[size_t(gid - 1)], nullptr, &dst);
          ++tiles;
        }
    SDL_RenderFlush(r);
    ++frames;
  }
  for (auto* t : tex) SDL_DestroyTexture(t);
  state.counters["tiles/frame"] = frames ? double(tiles) / double(frames) : 0;
}

BENCHMARK(BM_TileMapPan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTiles)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // With repetitions, the median stands for them.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      if (r.benchmark_name().find("TileMapPan") != std::string::npos)
        gMapNs = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("BareTiles") != std::string::npos)
        gBareNs = r.GetAdjustedRealTime();
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (gMapNs > 0 && gBareNs > 0)
    std::printf(
        "tile map %ux%u tiles: %.0f tiles drawn per frame; panned frame / bare blits of the "
        "same tiles: %.2f\n",
        kCols, kRows, gTiles, gMapNs / gBareNs);
  benchmark::Shutdown();
  return 0;
}
