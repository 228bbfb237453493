#include "client/utils/ImageLoaderControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/Constants.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsTestSupport.h"
#include "platform/ui/ImageLoader.h"

using platform::display::Texture;
using platform::display::TextureSource;
using platform::ui::ImageLoader;
using quorvel::utils::AssetsLoader;
using quorvel::utils::AssetsManager;
using quorvel::utils::ImageLoaderControl;

namespace {

// The start-up store over an on-demand store that knows two textures, and a
// UI image loader as the screens hold one.
struct UiImageLoaderTest : ::testing::Test, testassets::LoopFixture {
  std::shared_ptr<AssetsLoader> assets = std::make_shared<AssetsLoader>();
  AssetsManager mgr;
  std::shared_ptr<ImageLoader> image = std::make_shared<ImageLoader>();
  UiImageLoaderTest() {
    assets->packFolder = dir / "assets";
    assets->onDemandStore = [this] { return &mgr; };
    mgr.packFolder = dir / "assets";
    testassets::writePng(dir / "assets/od/portrait_a.png", 8, 8);
    testassets::writePng(dir / "assets/od/portrait_b.png", 8, 8);
    mgr.loadTextureInfos(testassets::parseXml(R"(<r>
        <t name="portrait_a" url="assets/od/portrait_a.png"/>
        <t name="portrait_b" url="assets/od/portrait_b.png"/>
      </r>)")
                             .get());
  }
  int ref(const std::string& n) { return mgr.textureInfo(n)->ref; }
  std::string slot() const { return image->extraText("sourceName"); }
};

TEST_F(UiImageLoaderTest, SetSetOtherAndReleaseKeepOneCountPerLoader) {
  int done = 0;
  assets->setImageLoaderTexture(image, "portrait_a", [&] { ++done; });
  // The same loader asked again for the name it awaits: no second count.
  assets->setImageLoaderTexture(image, "portrait_a", [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(slot(), "portrait_a");
  advance(400);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ref("portrait_a"), 1);
  EXPECT_EQ(image->source(), mgr.getTexture("portrait_a"));

  assets->setImageLoaderTexture(image, "portrait_b", [&] { ++done; });
  advance(400);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_EQ(ref("portrait_b"), 1);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));  // unloaded with its last holder
  EXPECT_EQ(image->source(), mgr.getTexture("portrait_b"));
  EXPECT_EQ(slot(), "portrait_b");

  assets->releaseImageLoaderTexture(image);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_EQ(image->source(), nullptr);
  EXPECT_EQ(slot(), "");
  assets->releaseImageLoaderTexture(image);  // a second release takes nothing
  EXPECT_EQ(ref("portrait_b"), 0);
}

TEST_F(UiImageLoaderTest, ALoaderHasOneAdapterAndTheIconSettersTakeLoadersToo) {
  auto adapter = ImageLoaderControl::of(image);
  ASSERT_TRUE(adapter);
  EXPECT_EQ(ImageLoaderControl::of(image), adapter);
  EXPECT_NE(ImageLoaderControl::of(std::make_shared<ImageLoader>()), adapter);
  EXPECT_EQ(ImageLoaderControl::of(nullptr), nullptr);

  // A start-up texture is shown uncounted; the gold icon gives back the count.
  auto head = Texture::fromSource(TextureSource::solid(4, 4, 0xffffffff));
  auto gold = Texture::fromSource(TextureSource::solid(4, 4, 0xffffffff));
  assets->assets().addTexture("commonHead_001", head);
  assets->assets().addTexture("Icon_gold_56x56", gold);
  assets->setKingHead(image, quorvel::Constants::KINGDOM_SHU);
  EXPECT_EQ(image->source(), head);
  assets->setImageLoaderTexture(image, "portrait_a");
  advance(400);
  ASSERT_EQ(ref("portrait_a"), 1);
  int called = 0;
  assets->setItemIcon112(image, quorvel::Constants::ItemIcon_Gold, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_EQ(image->source(), gold);

  // No loader: the callback still runs.
  std::shared_ptr<ImageLoader> none;
  assets->setGeneralHead(none, 1, [&] { ++called; });
  EXPECT_EQ(called, 2);
}

TEST_F(UiImageLoaderTest, ALoaderGoneWhileItsTextureLoadsLeavesNoCount) {
  assets->setImageLoaderTexture(image, "portrait_a");
  std::weak_ptr<ImageLoader> weak = image;
  image.reset();
  EXPECT_TRUE(weak.expired());  // the adapter keeps nothing of it alive
  advance(600);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
}

TEST_F(UiImageLoaderTest, ALoaderGoneWhileItShowsACountedTextureGivesItsCountBack) {
  auto other = std::make_shared<ImageLoader>();
  assets->setImageLoaderTexture(image, "portrait_a");
  assets->setImageLoaderTexture(other, "portrait_a");
  advance(400);
  ASSERT_EQ(ref("portrait_a"), 2);
  image.reset();  // dropped with its screen's tree, never released
  advance(50);
  EXPECT_EQ(ref("portrait_a"), 2);  // a moment later, once nothing draws it
  advance(100);
  EXPECT_EQ(ref("portrait_a"), 1);
  EXPECT_EQ(other->source(), mgr.getTexture("portrait_a"));  // the other holder keeps it
  // Gone while turning to another name: both counts come back.
  assets->setImageLoaderTexture(other, "portrait_b");
  other.reset();
  advance(600);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
}

}  // namespace
