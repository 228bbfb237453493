// Army blocks on the manual clock: their figures across resets, the
// leader's head, moves, deaths that take the block with its last figure,
// and hurt numbers on the scene's top layer.
#include "client/objects/Army.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>

#include "StageFixture.h"
#include "client/battle/BattleInfo.h"
#include "client/objects/PopNumber.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/Random.h"
#include "client/utils/TweenMaker.h"
#include "platform/display/filters/ColorFilter.h"

using platform::display::Texture;
using platform::display::TextureSource;
using quorvel::objects::Army;
using quorvel::objects::Soldier;

namespace {

// Installs the process-wide hooks that blocks draw on, with solid pictures and small in-memory
// documents. The script hook returns a pointer to a member of this fixture, so the destructor must
// unhook it before that member goes.
class ArmyTest : public motion_test::StageFixture {
 protected:
  ArmyTest() {
    quorvel::objects::setStartupTextureSource([](const std::string&) {
      return Texture::fromSource(TextureSource::solid(64, 32, 0xffffffff));
    });
    quorvel::objects::setStartupFramesSource([](const std::string&) {
      std::vector<std::shared_ptr<Texture>> frames;
      for (int i = 0; i < 3; ++i)
        frames.push_back(Texture::fromSource(TextureSource::solid(16, 16, 0xffffffff)));
      return frames;
    });
    // With the offsets added, the one cell lies at 300 + 10 and 400 + 20, which is why a block
    // moved to row 2, column 1 has to arrive at (310, 420).
    grid.load_string(R"(<battleinfo><BattleGrid cols="4" offsetX="10" offsetY="20">
        <Grid row="2" col="1" x="300" y="400"/></BattleGrid></battleinfo>)");
    quorvel::battle::BattleInfo::initFromXML(&grid);
    tweens.load_string(R"(<tweens><t name="PopNumber">[
        {"interval":0.8,"animation":[{"property":"y","targetValue":-60}]}]</t></tweens>)");
    quorvel::utils::TweenMaker::setScriptDocument([this] { return &tweens; });
    // A script kept from an earlier test's document could otherwise be played in place of the one
    // just loaded.
    quorvel::utils::TweenMaker::clearScriptCache();
    // A fixed seed makes whatever the blocks draw at random the same on each run; the destructor
    // lifts it again.
    quorvel::utils::Random::seed(5);
  }
  ~ArmyTest() override {
    quorvel::objects::setStartupTextureSource(nullptr);
    quorvel::objects::setStartupFramesSource(nullptr);
    quorvel::battle::BattleInfo::initFromXML(nullptr);
    quorvel::utils::TweenMaker::setScriptDocument(nullptr);
    quorvel::utils::TweenMaker::clearScriptCache();
    quorvel::utils::Random::unseed();
    Army::setPopNumberLayer(nullptr);
  }
  std::shared_ptr<Army> block(int leader, int type, unsigned figures) {
    auto a = std::make_shared<Army>();
    a->reset(leader, type, figures, 1);
    stage().addChild(a);
    return a;
  }
  // Figures that a block has put aside stay in soldiers() but no longer have the block as parent,
  // so the list's length says nothing about what shows. Order is kept and pointers are returned,
  // so comparing two results tells whether the very same figures are back.
  static std::vector<Soldier*> shown(const Army& a) {
    std::vector<Soldier*> out;
    for (const auto& s : a.soldiers())
      if (s && s->parent() == &a) out.push_back(s.get());
    return out;
  }
  pugi::xml_document grid, tweens;
};

}  // namespace

TEST_F(ArmyTest, FiguresComeAndWaitAcrossResets) {
  auto a = block(3, 1, 0);
  EXPECT_TRUE(shown(*a).empty());
  EXPECT_EQ(a->numChildren(), 2) << "the tile and the head only";
  a->reset(3, 1, 9, 1);
  const auto nine = shown(*a);
  ASSERT_EQ(nine.size(), 9u);
  a->reset(3, 1, 4, 1);
  const auto four = shown(*a);
  ASSERT_EQ(four.size(), 4u);
  std::set<std::pair<double, double>> cells;
  for (auto* s : four) cells.insert({s->x, s->y});
  // Cells 0 to 3 of the diamond: (0,-30), (30,-15), (60,0), (-30,-15).
  EXPECT_EQ(cells, (std::set<std::pair<double, double>>{{0, -30}, {30, -15}, {60, 0}, {-30, -15}}));
  a->reset(3, 1, 9, 1);
  EXPECT_EQ(shown(*a), nine) << "the same figures come back; none is made";
  EXPECT_EQ(a->soldierName(), "soldiers02");
  EXPECT_EQ(a->soldiers()[0]->textureName(), "soldiers02_p1");
}

TEST_F(ArmyTest, TheLeadersHeadGoesAndComesBackWithAFreshFilter) {
  auto a = block(7, 2, 3);
  ASSERT_TRUE(a->leaderHead());
  EXPECT_EQ(a->leaderHead()->sourceName(), "head_007");
  // Holding the old filter keeps it alive, so the new one cannot be given the same address and
  // pass for it in the comparison below.
  const auto firstFilter = a->leaderHead()->filter;
  a->setLeaderIcon(0);
  EXPECT_EQ(a->leaderHead()->parent(), nullptr);
  a->setLeaderIcon(12);
  EXPECT_EQ(a->leaderHead()->parent(), a.get());
  EXPECT_EQ(a->leaderHead()->x, -50);
  EXPECT_EQ(a->leaderHead()->y, -120);
  EXPECT_NE(a->leaderHead()->filter, firstFilter);
}

// The pack's skill cast lights the leader's head and lifts it a little over
// its block, and leaves it as it was: unlit, at its place.
TEST_F(ArmyTest, ASkillCastWithThePacksTweenLightsTheHeadAndPutsItBack) {
  // The pack's file replaces the fixture's small document in the same object, so the hook needs no
  // change, but the script cache must be emptied for the new text to be read.
  ASSERT_TRUE(tweens.load_file((std::string(QV_SOURCE_DIR) + "/assets/data/tween.xml").c_str()));
  quorvel::utils::TweenMaker::clearScriptCache();
  auto a = block(7, 2, 3);
  auto head = a->leaderHead();
  ASSERT_TRUE(head);
  auto filter = std::dynamic_pointer_cast<platform::display::ColorFilter>(head->filter);
  ASSERT_TRUE(filter);
  a->playSkillCastEffect();
  // Upward is negative y, so the highest point is the smallest y seen. The peaks are sampled every
  // 10 ms for 1.5 seconds because both effects are undone again by the end.
  double brightest = 0, highest = head->y;
  for (int ms = 0; ms < 1500; ms += 10) {
    advance(10);
    brightest = std::max(brightest, filter->brightness());
    highest = std::min(highest, head->y);
    ASSERT_EQ(head->x, -50) << ms << " ms";
    ASSERT_GE(head->y, -150) << "a lift, not a leap off the block";
  }
  EXPECT_GT(brightest, 0.2);
  EXPECT_LT(highest, -120);
  EXPECT_DOUBLE_EQ(filter->brightness(), 0);
  EXPECT_DOUBLE_EQ(head->y, -120);
  EXPECT_EQ(head->parent(), a.get());
}

TEST_F(ArmyTest, MovesHideAtOnceOrArriveWithTheirRamps) {
  auto a = block(0, 3, 5);
  int ended = 0;
  // A row of -1 names no place on the grid: the block hides and the callback runs inside the call
  // itself.
  a->moveTo(-1, 2, [&] { ++ended; });
  EXPECT_EQ(ended, 1) << "before any frame passes";
  EXPECT_FALSE(a->visible);
  // The alpha ramp's starting value applies at once, so 0.2 is seen before any frame passes. The
  // move lasts one second, and the 1100 ms below leave room for its last frame.
  a->moveTo(
      2, 1, [&] { ++ended; }, 1.0,
      nlohmann::json::parse(R"([{"property":"alpha","from":0.2,"to":1}])"));
  EXPECT_TRUE(a->visible);
  EXPECT_DOUBLE_EQ(a->alpha, 0.2);
  EXPECT_EQ(shown(*a)[0]->showing(), "run");
  advance(1100);
  EXPECT_EQ(ended, 2);
  EXPECT_DOUBLE_EQ(a->alpha, 1);
  EXPECT_DOUBLE_EQ(a->x, 310);
  EXPECT_DOUBLE_EQ(a->y, 420);
  EXPECT_EQ(shown(*a)[0]->showing(), "stand");
}

TEST_F(ArmyTest, DeathsFadeTheirFiguresAndTheLastTakesTheBlock) {
  auto a = block(0, 1, 5);
  int ended = 0;
  // The callback waits for the fade: none at 300 ms, one by 700 ms. Of five figures three die, so
  // two stay and the block remains on the stage.
  a->playDeath(3, [&] { ++ended; });
  advance(300);
  EXPECT_EQ(ended, 0);
  advance(400);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(a->leftNumber(), 2u);
  EXPECT_EQ(shown(*a).size(), 2u);
  EXPECT_EQ(a->parent(), &stage());

  bool goneAtTheCallback = false;
  // Nine deaths are asked for while only two figures live, so the request is met by those two and
  // the block goes with them.
  a->playDeath(9, [&] {
    ++ended;
    goneAtTheCallback = a->parent() == nullptr;
  });
  advance(700);
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(goneAtTheCallback) << "the block leaves before the callback";
  EXPECT_TRUE(a->disposed());
  // The local pointer still holds the disposed block, so it can be called; with no fade to wait
  // for, the count rises before playDeath returns.
  a->playDeath(1, [&] { ++ended; });
  EXPECT_EQ(ended, 3) << "with none living the callback comes at once";
}

TEST_F(ArmyTest, AHurtNumberRisesOnTheScenesTopLayer) {
  auto top = std::make_shared<platform::display::Sprite>();
  stage().addChild(top);
  // The hook owns a reference to the layer through its capture, which lasts until the destructor
  // clears the hook.
  Army::setPopNumberLayer([top](const Army&) { return top; });
  auto a = block(0, 1, 9);
  a->x = 200;
  a->y = 300;
  int ended = 0;
  a->popNumber(-79, [&] { ++ended; });
  ASSERT_EQ(top->numChildren(), 1);
  auto number = std::dynamic_pointer_cast<quorvel::objects::PopNumber>(top->getChildAt(0));
  ASSERT_TRUE(number);
  EXPECT_EQ(number->pictureNames(), (std::vector<std::string>{"-", "n7_red", "n9_red"}));
  EXPECT_DOUBLE_EQ(number->x, 200);
  // No time has passed since the pop began, so this is the starting place, 16 above the block's
  // own position, before the tween lifts it.
  EXPECT_DOUBLE_EQ(number->y, 300 - 16);
  // The tween lasts 0.8 seconds, so 900 ms see it end and the number leave the layer.
  advance(900);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(top->numChildren(), 0);
}
