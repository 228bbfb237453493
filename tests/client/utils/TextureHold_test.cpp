/*
 * Drives batches of reference-counted textures through asynchronous loading, with a hold object
 * standing for one claim on a batch. The fixture writes two small PNG files and registers them
 * with a manager, and each test then moves the clock with advance() so that the loads arrive. From
 * there the tests follow the count per texture and whether the texture is still loaded. They cover
 * a hold that ends before its load arrives, one that ends after it, and one that outlives the
 * manager.
 */
#include "client/utils/TextureHold.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/utils/AssetsManager.h"
#include "client/utils/AssetsTestSupport.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"

using platform::runtime::TraceCapture;
using quorvel::utils::AssetsManager;
using quorvel::utils::TextureHold;

namespace {

struct HoldTest : ::testing::Test, testassets::LoopFixture {
  std::unique_ptr<AssetsManager> mgr = std::make_unique<AssetsManager>();
  TraceCapture trace;
  HoldTest() {
    testassets::writePng(dir / "assets/bg/bg.png", 32, 16);
    testassets::writePng(dir / "assets/fx/fx.png", 8, 8);
    mgr->packFolder = dir / "assets";
    mgr->loadTextureInfos(testassets::parseXml(R"(<textures>
      <t name="bg" url="assets/bg/bg.png"/>
      <t name="fx" url="assets/fx/fx.png"/>
    </textures>)")
                              .get());
  }
  // The info is dereferenced unchecked, so the name has to be one the fixture registered, here bg
  // or fx.
  int ref(const std::string& name) { return mgr->textureInfo(name)->ref; }
  bool loaded(const std::string& name) { return mgr->getTexture(name) != nullptr; }
};

}  // namespace

TEST_F(HoldTest, ABatchIsTakenOnceAndGivenBackOnceHoweverTheHoldEnds) {
  enum class End { Release, Destroy, Reassign, Scope };
  for (End end : {End::Release, End::Destroy, End::Reassign, End::Scope}) {
    SCOPED_TRACE(static_cast<int>(end));
    int calls = 0;
    platform::runtime::Scope scope;
    // The hold sits on the heap so that the Destroy case can end its life in the middle of the
    // loop body.
    auto hold = std::make_unique<TextureHold>(mgr->holdTextures({"bg", "fx"}, [&] { ++calls; }));
    EXPECT_TRUE(hold->held());
    advance(400);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ref("bg"), 1);
    EXPECT_EQ(ref("fx"), 1);
    switch (end) {
      case End::Release:
        hold->release();
        hold->release();  // a second release gives back nothing more
        EXPECT_FALSE(hold->held());
        break;
      case End::Destroy:
        hold.reset();
        break;
      case End::Reassign:
        *hold = mgr->holdTextures({"fx"});  // the new batch first, then the old one goes
        // The new batch raises fx from 1 to 2 and dropping the old one brings it back to 1. In the
        // opposite order it would touch 0 and be unloaded in between.
        EXPECT_EQ(ref("fx"), 1);
        EXPECT_TRUE(loaded("fx"));
        hold->release();
        break;
      case End::Scope:
        // The hold is moved from and its claim passes to the scope, so bg stays at 1 until the
        // scope is cleared.
        scope += std::move(*hold).subscription();
        EXPECT_EQ(ref("bg"), 1);
        scope.clear();
        break;
    }
    EXPECT_EQ(ref("bg"), 0);
    EXPECT_EQ(ref("fx"), 0);
    EXPECT_FALSE(loaded("bg"));
    EXPECT_FALSE(loaded("fx"));
  }
}

TEST_F(HoldTest, AHoldReleasedBeforeItsLoadArrivesGivesTheBatchBackOnArrival) {
  // The plain pair of calls loses this release: the store counts a texture
  // only once it is in, so the late arrival would stay loaded for ever.
  int calls = 0;
  TextureHold hold = mgr->holdTextures({"bg"}, [&] { ++calls; });
  hold.whenLoaded([&] { calls += 10; });  // replaces the first callback
  // Both holds wait for the same texture. On arrival the released one must cancel out, leaving a
  // count of 1 rather than 2.
  TextureHold other = mgr->holdTextures({"bg"});
  EXPECT_TRUE(mgr->isLoading());
  hold.release();
  EXPECT_FALSE(hold.held());
  advance(400);
  EXPECT_EQ(calls, 0) << "a released hold never calls back";
  EXPECT_EQ(ref("bg"), 1) << "only the other holder counts";
  EXPECT_TRUE(loaded("bg"));
  other.release();
  EXPECT_FALSE(loaded("bg"));
}

TEST_F(HoldTest, ACallbackAskedForLaterRunsAtOnceWhenTheBatchIsIn) {
  int calls = 0;
  TextureHold first = mgr->holdTextures({"fx"});
  first.whenLoaded([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  advance(400);
  EXPECT_EQ(calls, 1);
  // In already: a new hold calls back before it is returned, and a callback
  // asked for afterwards runs at once.
  TextureHold second = mgr->holdTextures({"fx"}, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  second.whenLoaded([&] { ++calls; });
  EXPECT_EQ(calls, 3);
  second.release();
  second.whenLoaded([&] { ++calls; });
  EXPECT_EQ(calls, 3);
  // The second hold gave its claim back, so 2 went down to 1, and the first still keeps fx loaded.
  EXPECT_EQ(ref("fx"), 1);
}

TEST_F(HoldTest, HoldsThatOutliveTheirStoreTouchNothing) {
  TextureHold pending = mgr->holdTextures({"bg"}, [] { FAIL(); });
  advance(30);
  TextureHold done = mgr->holdTextures({"fx"});
  // Destroying the manager ends one hold whose load is still under way and one taken just before.
  // The time that follows would let a late arrival run the failing callback.
  mgr.reset();
  advance(400);
  EXPECT_FALSE(pending.held());
  EXPECT_FALSE(done.held());
  pending.release();
  done.whenLoaded([] { FAIL(); });
}
