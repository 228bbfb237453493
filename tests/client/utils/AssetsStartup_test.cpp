// The start-up list against the sample pack the build made.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/AssetsTestSupport.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "platform/runtime/Trace.h"

using quorvel::utils::AssetsLoader;
using quorvel::utils::AssetsManager;
using quorvel::utils::LoadedTexture;
using quorvel::utils::TextureInfo;

// Loads the game's own start-up list from the built sample pack through an AssetsLoader, hands the
// descriptor document it loaded to an AssetsManager, and builds two tables from the same loader.
// Loading moves on only while the loop's manual clock is advanced, so each group of checks follows
// an advance. The manager has to receive the descriptors before it is asked for a texture. Without
// the built pack the test is skipped.
TEST(AssetsStartup, SamplePackLoadsTheWholeStartUpListAndItsDescriptors) {
  const std::string app = QV_BINARY_DIR;
  if (!std::filesystem::exists(app + "/assets/icon/itemicon.atf"))
    GTEST_SKIP() << "sample pack not built";
  // Declared before the stores and the sprite, so it is destroyed after them and the display
  // framework outlives all that uses it.
  testassets::LoopFixture loop;
  platform::runtime::TraceCapture trace;
  AssetsManager mgr;
  mgr.packFolder = app + "/assets";
  auto loader = std::make_shared<AssetsLoader>();
  auto layer = std::make_shared<platform::display::Sprite>();
  loader->packFolder = app + "/assets";
  loader->onDemandStore = [&] { return &mgr; };
  loader->loadingLayer = [&] { return layer.get(); };
  loader->initBackgroud();
  loader->enqueue(quorvel::Game::startupAssetList());
  std::vector<double> reports;
  loader->loadQueue([&](double r) { reports.push_back(r); });
  loop.advance(5000);
  // An assertion that stops the test, because back() on an empty vector is undefined.
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 1.0);
  EXPECT_FALSE(trace.contains("asset missing")) << "every entry of the list is in the pack";
  EXPECT_FALSE(trace.contains("cannot"));
  EXPECT_FALSE(trace.contains("loading picture missing"));

  for (const char* name :
       {"soldiers01_p1_stand_00", "soldiers03_p2_attack_03", "mainmap02_00", "commonHead_001",
        "uiHead_999", "head_020", "battleUiHead_10", "Icon_item_3002_112x112", "Icon_gold_56x56",
        "Icon_skill_0009_112x112", "skillName_003", "Icon_ZhiMou", "Icon_QiangBing2", "grid01",
        "itemicon"}) {
    EXPECT_TRUE(loader->getTexture(name)) << name;
  }
  EXPECT_EQ(loader->getTextures("soldiers02_p1_run").size(), 4u);
  EXPECT_TRUE(loader->getXML("server"));

  const pugi::xml_document* infos = loader->getXML("textureinfo");
  ASSERT_TRUE(infos);
  mgr.loadTextureInfos(infos);
  // infos points at the loader's document and is not used past this line; the requests below run
  // with it gone from the loader.
  loader->removeXML("textureinfo");
  // Both start at values the checks reject, so a callback that never runs fails the test as well.
  size_t frames = 0;
  bool plain = false;
  mgr.loadTexture("sample_ani",
                  [&](const LoadedTexture& t, const TextureInfo&) { frames = t.frames.size(); });
  mgr.loadTexture("bg_placeholder", [&](const LoadedTexture& t, const TextureInfo&) {
    plain = t.texture != nullptr;
  });
  loop.advance(1000);
  EXPECT_EQ(frames, 6u);
  EXPECT_TRUE(plain);
  EXPECT_TRUE(loader->getTexture("sample_ani_03"));  // through the fall-back

  // The tables read their assets from this store and drop them once read.
  quorvel::utils::TextTable texts("texts", *loader);
  quorvel::utils::DataTable data("cfg", *loader);
  EXPECT_GT(texts.size(), 0u);
  EXPECT_FALSE(loader->getXML("texts"));
  EXPECT_FALSE(loader->getByteArray("cfg"));
}
