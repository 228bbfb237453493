// The tower tab's taps in the started client: a tap on a cell (through the
// list's selection) fights, claims, buys a try or does nothing; the buy box
// with its counts and price, sent once per press; the reset box and the
// close button's question.
#include <gtest/gtest.h>

#include "CampaignFlow.h"
#include "client/utils/StringFomart.h"
#include "client/view/PaidMark.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/campaign/ZhanYiView.h"

namespace campaign_test {
namespace {

using view::campaign::ZhanYiView;

struct TowerTapsTest : CampaignFlow {
  ZhanYiView* openTower() {
    battle().showZhanYiView();
    advance(2000);
    auto* v = onStage<ZhanYiView>();
    if (!v) return nullptr;
    v->showGuoGuanZhanJiang();
    advance(1000);
    return v->towerPageShown() ? v : nullptr;
  }
  // The tower's state reached one message at a time, as the server climbs.
  void climbTo(int index) {
    for (int i = 2; i <= index; ++i)
      push(parse<::xp::data::Barrier>("index: " + std::to_string(i)));
  }
  void tapCell(ZhanYiView& v, int row) {
    v.mLis_ShuLie->setSelectedIndex(row);
    advance(200);
  }
  // A box answered after another closed takes longer than one alone.
  void ok() {
    boxOk();
    advance(2000);
  }
  std::string buyText(int cost, int left, int gold) {
    return utils::StringFomart::formatString(text("BuyBarrierTimesTip"), cost, left,
                                             static_cast<int64_t>(gold));
  }
};

TEST_F(TowerTapsTest, ACellTapFightsClaimsBuysOrDoesNothingAsTheTowerStands) {
  struct Case {
    const char* name;
    int index;          // climbed to, one barrier at a time
    const char* state;  // then this state message, if any
    int row;
    const char* expect;  // "fight", "claim", "buy", "spent" (no tries, none to buy) or "nothing"
  } cases[] = {
      {"the current barrier", 1, nullptr, 0, "fight"},
      {"a barrier ahead", 1, nullptr, 1, "nothing"},
      {"a passed barrier", 3, nullptr, 0, "nothing"},
      {"the locked award", 3, nullptr, 5, "nothing"},
      {"the claimable award", 6, nullptr, 5, "claim"},
      {"the claimable award without tries", 6, "leftTimes: 0", 5, "buy"},
      {"the current barrier without tries", 1, "leftTimes: 0", 0, "buy"},
      {"no tries and none to buy", 1, "leftTimes: 0 addedTimes: 2", 0, "spent"},
      {"a claimed award", 6, "awardIndex: 5", 5, "nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->controllerManager()->resetAll();
    wire.clear();
    push(parse<::xp::data::Barrier>("index: 1 leftTimes: 3"));
    climbTo(c.index);
    if (c.state) push(parse<::xp::data::Barrier>(c.state));
    auto* v = openTower();
    ASSERT_TRUE(v);
    tapCell(*v, c.row);
    const std::string expect = c.expect;
    EXPECT_EQ(inStage("ZhanDouXinXi"), expect == "fight");
    if (expect == "fight") {
      EXPECT_EQ(battle().currentFightType(), Constants::FightType_PVE_BARRIER);
    }
    const auto claims = sentOf<::xp::req::GetBarrierAward>();
    ASSERT_EQ(claims.size(), expect == "claim" ? 1u : 0u);
    if (expect == "claim") {
      EXPECT_EQ(claims.front()->awardindex(), 5);
    }
    if (expect == "buy")
      EXPECT_EQ(boxText(), buyText(10, 2, 500));
    else if (expect == "spent")
      EXPECT_EQ(boxText(), text("BarrierTimesTip"));
    else
      EXPECT_EQ(boxText(), "(no box)");
    EXPECT_TRUE(sentOf<::xp::req::AddBarrierTimes>().empty()) << "a box alone buys nothing";
    // The tap leaves no row selected: the same cell taps again.
    EXPECT_EQ(v->mLis_ShuLie->selectedIndex(), -1);
    boxClose();
    if (auto* pre = onStage<view::ZhanDouXinXiView>()) pre->close();
    v->close();
    advance(1500);
  }
}

TEST_F(TowerTapsTest, TheCurrentBarrierWithoutAnArmyAsksForTheFormation) {
  push(parse<::xp::data::ArmyUnit>("pos: 0 general: 501 armyType: 1 armyNum: 0"));
  auto* v = openTower();
  ASSERT_TRUE(v);
  tapCell(*v, 0);
  EXPECT_EQ(boxText(), text("NoArmyUnit"));
  EXPECT_FALSE(inStage("ZhanDouXinXi"));
}

TEST_F(TowerTapsTest, ABoughtTryGoesOutOncePerPressWithItsCountsAndPrice) {
  push(parse<::xp::data::Barrier>("leftTimes: 0"));
  auto* v = openTower();
  ASSERT_TRUE(v);
  EXPECT_TRUE(view::isPaid(*v->mBtn_ZengJiaCiShu)) << "nothing presses it for the player";
  EXPECT_TRUE(v->mBtn_ZengJiaCiShu->isEnabled());
  EXPECT_FALSE(v->mBtn_ZiDongTiaoZhan->isEnabled()) << "no tries: no automatic run";

  v->onBtnZengJiaCiShu();
  advance(200);
  EXPECT_EQ(boxText(), buyText(10, 2, 500));
  boxClose();
  EXPECT_TRUE(sentOf<::xp::req::AddBarrierTimes>().empty()) << "a closed box buys nothing";

  v->onBtnZengJiaCiShu();
  advance(200);
  ok();
  EXPECT_EQ(sentOf<::xp::req::AddBarrierTimes>().size(), 1u);
  EXPECT_FALSE(v->mBtn_ZengJiaCiShu->isEnabled()) << "held until the answer";
  barrier().buyBarrierTimes();  // a second confirmation before the answer
  advance(200);
  ok();
  EXPECT_EQ(sentOf<::xp::req::AddBarrierTimes>().size(), 1u);

  // The answer: one bought, one left to buy; the tries spent again.
  push(parse<::xp::data::Barrier>("leftTimes: 0 addedTimes: 1"));
  v->onBtnZengJiaCiShu();
  advance(200);
  EXPECT_EQ(boxText(), buyText(10, 1, 500));
  ok();
  EXPECT_EQ(sentOf<::xp::req::AddBarrierTimes>().size(), 2u);

  struct Refusal {
    const char* state;
    double gold;
    std::string box;
  } refusals[] = {
      {"leftTimes: 0 addedTimes: 2", 500, text("BuyBarrierTimesTip2")},
      {"leftTimes: 0 addedTimes: 1", 9,
       utils::StringFomart::formatString(text("Res_NotEnoughGold"), 10)},
  };
  for (const auto& r : refusals) {
    push(parse<::xp::data::Barrier>(r.state));
    lord().setValues({{"gold", r.gold}});
    v->onBtnZengJiaCiShu();
    advance(200);
    EXPECT_EQ(boxText(), r.box) << r.state;
    ok();
    EXPECT_EQ(sentOf<::xp::req::AddBarrierTimes>().size(), 2u) << r.state;
  }
}

TEST_F(TowerTapsTest, TheResetAsksFirstAndEndsARun) {
  climbTo(3);
  auto* v = openTower();
  ASSERT_TRUE(v);
  v->onBtnChongZhi();
  advance(200);
  EXPECT_EQ(boxText(), text("ResetBarrierTip"));
  boxClose();
  EXPECT_TRUE(sentOf<::xp::req::ResetBarrier>().empty());

  barrier().autoChallenge();
  advance(200);
  ok();
  ASSERT_TRUE(barrier().autoRunning());
  v->onBtnChongZhi();
  advance(200);
  ok();
  EXPECT_EQ(sentOf<::xp::req::ResetBarrier>().size(), 1u);
  EXPECT_FALSE(barrier().autoRunning());
  // The server's answer rebuilds the row from the first group.
  push(parse<::xp::data::Barrier>("index: 1"));
  EXPECT_EQ(tower().barrierListCollectioin()->length(), 6u);
}

TEST_F(TowerTapsTest, ClosingAboveTheFirstBarrierAsksAndRestartsTheTower) {
  struct Case {
    int index;
    bool asks;
  } cases[] = {{1, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    wire.clear();
    push(parse<::xp::data::Barrier>("index: 1"));
    climbTo(c.index);
    auto* v = openTower();
    ASSERT_TRUE(v);
    v->onBtnClose();
    advance(200);
    if (c.asks) {
      EXPECT_EQ(boxText(), text("BarrierCloseTip"));
      EXPECT_TRUE(inStage(ZhanYiView::Key)) << "the box comes first";
      ok();
    }
    advance(1500);
    EXPECT_FALSE(inStage(ZhanYiView::Key));
    EXPECT_EQ(sentOf<::xp::req::ResetBarrier>().size(), c.asks ? 1u : 0u);
    EXPECT_TRUE(boxText() == "(no box)") << "no reset box on the way out";
  }
}

}  // namespace
}  // namespace campaign_test
