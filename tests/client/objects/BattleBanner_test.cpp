// The fight's banners: built of the pictures they name, calling back once as
// their tween ends and before they leave, never once destroyed first, and
// ending at once when the pack lacks their tween.
#include "client/objects/BattleBanner.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>

#include "StageFixture.h"
#include "client/objects/Effect.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/TweenMaker.h"
#include "platform/runtime/Trace.h"

using platform::display::Texture;
using platform::display::TextureSource;
using namespace quorvel::objects;
using quorvel::utils::TweenMaker;

namespace {

// Records each picture name a banner asks for and supplies short tweens, so both what a banner is
// built of and when it ends can be checked without the pack.
class BattleBannerTest : public motion_test::StageFixture {
 protected:
  BattleBannerTest() {
    setStartupTextureSource([this](const std::string& name) {
      asked.insert(name);
      return Texture::fromSource(TextureSource::solid(16, 16, 0xffffffff));
    });
    // Effects started by a banner find no frames, descriptor or sound here, so they add nothing to
    // the pictures recorded in asked.
    EffectServices none;
    none.getTextures = [](const std::string&) { return std::vector<std::shared_ptr<Texture>>{}; };
    none.textureInfo = [](const std::string&) { return nullptr; };
    none.effectAudio = [](const std::string&) { return std::nullopt; };
    none.playAudio = [](const std::string&) {};
    Effect::setServices(none);
    // The intervals of 0.4, 0.6 and 0.3 seconds are the 400, 600 and 300 ms expected in the table
    // of cases; change them together.
    doc.load_string(R"(<tweens>
      <t name="FightStartEffect">[{"interval":0.4,"animation":[{"property":"x","targetValue":5}]}]</t>
      <t name="PkStartWeapon">[{"interval":0.6,"animation":[{"property":"x","targetValue":5}]}]</t>
      <t name="SkillName">[{"interval":0.3,"animation":[{"property":"alpha","targetValue":0}]}]</t>
      </tweens>)");
    TweenMaker::setScriptDocument([this] { return &doc; });
    TweenMaker::clearScriptCache();
  }
  ~BattleBannerTest() override {
    setStartupTextureSource(nullptr);
    Effect::setServices({});
    TweenMaker::setScriptDocument(nullptr);
    TweenMaker::clearScriptCache();
  }
  std::set<std::string> asked;
  pugi::xml_document doc;
};

}  // namespace

TEST_F(BattleBannerTest, EachBannerCallsBackOnceAtItsEndThenLeaves) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<BattleBanner>()> make;
    int64_t endsAfterMs;
    std::set<std::string> pictures;
  };
  const Case cases[] = {
      {"fight start", [] { return std::make_shared<AniBattleStart>(); }, 400, {"kai", "zhan"}},
      {"duel start",
       [] { return std::make_shared<AniPkStart>(); },
       600,
       {"weapon_01", "weapon_02", "wu", "jiang", "dan", "tiao"}},
      {"skill name", [] { return std::make_shared<SkillName>(7); }, 300, {"skillName_007"}},
  };
  for (const auto& c : cases) {
    asked.clear();
    auto banner = c.make();
    // The names are compared before play, so a banner must ask for its pictures while it is being
    // built.
    EXPECT_EQ(asked, c.pictures) << c.name;
    stage().addChild(banner);
    int calls = 0;
    bool shownAtTheCallback = false;
    banner->play([&] {
      ++calls;
      // The parent is read inside the callback because the banner has already left by the time
      // advance returns.
      shownAtTheCallback = banner->parent() != nullptr;
    });
    // The two steps straddle the end: for a 400 ms tween the callback is still due at 350 ms and
    // must have run by 450 ms. The extra second afterwards would expose a second call.
    advance(c.endsAfterMs - 50);
    EXPECT_EQ(calls, 0) << c.name;
    advance(100);
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_TRUE(shownAtTheCallback) << c.name;
    EXPECT_EQ(banner->parent(), nullptr) << c.name;
    advance(1000);
    EXPECT_EQ(calls, 1) << c.name;
  }
}

TEST_F(BattleBannerTest, DestroyedFirstItNeverCallsBackAndWithoutItsTweenItEndsAtOnce) {
  auto banner = std::make_shared<AniPkStart>();
  stage().addChild(banner);
  int calls = 0;
  banner->play([&] { ++calls; });
  advance(100);
  // Passing true disposes of the banner as well as detaching it. That is 100 ms into a 600 ms
  // tween, and the 2 seconds that follow would be ample for a callback that had survived.
  banner->removeFromParent(true);
  advance(2000);
  EXPECT_EQ(calls, 0);

  // The hook keeps pointing at this same document, now without tweens; the cache is cleared so
  // that no script read earlier can stand in for the missing one.
  doc.load_string("<tweens/>");
  TweenMaker::clearScriptCache();
  platform::runtime::TraceCapture traces;
  auto lone = std::make_shared<SkillName>(3);
  stage().addChild(lone);
  // No time is advanced after this call, so the callback, the trace and the departure must all
  // come from within play.
  lone->play([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lone->parent(), nullptr);
  EXPECT_TRUE(traces.contains("the tween \"SkillName\" does not run"));
}
