// The campaign's screens in the started client: the stage list of the sweep,
// its selector, its turns and stops; the stage screen's looks; the tower's
// automatic climb, its claims and its one chain; what a restart ends.
#include <gtest/gtest.h>

#include "CampaignFlow.h"
#include "client/controller/SystemController.h"
#include "client/view/campaign/GuoGuanZhanJiangItem.h"
#include "client/view/campaign/ZhanYiGuanQiaView.h"
#include "client/view/campaign/ZhanYiSaoDangView.h"
#include "client/view/campaign/ZhanYiView.h"
#include "platform/display/AlphaMask.h"
#include "platform/ui/ImageLoader.h"

namespace campaign_test {
namespace {

using view::campaign::ZhanYiGuanQiaView;
using view::campaign::ZhanYiSaoDangView;
using view::campaign::ZhanYiView;

// The opacity (0 to 255) a loader's picture draws at a point of the stage.
int drawnAlpha(const platform::ui::ImageLoader& loader, platform::display::Point at) {
  const auto& texture = loader.image().texture();
  auto pixels = texture ? platform::display::AlphaMask::fromTexture(*texture) : nullptr;
  if (!pixels) return 0;
  const auto p = loader.image().globalToLocal(at);
  if (p.x < 0 || p.y < 0 || p.x >= pixels->width() || p.y >= pixels->height()) return 0;
  return pixels->alphaAt(p.x, p.y);
}

// Where the lower picture draws anything, the upper one lies over it, drawn
// above it and opaque: nothing of the lower one shows.
::testing::AssertionResult hidesWhole(const platform::ui::ImageLoader& upper,
                                      const platform::ui::ImageLoader& lower) {
  if (upper.parent() != lower.parent() ||
      upper.parent()->getChildIndex(&upper) < upper.parent()->getChildIndex(&lower))
    return ::testing::AssertionFailure() << "not drawn above it";
  const auto box = lower.getBounds(nullptr);
  int inked = 0, showing = 0;
  for (double y = box.y + 0.5; y < box.bottom(); y += 1)
    for (double x = box.x + 0.5; x < box.right(); x += 1) {
      if (drawnAlpha(lower, {x, y}) == 0) continue;
      ++inked;
      if (drawnAlpha(upper, {x, y}) < 255) ++showing;
    }
  if (inked == 0) return ::testing::AssertionFailure() << "the lower picture draws nothing";
  if (showing > 0)
    return ::testing::AssertionFailure() << showing << " of its " << inked << " drawn points show";
  return ::testing::AssertionSuccess();
}

struct CampaignScreensTest : CampaignFlow {
  void openCampaign() {
    battle().showZhanYiView();
    advance(2000);
  }
  void openStages() {
    openCampaign();
    onStage<ZhanYiView>()->onBtnChuzheng();
    advance(1500);
  }
  void openSweep(int battleId) {
    battle().setCurrentTarget(battleId, 0);
    battle().showZhanYiSaoDangView();
    advance(1500);
  }
  ::xp::data::BattleCleanOutResult turn(bool stop = false) {
    auto m = parse<::xp::data::BattleCleanOutResult>(
        "lossArmy: 20 leftArmy: 580 exp: 30 item: [6001, 6002] itemNum: [1]");
    if (stop) m.set_stop(1);
    return m;
  }
};

// The campaign's two tabs are tabs: no radio dot beside their names, the
// chosen one in its own skin.
TEST_F(CampaignScreensTest, TheTabsShowNoRadioDotAndTheChosenOneStandsOut) {
  openCampaign();
  auto* v = onStage<ZhanYiView>();
  ASSERT_TRUE(v);
  const platform::ui::Radio* tabs[] = {&*v->mRadio_ZhanYiTiaoZhan, &*v->mRadio_GuoGuanZhanJiang};
  for (int chosen = 0; chosen < 2; ++chosen) {
    if (chosen == 1) {
      v->showGuoGuanZhanJiang();
      advance(1000);
    }
    for (int t = 0; t < 2; ++t) {
      SCOPED_TRACE(std::to_string(chosen) + " chosen, tab " + std::to_string(t));
      EXPECT_EQ(tabs[t]->isSelected(), t == chosen);
      EXPECT_EQ(tabs[t]->currentIcon(), nullptr);
      ASSERT_TRUE(tabs[t]->currentSkin());
      EXPECT_EQ(tabs[t]->currentSkin(), tabs[t]->skin(t == chosen ? "selectedUp" : "up").get());
    }
  }
  EXPECT_NE(tabs[0]->skin("selectedUp"), tabs[0]->skin("up"));
}

TEST_F(CampaignScreensTest, TheSweepListsTheStagesClearedOfTheBattleShown) {
  struct Case {
    int battle;
    int chapter;  // stored, from 1
    size_t rows;
  } cases[] = {{8002, 4, 8}, {8003, 4, 3}, {8003, 1, 0}};
  for (const auto& c : cases) {
    push(parse<::xp::data::Battle>("chapter: " + std::to_string(c.chapter)));
    openSweep(c.battle);
    auto* v = onStage<ZhanYiSaoDangView>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->mList_ZhanYi->dataProvider()->length(), c.rows) << c.battle << "/" << c.chapter;
    v->close();
    advance(1500);
  }
}

TEST_F(CampaignScreensTest, TheTimesSelectorFollowsTheActionPoints) {
  struct Case {
    int points, minimum, maximum, value;
    bool sweepEnabled;
  } cases[] = {{4, 0, 0, 0, false}, {7, 1, 1, 1, true}, {23, 1, 4, 1, true}};
  openSweep(8003);
  auto* v = onStage<ZhanYiSaoDangView>();
  ASSERT_TRUE(v);
  for (const auto& c : cases) {
    lord().setValues({{"actionPoint", c.points}});
    EXPECT_EQ(v->timesMinimum(), c.minimum) << c.points;
    EXPECT_EQ(v->timesMaximum(), c.maximum) << c.points;
    EXPECT_EQ(v->times(), c.value) << c.points;
    EXPECT_EQ(v->mBtn_Open->isEnabled(), c.sweepEnabled) << c.points;
    v->setTimes(c.maximum + 1);
    EXPECT_EQ(v->times(), c.maximum) << "never above the maximum";
  }
}

TEST_F(CampaignScreensTest, ASweepSendsATurnEveryTwoSecondsAfterEachResultUntilTheServerStops) {
  openSweep(8003);
  auto* v = onStage<ZhanYiSaoDangView>();
  ASSERT_TRUE(v);
  v->setSelectedIndex(2);
  v->setTimesRange(1, 4);
  v->setTimes(4);
  v->onBtnSaoDang();
  ASSERT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 1u);
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>()[0]->chapter(), 3);
  push(turn());
  EXPECT_EQ(v->mLab_SaoDangXinXi3->text(), "第1轮扫荡");
  EXPECT_NE(v->mLab_SaoDangXinXi5->text().find("行军令x1"), std::string::npos);
  EXPECT_EQ(v->mLab_SaoDangXinXi5->text().find("招贤令"), std::string::npos)
      << "an item without its count is left out";
  advance(1900);
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 1u);
  advance(200);
  ASSERT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 2u);
  push(turn(true));  // stopped in turn 2 of 4
  advance(5000);
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 2u);
  EXPECT_FALSE(battle().sweeping());
  EXPECT_TRUE(v->mBtn_Open->isEnabled());
}

TEST_F(CampaignScreensTest, ASweepEndsWithItsScreenAndWhenTheActionPointsRunShort) {
  openSweep(8003);
  auto* v = onStage<ZhanYiSaoDangView>();
  v->setSelectedIndex(0);
  v->setTimesRange(1, 4);
  v->setTimes(3);
  v->onBtnSaoDang();
  push(turn());
  // Closed during the wait, then opened again: no second chain.
  v->close();
  advance(500);
  openSweep(8003);
  advance(5000);
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 1u);
  EXPECT_FALSE(battle().sweeping());
  // Short of action points when a turn is due: the sweep ends.
  v = onStage<ZhanYiSaoDangView>();
  v->setSelectedIndex(0);
  v->setTimesRange(1, 4);
  v->setTimes(3);
  v->onBtnSaoDang();
  lord().setValues({{"actionPoint", 4}});
  push(turn());
  advance(2500);
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 2u);
  EXPECT_FALSE(battle().sweeping()) << "not stuck with turns left";
}

TEST_F(CampaignScreensTest, AFullBagEndsTheSweepBeforeItsFirstTurn) {
  push(parse<::xp::data::Bag>("items: [5, 6]"));
  openSweep(8003);
  auto* v = onStage<ZhanYiSaoDangView>();
  v->setSelectedIndex(0);
  v->onBtnSaoDang();
  advance(500);
  EXPECT_TRUE(sentOf<::xp::req::BattleCleanOut>().empty());
  EXPECT_EQ(boxText(), text("BattleCleanOutFullBagTip"));
}

TEST_F(CampaignScreensTest, TheStagesOfTheCurrentBattleShowClearedCurrentAndClosed) {
  openStages();
  auto* v = onStage<ZhanYiGuanQiaView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(battle().currentTargetBattle(), 8003);
  for (int i = 0; i < 9; ++i) {
    const auto* g = v->group(i);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->button()->isEnabled(), i <= 3) << "stage " << i + 1;
  }
  EXPECT_EQ(v->blinking(), v->group(3)->button().get());
  EXPECT_EQ(v->group(0)->btnType(), 2) << "cleared: its second type";
  EXPECT_EQ(v->group(3)->btnType(), 4) << "current: its first type";
  EXPECT_EQ(v->group(7)->btnType(), 0) << "type 11 keeps the skin shown";
  // The stage cleared while shown: the blinking moves on.
  push(parse<::xp::data::Battle>("chapter: 5"));
  EXPECT_EQ(v->blinking(), v->group(4)->button().get());
  EXPECT_EQ(v->group(3)->btnType(), 5);
  // Stage 9 of a battle whose bit is set is refused.
  push(parse<::xp::data::Battle>("battle: 8004"));
  battle().setCurrentTarget(8003, 0);
  v->onBtnGuanQia(8);
  advance(500);
  EXPECT_EQ(boxText(), text("BattleChapterAwardTip"));
}

TEST_F(CampaignScreensTest, TheTowerClimbsOneChainAndClaimsOnlyItsGroupsLastBarriers) {
  openCampaign();
  auto* v = onStage<ZhanYiView>();
  ASSERT_TRUE(v);
  v->showGuoGuanZhanJiang();
  advance(1000);
  ASSERT_TRUE(v->towerPageShown());
  barrier().autoChallenge();
  advance(200);
  boxOk();
  barrier().autoChallenge();  // a second start while the run is on
  advance(200);
  boxOk();
  EXPECT_EQ(sentOf<::xp::req::BarrierAutoChallenge>().size(), 1u);
  struct Result {
    std::string text;
    size_t claims;
  } results[] = {
      {"index: 1 lossArmy: 10 leftArmy: 590 exp: 5", 0},
      {"lossArmy: 10 leftArmy: 580 exp: 5", 0},  // no index: reads 0, claims nothing
      {"index: 5 lossArmy: 10 leftArmy: 570 exp: 5", 1},
      {"index: 105 lossArmy: 10 leftArmy: 560 exp: 5", 1},
  };
  size_t steps = 1;
  for (const auto& r : results) {
    push(parse<::xp::data::BarrierAutoResult>(r.text));
    EXPECT_EQ(sentOf<::xp::req::GetBarrierAward>().size(), r.claims) << r.text;
    advance(2100);
    EXPECT_EQ(sentOf<::xp::req::BarrierAutoChallenge>().size(), ++steps) << r.text;
  }
  // The end: its award asked for while pending; one of 2^31 or more never.
  push(parse<::xp::data::Barrier>("endAward: 2147483648"));
  push(parse<::xp::data::BarrierAutoResult>("index: 6 stop: 1"));
  EXPECT_TRUE(sentOf<::xp::req::GetBarrierEndAward>().empty());
  EXPECT_FALSE(barrier().autoRunning());
  push(parse<::xp::data::Barrier>("endAward: 1"));
  EXPECT_EQ(sentOf<::xp::req::GetBarrierEndAward>().size(), 1u);
}

TEST_F(CampaignScreensTest, TheTowerCellsRedrawAsTheClimbGoesOn) {
  // A second opening builds the screen again: its tower list is a new one.
  openCampaign();
  onStage<ZhanYiView>()->close();
  advance(1500);
  openCampaign();
  auto* v = onStage<ZhanYiView>();
  v->mRadio_GuoGuanZhanJiang->setSelected(true);
  advance(1000);
  ASSERT_TRUE(v->towerPageShown());
  auto cell = [&](size_t row) {
    auto* r = dynamic_cast<view::campaign::GuoGuanZhanJiangItemRenderer*>(
        v->mLis_ShuLie->rendererFor(row));
    return r ? &r->item() : nullptr;
  };
  ASSERT_TRUE(cell(0));
  EXPECT_TRUE(cell(0)->currentShown());
  EXPECT_FALSE(cell(0)->slainShown());
  push(parse<::xp::data::Barrier>("index: 2"));
  advance(100);
  EXPECT_FALSE(cell(0)->currentShown());
  EXPECT_TRUE(cell(0)->slainShown()) << "a passed barrier shows the slain stamp";
  EXPECT_TRUE(cell(1)->currentShown());
  push(parse<::xp::data::Barrier>("index: 6"));
  push(parse<::xp::data::Barrier>("awardIndex: 5"));
  advance(100);
  EXPECT_TRUE(cell(5)->awardedShown()) << "the claimed award";
  EXPECT_TRUE(cell(5)->slainShown());
  EXPECT_TRUE(hidesWhole(cell(5)->awardedStamp(), cell(5)->slainStamp()))
      << "the obtained stamp over the slain one";
  EXPECT_EQ(tower().barrierListCollectioin()->length(), 12u);
  // The group's award claimed: the next page 0.5 s later.
  advance(2000);
  EXPECT_EQ(v->mLis_ShuLie->horizontalPageIndex(), 1);
  EXPECT_EQ(v->mLab_GuanKaShu->text(), "6");
}

// The automatic climb as the server answers it (the state first, then the
// result), its group award claimed: the list shows the next group with its
// first barrier current, and the group behind keeps its stamps.
TEST_F(CampaignScreensTest, AClimbedGroupTurnsToTheNextAndKeepsItsStamps) {
  openCampaign();
  auto* v = onStage<ZhanYiView>();
  v->mRadio_GuoGuanZhanJiang->setSelected(true);
  advance(1000);
  ASSERT_TRUE(v->towerPageShown());
  barrier().autoChallenge();
  advance(200);
  boxOk();
  for (int i = 1; i <= 5; ++i) {
    push(parse<::xp::data::Barrier>("index: " + std::to_string(i + 1) +
                                    (i == 5 ? " endAward: 1" : "")));
    push(parse<::xp::data::BarrierAutoResult>("index: " + std::to_string(i) +
                                              (i == 5 ? " stop: 1" : "")));
    advance(2100);
  }
  ASSERT_EQ(sentOf<::xp::req::GetBarrierAward>().size(), 1u);
  push(parse<::xp::data::Barrier>("endAward: 0"));
  push(parse<::xp::data::Barrier>("awardIndex: 5"));
  advance(2000);

  auto& list = *v->mLis_ShuLie;
  auto cell = [&](size_t row) {
    auto* r = dynamic_cast<view::campaign::GuoGuanZhanJiangItemRenderer*>(list.rendererFor(row));
    return r ? &r->item() : nullptr;
  };
  EXPECT_EQ(list.horizontalPageIndex(), 1);
  EXPECT_EQ(v->mLab_GuanKaShu->text(), "6");
  // The row at the left edge of the view is barrier 6, the current one.
  const auto* first = dynamic_cast<const view::campaign::GuoGuanZhanJiangItemRenderer*>(
      list.rendererFor(model::BarrierModel::position(6)));
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, list.horizontalScrollPosition(), 1.0);
  ASSERT_TRUE(cell(6));
  EXPECT_TRUE(cell(6)->currentShown());
  EXPECT_FALSE(cell(6)->slainShown());
  // Back on the first page, its rows are drawn from the cells as they are now.
  list.setHorizontalScrollPosition(0);
  for (size_t row = 0; row < 5; ++row) {
    ASSERT_TRUE(cell(row)) << row;
    EXPECT_TRUE(cell(row)->slainShown()) << row;
    EXPECT_FALSE(cell(row)->currentShown()) << row;
  }
  ASSERT_TRUE(cell(5));
  EXPECT_TRUE(cell(5)->awardedShown());
  EXPECT_FALSE(cell(5)->currentShown()) << "a claimed award is no target";
}

TEST_F(CampaignScreensTest, ARestartEndsTheRunAndWhatWasKeptForTheWayBack) {
  openCampaign();
  auto* v = onStage<ZhanYiView>();
  v->showGuoGuanZhanJiang();
  advance(1000);
  barrier().autoChallenge();
  advance(200);
  boxOk();
  push(parse<::xp::data::BarrierAutoResult>("index: 1"));
  const size_t steps = sentOf<::xp::req::BarrierAutoChallenge>().size();
  game->controllerManager()->systemController()->restart();
  advance(5000);
  EXPECT_FALSE(barrier().autoRunning());
  EXPECT_EQ(sentOf<::xp::req::BarrierAutoChallenge>().size(), steps) << "the 2 s step is gone";
  EXPECT_EQ(battle().currentTargetChapter(), 0);
  EXPECT_FALSE(battle().sweeping());
}

}  // namespace
}  // namespace campaign_test
