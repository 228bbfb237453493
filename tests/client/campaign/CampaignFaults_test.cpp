// The fight flow's and the campaign's answers to what once went wrong: any
// close of the result screen is the way back with the end award's claim; the
// server's indexes out of range (a stage count past the battle's stages, a
// stage target outside them, a tower barrier past the last or without a
// record) are bounded and traced; the campaign's late scroll ends with its
// screen.
#include <gtest/gtest.h>

#include "CampaignFlow.h"
#include "client/controller/SystemController.h"
#include "client/view/battle/ZhanDouShengLiView.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/campaign/ZhanYiSaoDangView.h"
#include "client/view/campaign/ZhanYiView.h"
#include "platform/runtime/Trace.h"

namespace campaign_test {
namespace {

using view::ZhanDouShengLiView;
using view::campaign::ZhanYiSaoDangView;
using view::campaign::ZhanYiView;

using CampaignFaultsTest = CampaignFlow;

TEST_F(CampaignFaultsTest, AnyCloseOfTheResultScreenLeadsBackAndAsksForTheEndAward) {
  struct Close {
    const char* name;
    bool claims;
  } closes[] = {{"its claim", true}, {"its own close", false}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    wire.clear();
    push(parse<::xp::data::Barrier>("endAward: 3"));
    const size_t endClaims = sentOf<::xp::req::GetBarrierEndAward>().size();
    battles().setFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 5 gold: 50 }")),
                             7);
    battle().showZhanDouShengLiView();
    advance(1500);
    auto* v = onStage<ZhanDouShengLiView>();
    ASSERT_TRUE(v);
    if (c.claims)
      v->onZhanDouShengLi();
    else
      v->close();
    advance(1500);
    EXPECT_FALSE(inStage(ZhanDouShengLiView::Key));
    EXPECT_EQ(sentOf<::xp::req::GetAward>().size(), c.claims ? 1u : 0u);
    EXPECT_EQ(sentOf<::xp::req::GetBarrierEndAward>().size(), endClaims + 1)
        << "the end award is asked for after every fight";
    EXPECT_FALSE(battles().hasFightResult()) << "the way back drops the fight";
  }
}

TEST_F(CampaignFaultsTest, AStageCountPastTheBattlesStagesListsNoMoreThanItHas) {
  // Battle 8003 has nine stages; the server's count is bounded by them.
  for (int chapter : {10, 200}) {
    push(parse<::xp::data::Battle>("chapter: " + std::to_string(chapter)));
    battle().setCurrentTarget(8003, 0);
    battle().showZhanYiSaoDangView();
    advance(1500);
    auto* v = onStage<ZhanYiSaoDangView>();
    ASSERT_TRUE(v) << chapter;
    EXPECT_LE(v->mList_ZhanYi->dataProvider()->length(), 9u) << chapter;
    v->close();
    advance(1500);
  }
}

TEST_F(CampaignFaultsTest, AStageTargetOutsideTheBattleReadsNoEnemyAndIsTraced) {
  // Battle 8003's stages are 0 to 8.
  for (int chapter : {9, 40, -3}) {
    platform::runtime::TraceCapture traces;
    battle().setCurrentTarget(8003, chapter);
    battle().showZhanDouXinXiView(Constants::FightType_PVE_BATTLE);
    advance(1500);
    EXPECT_TRUE(traces.contains("the battle's stages")) << chapter;
    if (auto* v = onStage<view::ZhanDouXinXiView>()) v->close();
    advance(1500);
  }
}

TEST_F(CampaignFaultsTest, ATowerBarrierPastTheLastOrWithoutARecordIsShownBoundedAndTraced) {
  battle().showZhanYiView();
  advance(2000);
  auto* v = onStage<ZhanYiView>();
  ASSERT_TRUE(v);
  v->showGuoGuanZhanJiang();
  advance(1000);
  ASSERT_TRUE(v->towerPageShown());
  platform::runtime::TraceCapture traces;
  for (int index : {150, 101}) {
    traces.clear();
    push(parse<::xp::data::Barrier>("index: " + std::to_string(index)));
    advance(1000);
    EXPECT_EQ(v->mLab_DangQianWeiZhi->text(), std::to_string(index));
    EXPECT_EQ(v->mLab_DiJiang->text(), "") << "no enemy past the last barrier";
    EXPECT_EQ(v->mLab_BingLi->text(), "0");
    EXPECT_LE(tower().barrierListCollectioin()->length(), 120u);
    EXPECT_TRUE(traces.contains("barrier")) << index << ": the missing record is traced";
    // A tap on the last cell the row holds fights nothing that has no record.
    const auto cells = tower().barrierListCollectioin()->length();
    if (cells > 0) barrier().cb_onBarrierItemClick(static_cast<int>(cells) - 1);
    barrier().cb_onBarrierItemClick(static_cast<int>(cells) + 5);
    advance(500);
    EXPECT_FALSE(inStage(view::ZhanDouXinXiView::Key)) << index;
  }
}

TEST_F(CampaignFaultsTest, TheCampaignsLateScrollEndsWithItsScreenAndTheSession) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "a restart" : "a close");
    battle().showZhanYiView();
    advance(2000);
    auto* v = onStage<ZhanYiView>();
    ASSERT_TRUE(v);
    v->pageToCurrentItem();
    if (restart)
      game->controllerManager()->systemController()->restart();
    else
      v->close();
    advance(1500);  // past the 0.2 s: nothing of the closed screen is touched
    EXPECT_FALSE(inStage(ZhanYiView::Key));
  }
}

TEST_F(CampaignFaultsTest, TheTowerRunEndsWithItsFlagHoweverItEnds) {
  enum class End { Stop, CampaignTab, ScreenClosed };
  struct Case {
    const char* name;
    End end;
  } cases[] = {{"the server's stop", End::Stop},
               {"the campaign tab chosen", End::CampaignTab},
               {"the screen closed", End::ScreenClosed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->controllerManager()->resetAll();
    wire.clear();
    push(parse<::xp::data::Barrier>("index: 1 leftTimes: 3"));
    battle().showZhanYiView();
    advance(2000);
    auto* v = onStage<ZhanYiView>();
    ASSERT_TRUE(v);
    v->showGuoGuanZhanJiang();
    advance(1000);
    barrier().autoChallenge();
    advance(200);
    boxOk();
    advance(2000);
    ASSERT_TRUE(barrier().autoRunning());
    ASSERT_EQ(sentOf<::xp::req::BarrierAutoChallenge>().size(), 1u);
    if (c.end == End::CampaignTab) v->mRadio_ZhanYiTiaoZhan->setSelected(true);
    if (c.end == End::ScreenClosed) {
      v->close();
      advance(1500);
    }
    push(
        parse<::xp::data::BarrierAutoResult>(c.end == End::Stop ? "index: 5 stop: 1" : "index: 5"));
    advance(5000);
    EXPECT_FALSE(barrier().autoRunning());
    EXPECT_EQ(sentOf<::xp::req::BarrierAutoChallenge>().size(), 1u) << "no further step";
    // Off stage the result is not acted on; on stage its group's award is claimed.
    EXPECT_EQ(sentOf<::xp::req::GetBarrierAward>().size(), c.end == End::ScreenClosed ? 0u : 1u);
    // A run ended at barrier 1 leaves the tab filled by the next change.
    if (auto* open = onStage<ZhanYiView>()) {
      open->setDangQianWeiZhi(0);
      push(parse<::xp::data::Barrier>("leftTimes: 2"));
      EXPECT_EQ(open->mLab_DangQianWeiZhi->text(), "1");
      open->close();
    }
    advance(1500);
  }
}

TEST_F(CampaignFaultsTest, AFightOfTheLastSessionReopensNoCampaignInTheNext) {
  battle().showZhanYiView();
  advance(2000);
  auto* v = onStage<ZhanYiView>();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->selectedItem()) << "the current battle is chosen";
  // Fought from the campaign: its way back would reopen it with this battle.
  battle().onDataFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 5 }")));
  advance(3000);

  ASSERT_FALSE(inStage(ZhanYiView::Key)) << "the fight hides the campaign";
  game->controllerManager()->systemController()->restart();
  advance(5000);
  // The next session's first fight, shown without playback, and its way back.
  lord().setValues({{"id", 7}, {"level", 15}});
  battle().onDataFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 6 }", 0)));
  advance(3000);
  auto* result = onStage<ZhanDouShengLiView>();
  ASSERT_TRUE(result);
  result->onZhanDouShengLi();
  advance(3000);
  EXPECT_FALSE(inStage(ZhanYiView::Key)) << "nothing of the old campaign list comes back";
}

TEST_F(CampaignFaultsTest, ASweepPressedAgainBeforeItsAnswerSendsOnce) {
  battle().setCurrentTarget(8003, 0);
  battle().showZhanYiSaoDangView();
  advance(1500);
  auto* v = onStage<ZhanYiSaoDangView>();
  ASSERT_TRUE(v);
  v->setSelectedIndex(0);
  v->setTimesRange(1, 4);
  v->setTimes(2);
  v->onBtnSaoDang();
  v->onBtnSaoDang();
  advance(500);
  v->onBtnSaoDang();
  EXPECT_EQ(sentOf<::xp::req::BattleCleanOut>().size(), 1u);
}

}  // namespace
}  // namespace campaign_test
