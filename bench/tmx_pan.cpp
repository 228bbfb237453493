// A tile map the size of the city (2122 x 1194 points, in 32-point tiles,
// two layers) panned across its width on the headless renderer: the tiles
// drawn per frame and the time of a frame (re-laying the tiles for the new
// viewport, then drawing), against drawing the same number of bare images
// that never move. Prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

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

std::string layerData(int seed) {
  std::string raw;
  for (unsigned i = 0; i < kCols * kRows; ++i) {
    int32_t gid = (seed == 0) ? 1 + int32_t((i / 3 + i / kCols) % 2) : ((i % 7) == 0 ? 3 : 0);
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

void BM_BareImages(benchmark::State& state) {
  Fixture f;
  auto layer = std::make_shared<Sprite>();
  f.display.stage().addChild(layer);
  const int n = gTiles > 0 ? int(gTiles) : 2000;
  for (int i = 0; i < n; ++i) {
    auto img = std::make_shared<Image>(f.textures[size_t(i % 3)]);
    img->setPosition(double((i % 42) * 32), double((i / 42 % 24) * 32));
    layer->addChild(img);
  }
  for (auto _ : state) f.frame();
  state.counters["images"] = n;
}

BENCHMARK(BM_TileMapPan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareImages)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.benchmark_name().find("TileMapPan") != std::string::npos)
        gMapNs = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("BareImages") != std::string::npos)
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
        "tile map %ux%u tiles: %.0f tiles drawn per frame; panned frame / bare images: %.2f\n",
        kCols, kRows, gTiles, gMapNs / gBareNs);
  benchmark::Shutdown();
  return 0;
}
