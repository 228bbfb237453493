/*
 * Builds atlases from inline XML over a one-colour picture and checks which regions are kept, in
 * what order their names come back and what size a trimmed region reports. The helper parses the
 * text and hands its root element to the atlas, which is then asked by name or by prefix. Only the
 * picture's bounds matter here, not its pixels.
 */
#include "platform/display/TextureAtlas.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/runtime/Trace.h"

using namespace platform::display;

namespace {
std::shared_ptr<Texture> picture(int w, int h) {
  return Texture::fromSource(TextureSource::solid(w, h, 0xffffffff));
}

// The XML document dies when this returns, so later lookups rest on what the atlas took from it
// while being built.
TextureAtlas atlasOf(const char* xml, int w = 100, int h = 100) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  return TextureAtlas(picture(w, h), doc.document_element(), "test");
}
}  // namespace

TEST(TextureAtlas, RegionsByNameAndByPrefixInNameOrder) {
  auto atlas = atlasOf(R"(<TextureAtlas>
      <SubTexture name="run_10" x="0" y="0" width="10" height="10"/>
      <SubTexture name="run_02" x="10" y="0" width="10" height="10"/>
      <SubTexture name="stand_01" x="20" y="0" width="10" height="20"/>
      <SubTexture name="run_01" x="30" y="40" width="12" height="10"/>
    </TextureAtlas>)");
  ASSERT_EQ(atlas.size(), 4u);
  auto stand = atlas.getTexture("stand_01");
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->region(), (Rect{20, 0, 10, 20}));
  // A single lookup needs the whole name; only the plural calls take a prefix.
  EXPECT_EQ(atlas.getTexture("stand"), nullptr);
  EXPECT_EQ(atlas.getNames("run_"), (std::vector<std::string>{"run_01", "run_02", "run_10"}));
  auto frames = atlas.getTextures("run_");
  ASSERT_EQ(frames.size(), 3u);
  // This is run_01, the last entry in the XML.
  EXPECT_EQ(frames[0]->region(), (Rect{30, 40, 12, 10}));
  // An empty prefix matches every name, and a prefix that matches none gives an empty list.
  EXPECT_EQ(atlas.getTextures("").size(), 4u);
  EXPECT_TRUE(atlas.getTextures("walk").empty());
}

TEST(TextureAtlas, TrimmedRegionKeepsItsFrame) {
  auto atlas = atlasOf(R"(<TextureAtlas>
      <SubTexture name="a" x="5" y="6" width="20" height="10" frameX="-3" frameY="-4" frameWidth="30" frameHeight="18"/>
      <SubTexture name="b" x="0" y="0" width="4" height="4"/>
      <SubTexture name="c" x="0" y="0" width="4" height="4" frameX="nan" frameY="0" frameWidth="8" frameHeight="8"/>
    </TextureAtlas>)");
  auto a = atlas.getTexture("a");
  ASSERT_TRUE(a && a->frame());
  EXPECT_EQ(*a->frame(), (Rect{-3, -4, 30, 18}));
  // The size is the frame's, not the 20 x 10 region's. The negative offsets put the region 3 right
  // and 4 down inside the frame, which leaves 7 empty columns on its right and 4 empty rows below.
  EXPECT_EQ(a->width(), 30);
  EXPECT_EQ(a->height(), 18);
  EXPECT_FALSE(atlas.getTexture("b")->frame());
  EXPECT_FALSE(atlas.getTexture("c")->frame());  // an unreadable frame is no frame
}

TEST(TextureAtlas, RegionsOutsideThePictureOrWithoutNameAreDropped) {
  // The capture has to exist before the atlas is built, since the drops are traced during
  // construction.
  platform::runtime::TraceCapture trace;
  auto atlas = atlasOf(R"(<TextureAtlas>
      <SubTexture name="ok" x="0" y="0" width="50" height="50"/>
      <SubTexture name="wide" x="60" y="0" width="50" height="10"/>
      <SubTexture name="negative" x="-1" y="0" width="5" height="5"/>
      <SubTexture name="" x="0" y="0" width="5" height="5"/>
      <SubTexture name="empty" x="0" y="0" width="0" height="5"/>
      <SubTexture name="nan" x="nan" y="0" width="5" height="5"/>
      <SubTexture name="nanwide" x="0" y="0" width="nan" height="5"/>
      <SubTexture name="infinite" x="0" y="0" width="5" height="inf"/>
    </TextureAtlas>)");
  EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"ok"}));
  // One trace for each entry but "ok". "wide" ends at 60 + 50 = 110, past the picture's 100. The
  // nan entries matter because every ordering comparison with NaN is false, so a plain test for x
  // < 0 would let them through.
  EXPECT_EQ(trace.count("dropped"), 7u);
  EXPECT_TRUE(trace.contains("\"wide\""));
}
