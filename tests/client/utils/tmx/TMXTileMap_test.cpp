/*
 * Builds small tile maps as XML text, loads them through the real loader on a test stage, and
 * checks what ends up on display. Map text comes from mapXml, whose layer data is produced by
 * packed; the TMXTest fixture supplies named textures and drives the clock. Loading finishes on a
 * later frame, so a test has to advance time before it reads layers or calls updateLayers. Base64
 * decoding, gid conversion and the cutting of tile sheets are also tested apart from a map.
 */
#include "client/utils/tmx/TMXTileMap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/objects/StageFixture.h"
#include "client/utils/tmx/Base64.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using namespace quorvel::utils::tmx;

namespace {

// Inverse of what the map does with layer data: gids become bytes, the bytes a zlib stream, the
// stream Base64 text.
std::string packed(const std::vector<int32_t>& gids) {
  std::string raw;
  // Four bytes per gid, lowest first, whatever the byte order of the machine: 3 becomes 03 00 00
  // 00. The cast to unsigned keeps the shift well defined for negative gids such as INT32_MIN.
  for (int32_t g : gids)
    for (int i = 0; i < 4; ++i) raw.push_back(static_cast<char>((uint32_t(g) >> (8 * i)) & 0xff));
  // compressBound gives the worst-case length, so compress cannot run out of room. It then
  // overwrites size with the length used, and the resize drops the unused tail before encoding.
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           raw.size());
  out.resize(size);
  return Base64::encode(out);
}

// Sizes w and h are in cells, tw and th in pixels. The layer text is set between line breaks and
// indentation, so a load also proves that the map gets past white space around the data.
std::string mapXml(unsigned w, unsigned h, unsigned tw, unsigned th, const std::string& tilesets,
                   const std::vector<std::string>& layerData) {
  std::string s = "<map width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                  "\" tilewidth=\"" + std::to_string(tw) + "\" tileheight=\"" + std::to_string(th) +
                  "\">" + tilesets;
  for (const auto& d : layerData)
    s += "<layer><data encoding=\"base64\">\n  " + d + "\n</data></layer>";
  return s + "</map>";
}

// The grass texture is 64 by 32 and holds two tiles, gids 1 and 2, so the road sheet starts at 3.
const char* kTwoSheets =
    R"(<tileset firstgid="1" name="grass" tilewidth="32" tileheight="32"><image source="g.png"/></tileset>)"
    R"(<tileset firstgid="3" name="road" tilewidth="32" tileheight="32"><image source="r.png"/></tileset>)";

class TMXTest : public motion_test::StageFixture {
 protected:
  TMXTest() {
    textures["grass"] = Texture::fromSource(TextureSource::solid(64, 32, 0xff208020));
    textures["road"] = Texture::fromSource(TextureSource::solid(32, 32, 0xff808080));
  }
  // The returned function reads the textures when it is called, so a test may add one after the
  // fixture is built. An unknown name answers null, which stands for a texture that is not there.
  TextureLookup lookup() {
    return [this](const std::string& n) {
      auto it = textures.find(n);
      return it == textures.end() ? nullptr : it->second;
    };
  }
  // Loads and waits for "complete"; false when it never came.
  bool load(TMXTileMap& map, const std::string& xml) {
    // The document is a member because the load goes on after loadFromAssets returns. The next
    // load replaces its content, so one map has to be finished before another is started.
    doc.load_string(xml.c_str());
    completes = 0;
    map.addEventListener(EVENT_COMPLETE, [this](Event&) { ++completes; }).detach();
    map.loadFromAssets(lookup(), &doc);
    advance(50);
    // Exactly one event is wanted: a map that completes twice within the 50 ms fails as well.
    return completes == 1;
  }
  // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
  // value. The map comes back even when its load failed.
  std::shared_ptr<TMXTileMap> loaded(const std::string& xml) {
    auto map = std::make_shared<TMXTileMap>();
    EXPECT_TRUE(load(*map, xml));
    return map;
  }

  std::map<std::string, std::shared_ptr<Texture>> textures;
  pugi::xml_document doc;
  int completes = 0;
};

}  // namespace

TEST(Base64, DecodesLenientlyAndEncodesWithTheFill) {
  // Bytes come only from the characters before the stop: two characters carry 12 bits and give one
  // byte, three carry 18 and give two. So "QU=JD" yields "A" and "QUJ*REVG" yields "AB".
  const std::pair<const char*, std::string> cases[] = {
      {"AQAAAA==", std::string("\x01\0\0\0", 4)},
      {"QUJD", "ABC"},
      {"QQ", "A"},            // no fill
      {"QUJD\nREVG", "ABC"},  // white space ends it
      {"QU=JD", "A"},         // so does the first fill
      {"QUJ*REVG", "AB"},     // and any foreign character
      {"", ""},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(Base64::decode(text), bytes) << text;
  EXPECT_EQ(Base64::encode("A"), "QQ==");
  EXPECT_EQ(Base64::encode("ABC"), "QUJD");
  // A zero byte and one above 0x7f must survive the round trip; the explicit length keeps the
  // string from ending at the zero.
  EXPECT_EQ(Base64::decode(Base64::encode(std::string("\0\xff\x10", 3))),
            std::string("\0\xff\x10", 3));
}

TEST(TMXTileMap, GidsAreLittleEndianSigned) {
  // Nine bytes make two gids and one left over. The second group is 00 00 00 80, whose last byte
  // is the highest, so the value is 0x80000000, the smallest signed number.
  auto gids = TMXTileMap::gidsFromBytes(std::string("\x01\0\0\0\0\0\0\x80\x07", 9));
  EXPECT_EQ(gids, (std::vector<int32_t>{1, INT32_MIN}));  // the stray byte is no gid
}

TEST_F(TMXTest, TilesetsAreCutWithSpacingAsBorderAndMarginAsGap) {
  struct Case {
    int texW, texH;
    unsigned tile, spacing, margin;
    int32_t startId;
    std::vector<std::pair<std::string, double>> regions;  // name and x
    unsigned count;
  };
  // A region's name is startId plus its place counted from 1, so startId 4 names them 5 and 6. In
  // the second case x starts at the border, 2, and the next tile lies at 2 + 32 + 1 = 35; it ends
  // at 67, and the border of 2 fills the width of 69. For the border of 40, 64 - 2 * 40 is below
  // zero, which unsigned arithmetic would turn into a huge count.
  const Case cases[] = {
      {64, 32, 32, 0, 0, 4, {{"5", 0}, {"6", 32}}, 2},
      {69, 36, 32, 2, 1, 0, {{"1", 2}, {"2", 35}}, 2},
      {10, 10, 32, 0, 0, 0, {}, 0},   // smaller than a tile
      {64, 64, 16, 40, 0, 0, {}, 0},  // the border eats the picture
      {64, 64, 0, 0, 0, 0, {}, 0},    // a tile of size 0
  };
  for (const auto& c : cases) {
    textures["sheet"] = Texture::fromSource(TextureSource::solid(c.texW, c.texH, 0xffffffff));
    auto sheet = std::make_shared<TMXTileSheet>();
    bool done = false;
    sheet->addEventListener(EVENT_COMPLETE, [&](Event&) { done = true; }).detach();
    sheet->loadTileSheet(lookup(), "sheet", "", c.tile, c.tile, c.spacing, c.margin, c.startId);
    EXPECT_FALSE(done);  // the cut waits for a delayed call
    advance(10);
    ASSERT_TRUE(done);
    // The sheets that yield no tile may have no atlas at all, so null counts as zero regions.
    size_t regions = sheet->textureAtlas() ? sheet->textureAtlas()->size() : 0;
    EXPECT_EQ(regions, c.count) << c.texW << " " << c.tile;
    for (const auto& [name, x] : c.regions) {
      auto t = sheet->textureAtlas()->getTexture(name);
      ASSERT_TRUE(t) << name;
      EXPECT_EQ(t->region().x, x) << name;
      EXPECT_TRUE(sheet->holds(std::stoi(name)));
    }
  }
}

TEST_F(TMXTest, LoadsSizeTilesetsAndLayersInOrderAndCompletesOnALaterFrame) {
  const std::vector<int32_t> ground{1, 2, 1, 0, 2, 3}, top{0, 0, 3, 0, 0, 0};
  auto map = std::make_shared<TMXTileMap>();
  // Cells run row by row: the ground is 1 2 1 over 0 2 3, five tiles to show, and the top layer's
  // single tile is in column 2 of row 0.
  doc.load_string(mapXml(3, 2, 32, 32, kTwoSheets, {packed(ground), packed(top)}).c_str());
  bool complete = false;
  map->addEventListener(EVENT_COMPLETE, [&](Event&) { complete = true; }).detach();
  map->loadFromAssets(lookup(), &doc);
  EXPECT_FALSE(complete);
  advance(50);
  ASSERT_TRUE(complete);
  EXPECT_EQ(map->mapWidth(), 3u);
  EXPECT_EQ(map->realWidth(), 96u);
  EXPECT_EQ(map->realHeight(), 64u);
  EXPECT_EQ(map->numTilesets(), 2u);
  ASSERT_EQ(map->layers().size(), 2u);
  EXPECT_EQ(map->layers()[0]->getData(), ground);
  EXPECT_EQ(map->layers()[1]->getData(), top);
  // A later layer needs the higher child index, because children are drawn in order and it must
  // cover the ground.
  EXPECT_LT(map->getChildIndex(map->layers()[0].get()), map->getChildIndex(map->layers()[1].get()));
  EXPECT_EQ(map->tilesShown(), 0u);  // nothing before updateLayers

  // The viewport is larger than the 96 by 64 map, so the counts below depend on the gids alone.
  map->updateLayers({0, 0, 1280, 720});
  // Gid 0 cells show nothing; the second layer's one tile lies above the first's.
  EXPECT_EQ(map->layers()[0]->getHolder()->numChildren(), 5);
  EXPECT_EQ(map->layers()[1]->getHolder()->numChildren(), 1);
  auto road = std::dynamic_pointer_cast<Image>(map->layers()[1]->getHolder()->getChildAt(0));
  EXPECT_EQ(road->texture(), textures["road"]);  // the whole texture of the gid's tileset
  // Column 2 times the tile width of 32.
  EXPECT_EQ(road->x, 64);
  EXPECT_DOUBLE_EQ(road->width(), 32);  // the renderer closes the seams between tiles
}

TEST_F(TMXTest, ViewportsShowTheColumnBeforeTheirEdgeWithinTheMap) {
  const std::string sheet =
      R"(<tileset firstgid="1" name="grass" tilewidth="100" tileheight="100"/>)";
  // The map is 3000 by 2000. Its 100 pixel tiles are larger than the grass texture, so no region
  // can be cut from it, yet tiles are shown: drawing takes the tileset's whole texture.
  auto map = loaded(mapXml(30, 20, 100, 100, sheet, {packed(std::vector<int32_t>(600, 1))}));
  struct Case {
    Rect vp;
    int cb, ce, rb, re;
  };
  // Begin is floor(x / 100) - 1 and end is floor((x + width) / 100) + 1, both held within the map.
  // For x = 250 that is 2 - 1 = 1 and 15 + 1 = 16; for x = 2500 the end of 38 is cut to 30. A view
  // wholly left of and above the map gives an empty range at 0.
  const Case cases[] = {
      {{250, 0, 1280, 720}, 1, 16, 0, 8},     {{150, 0, 1280, 720}, 0, 15, 0, 8},
      {{0, 0, 1280, 720}, 0, 13, 0, 8},       {{2500, 1500, 1280, 720}, 24, 30, 14, 20},
      {{1000, 650, 1280, 720}, 9, 23, 5, 14}, {{-500, -900, 100, 100}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    map->updateLayers(c.vp);
    EXPECT_EQ(map->colBegin(), c.cb) << c.vp.x;
    EXPECT_EQ(map->colEnd(), c.ce) << c.vp.x;
    EXPECT_EQ(map->rowBegin(), c.rb) << c.vp.y;
    EXPECT_EQ(map->rowEnd(), c.re) << c.vp.y;
    // One layer without empty cells, so the tiles shown are exactly the cells in the range.
    EXPECT_EQ(map->tilesShown(), size_t(c.ce - c.cb) * (c.re - c.rb));
  }
}

TEST_F(TMXTest, PanningReusesPooledImages) {
  auto map = loaded(
      mapXml(60, 30, 32, 32, kTwoSheets,
             {packed(std::vector<int32_t>(1800, 1)), packed(std::vector<int32_t>(1800, 3))}));
  // The first pass makes as many images as the pan can need: at x = 320 the columns are 9 to 51,
  // 42 of them, the most for this width. The way back in half-tile steps and the repeated views
  // must then live off the pool.
  for (double x = 0; x <= 640; x += 32) map->updateLayers({x, 0, 1280, 720});
  const size_t made = map->imagesMade();
  for (double x = 640; x >= 0; x -= 16) map->updateLayers({x, 0, 1280, 720});
  map->updateLayers({0, 0, 1280, 720});
  map->updateLayers({0, 0, 1280, 720});
  EXPECT_EQ(map->imagesMade(), made);
}

// Tiles of a point or two would make an image per point of the screen: a
// view holding more tiles than the bound shows nothing (traced once), and a
// smaller view of the same map shows again.
TEST_F(TMXTest, AViewOfMoreTilesThanTheBoundShowsNothing) {
  platform::runtime::TraceCapture traces;
  const std::vector<int32_t> full(200 * 200, 1);
  auto map = loaded(mapXml(200, 200, 2, 2, kTwoSheets, {packed(full), packed(full)}));
  // A width of 100 over tiles of 2 gives floor(50) + 1 = 51 columns, and as many rows, in each of
  // two layers. This view is within the bound; the next one takes in the whole map of 200 by 200
  // and is not.
  map->updateLayers({0, 0, 100, 100});
  const size_t small = map->tilesShown();
  EXPECT_EQ(small, 2u * 51 * 51);
  // The second round shows that a repeated refusal adds no second trace.
  for (int i = 0; i < 2; ++i) {
    map->updateLayers({0, 0, 1280, 720});
    EXPECT_EQ(map->tilesShown(), 0u);
    EXPECT_EQ(map->layers()[0]->getHolder()->numChildren(), 0);
    // A refused view leaves empty ranges, not the ones of the small view before it.
    EXPECT_EQ(map->colBegin(), map->colEnd());
    EXPECT_EQ(map->rowBegin(), map->rowEnd());
  }
  EXPECT_EQ(traces.count("the map shows nothing"), 1u);
  map->updateLayers({0, 0, 100, 100});
  EXPECT_EQ(map->tilesShown(), small);
}

TEST_F(TMXTest, OneByOneIsDrawnBeforeCompleteAndUnknownGidsUseTheFirstTileset) {
  // A map of one cell shows its tile without any updateLayers call. No tileset reaches INT32_MIN,
  // so the picture falls back to the first one, grass.
  auto one = loaded(mapXml(1, 1, 32, 32, kTwoSheets, {packed({INT32_MIN})}));
  ASSERT_EQ(one->layers()[0]->getHolder()->numChildren(), 1);
  auto image = std::dynamic_pointer_cast<Image>(one->layers()[0]->getHolder()->getChildAt(0));
  EXPECT_EQ(image->texture(), textures["grass"]);
  // Two cells are enough to end that special case: nothing shows until a viewport is given.
  auto two = loaded(mapXml(2, 1, 32, 32, kTwoSheets, {packed({1, 1})}));
  EXPECT_EQ(two->tilesShown(), 0u);
}

// Each call of loaded also expects "complete", so a map with bad content must still finish its
// load.
TEST_F(TMXTest, BadMapsAreTracedAndNeverReadPastTheirEnd) {
  platform::runtime::TraceCapture traces;
  // Layer data shorter than the map: that layer is left out.
  auto shortMap = loaded(
      mapXml(4, 4, 32, 32, kTwoSheets, {packed({1, 2, 3}), packed(std::vector<int32_t>(16, 1))}));
  EXPECT_EQ(shortMap->layers().size(), 1u);
  EXPECT_TRUE(traces.contains("holds 3 of 16 cells"));
  shortMap->updateLayers({0, 0, 1280, 720});
  // Sixteen tiles are those of the good layer; the short one adds none.
  EXPECT_EQ(shortMap->tilesShown(), 16u);

  // Data that is no zlib stream, and a tile of size 0.
  auto garbage = loaded(mapXml(2, 2, 32, 32, kTwoSheets, {"bm90IHpsaWI="}));
  EXPECT_TRUE(garbage->layers().empty());
  // A width of 0 would be the divisor when a viewport is turned into columns, so the size has to
  // be refused before that.
  auto zero = loaded(mapXml(4, 4, 0, 32, kTwoSheets, {packed(std::vector<int32_t>(16, 1))}));
  EXPECT_TRUE(traces.contains("bad map size"));
  zero->updateLayers({0, 0, 1280, 720});
  EXPECT_EQ(zero->tilesShown(), 0u);

  // A missing tileset texture and a map without tilesets draw nothing, and still complete.
  auto bare = loaded(mapXml(2, 2, 32, 32, "", {packed({1, 1, 1, 1})}));
  bare->updateLayers({0, 0, 1280, 720});
  EXPECT_EQ(bare->tilesShown(), 0u);
  auto missing = loaded(mapXml(
      2, 2, 32, 32, R"(<tileset firstgid="1" name="nowhere" tilewidth="32" tileheight="32"/>)",
      {packed({1, 1, 1, 1})}));
  EXPECT_TRUE(traces.contains("nowhere"));
  missing->updateLayers({0, 0, 1280, 720});
  EXPECT_EQ(missing->tilesShown(), 0u);

  // No document: nothing, and no "complete".
  TMXTileMap none;
  bool complete = false;
  none.addEventListener(EVENT_COMPLETE, [&](Event&) { complete = true; }).detach();
  // The fixture's load always passes a document, so this case wires its own listener.
  none.loadFromAssets(lookup(), nullptr);
  advance(50);
  EXPECT_FALSE(complete);
}
