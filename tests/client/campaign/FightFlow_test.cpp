// The fight flow in the started client: the challenge guard and its once per
// press, the wheel's slot and spin, the result screen's slots and claim, and
// the faults that left a fight stuck, stale or restored over the login.
#include <gtest/gtest.h>

#include "CampaignFlow.h"
#include "client/controller/BuildingController.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/SystemController.h"
#include "client/model/battle/FightResultModel.h"
#include "client/scenes/SceneManager.h"
#include "client/view/battle/ChouJiangJiangLiGuanView.h"
#include "client/view/battle/ZhanDouShengLiView.h"

namespace campaign_test {
namespace {

using view::ChouJiangJiangLiGuanView;
using view::ZhanDouShengLiView;

using FightFlowTest = CampaignFlow;

// The rows run in order against one session, so each row depends on the time stored by the last
// send before it. From the send at 0, 9'999 is one millisecond short and 10'000 passes; from there
// 15'000 is only five seconds on, and 20'000 passes again.
TEST_F(FightFlowTest, TheChallengeGuardCountsTenSecondsOfServerTimeFromTheSend) {
  const int64_t t0 = 1'000'000'000;
  // The stage is given from 0 here, so 3 has to leave as chapter 4, which the end of the test
  // checks.
  battle().setCurrentTarget(8003, 3);
  battle().showZhanDouXinXiView(Constants::FightType_PVE_BATTLE);
  advance(2000);
  ASSERT_TRUE(inStage("ZhanDouXinXi"));
  struct Press {
    int type;
    int64_t at;                // server time after t0
    bool confirm;              // the tower's box: OK (else close)
    size_t battles, barriers;  // sent so far
  } presses[] = {
      {1, 0, false, 1, 0},       // the first of a run passes at once
      {1, 9'999, false, 1, 0},   // dropped without a word
      {1, 10'000, false, 2, 0},  // exactly ten seconds passes
      {2, 15'000, false, 2, 0},  // the tower shares the time: held back
      {2, 20'000, false, 2, 0},  // its box cancelled: nothing sent, nothing stored
      {2, 20'000, true, 2, 1},   // asked again at once, confirmed
      {1, 29'999, false, 2, 1},  // ten seconds from the tower's send
  };
  for (const auto& p : presses) {
    advance(10'500);  // past the once-per-press wait of the last send
    // An unanswered send: the player was told its answer did not come.
    if (boxText() == text("NoAnswer")) boxOk();
    // The dialog is shown again with the row's fight type, and that type decides which request the
    // same button leads to: ChallengeBattle for 1, ChallengeBarrier for 2.
    battle().showZhanDouXinXiView(p.type);
    advance(500);
    // Server time is set after the waits and right before the press, so the guard sees exactly t0
    // + at, whatever the waits did to the clock.
    setServerTime(t0 + p.at);
    battle().cb_onZhanDouXinXiBtnChuZhan();
    advance(100);
    // The tower asks after the guard has let the press through. The row at 15'000 is held back, so
    // no box appears and neither branch runs.
    if (p.type == 2 && boxText() == text("ChallengeBarrierTip")) {
      if (p.confirm) {
        // The time is set again because the confirmed send is what gets stored. With 20'000
        // stored, the last row at 29'999 is 9'999 ms later and still dropped.
        setServerTime(t0 + p.at);
        boxOk();
      } else {
        boxClose();
      }
    }
    EXPECT_EQ(sentOf<::xp::req::ChallengeBattle>().size(), p.battles) << "at " << p.at;
    EXPECT_EQ(sentOf<::xp::req::ChallengeBarrier>().size(), p.barriers) << "at " << p.at;
  }
  const auto first = sentOf<::xp::req::ChallengeBattle>().front();
  EXPECT_EQ(first->battle(), 8003);
  EXPECT_EQ(first->chapter(), 4) << "stages count from 1 on the wire";
}

// Three separate reasons stop a press here: a send without an answer, the ten-second guard and too
// few action points. The server time is moved before each later press, so that the guard is not
// the one that answers.
TEST_F(FightFlowTest, AChallengeGoesOutOncePerPressAndNotBelowFiveActionPoints) {
  battle().setCurrentTarget(8003, 3);
  battle().showZhanDouXinXiView(1);
  advance(2000);
  battle().cb_onZhanDouXinXiBtnChuZhan();
  setServerTime(1'000'000'000 + 20'000);
  battle().cb_onZhanDouXinXiBtnChuZhan();
  EXPECT_EQ(sentOf<::xp::req::ChallengeBattle>().size(), 1u) << "unanswered: no second send";
  // The wait for an answer runs out within these eleven seconds. Its box has to be answered before
  // the next one can be read.
  advance(11'000);
  EXPECT_EQ(boxText(), text("NoAnswer"));
  boxOk();
  // Four is one below the five a challenge needs, so the press ends in a box and the count of
  // sends stays at one.
  lord().setValues({{"actionPoint", 4}});
  setServerTime(1'000'000'000 + 40'000);
  battle().cb_onZhanDouXinXiBtnChuZhan();
  advance(500);
  EXPECT_EQ(boxText(), text("NotEnoughActionPoint"));
  EXPECT_EQ(sentOf<::xp::req::ChallengeBattle>().size(), 1u);
}

// The gold of the award is looked up among the wheel's entries, and slots count from 0: 50 is
// found at 1, 80 at 3, while 60 equals no entry and gives -1.
TEST_F(FightFlowTest, TheWheelSlotIsTheFirstGoldEntryEqualToTheGoldWon) {
  struct Case {
    std::string extra;
    int slot;
  } cases[] = {
      {"award { iid: 5 gold: 50 }", 1},
      {"award { iid: 5 gold: 80 }", 3},
      {"award { iid: 5 gold: 60 }", -1},   // no entry equal
      {"award { iid: 5 money: 10 }", -1},  // no gold
      {"", -1},                            // no award (none kept from before)
  };
  for (const auto& c : cases) {
    battles().setFightResult(parse<::xp::data::FightResult>(fightText(c.extra)), 7);
    EXPECT_EQ(battle().wheelSlot(), c.slot) << c.extra;
  }
  auto m = parse<::xp::data::FightResult>(fightText("award { iid: 5 gold: 50 }"));
  // The same 50 gold gave slot 1 in the first row, so the -1 below comes from this field alone.
  m.set_systemarmyunits(0);
  battles().setFightResult(m, 7);
  EXPECT_EQ(battle().wheelSlot(), -1) << "a player enemy turns no wheel";
}

TEST_F(FightFlowTest, TheWheelSpinsTenTurnsToItsSlotAndTheResultFollowsASecondLater) {
  EXPECT_EQ(ChouJiangJiangLiGuanView::positionAt(0, 3), 0);
  // The first argument is the time in seconds and the second the slot. Ten turns of eight slots
  // make 80 steps, and slot 3 adds the last 3.
  EXPECT_EQ(ChouJiangJiangLiGuanView::positionAt(5, 3), 83);
  // In whole numbers 83 / 2 is 41: after 1.5 of the 5 seconds the wheel has more than half of its
  // way behind it.
  EXPECT_GT(ChouJiangJiangLiGuanView::positionAt(1.5, 3), 83 / 2) << "fast at first";
  battles().setFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 5 gold: 80 }")),
                           7);
  // The slot is handed in by the caller and has to agree with the award: 80 gold belongs to slot
  // 3.
  battle().showChouJiangJiangLiGuanView(3);
  advance(1000);
  auto* wheel = onStage<ChouJiangJiangLiGuanView>();
  ASSERT_TRUE(wheel);
  wheel->onBtnStart();
  // The start button is off as soon as the spin begins, so a second press cannot start another
  // spin over the first.
  EXPECT_FALSE(wheel->mBtn_Choujiangstart->isEnabled());
  advance(2000);
  EXPECT_TRUE(wheel->isLottering());
  // Two seconds into the five-second spin a close has no effect. The view has to stay, since the
  // spin still has to end and lead to the result.
  wheel->close();
  advance(500);
  EXPECT_TRUE(inStage("ChouJiangJiangLiGuan")) << "no close while it spins";
  // This brings the spin to 5.1 seconds, just past its end and still inside the pause before the
  // result screen.
  advance(2600);
  EXPECT_FALSE(wheel->isLottering());
  EXPECT_EQ(wheel->wheelPos(), 83);
  EXPECT_EQ(wheel->highlightedSlot(), 3) << "Img_4";
  EXPECT_FALSE(inStage("ZhanDouShengLi"));
  advance(1500);
  EXPECT_TRUE(inStage("ZhanDouShengLi"));
  EXPECT_FALSE(inStage("ChouJiangJiangLiGuan"));
}

TEST_F(FightFlowTest, TheResultShowsResourcesFirstThenItemsInFiveSlotsAndClaimsTheWholeId) {
  battles().setFightResult(
      parse<::xp::data::FightResult>(
          fightText("award { iid: 9007199254740993 exp: 40 money: 100 gold: 5 item: [6001, 6002] "
                    "itemNum: [1, 2] }")),
      7);
  battle().showZhanDouShengLiView();
  advance(1500);
  auto* v = onStage<ZhanDouShengLiView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLab_WenZi7->text(), "40");
  // Money and gold take the first slots and the two items follow. The experience has a label of
  // its own and uses no slot.
  const char* names[] = {"ResName_Money", "ResName_Gold", nullptr, nullptr};
  // An item that comes once shows no number, so slot 3 is empty although it holds item 6001, while
  // slot 4 shows the 2 of item 6002.
  const std::string counts[] = {"100", "5", "", "2", ""};
  for (int i = 0; i < 5; ++i) {
    auto& s = v->mSlots[static_cast<size_t>(i)];
    if (i < 2) {
      EXPECT_EQ(s.name->text(), text(names[i])) << "slot " << i + 1;
    }
    EXPECT_EQ(s.count->text(), counts[i]) << "slot " << i + 1;
    EXPECT_EQ(s.name->visible, i < 4) << "slot " << i + 1;
  }
  v->onZhanDouShengLi();
  advance(1500);
  const auto claims = sentOf<::xp::req::GetAward>();
  ASSERT_EQ(claims.size(), 1u);
  // This id is 2^53 + 1, which a double would round to 9007199254740992, so it must stay a 64-bit
  // integer from the message to the claim.
  EXPECT_EQ(claims[0]->iid(), 9007199254740993) << "exact above 2^53";
  EXPECT_FALSE(inStage("ZhanDouShengLi"));
}

TEST_F(FightFlowTest, AFightWithoutAwardAfterOneWithAwardClaimsNothingOld) {
  battles().setFightResult(
      parse<::xp::data::FightResult>(fightText("award { iid: 55 gold: 50 money: 9 }")), 7);
  // Had anything of award 55 survived this second fill, its 50 gold would give slot 1, its money
  // would fill the first result slot, and closing would claim it again.
  battles().setFightResult(parse<::xp::data::FightResult>(fightText("")), 7);
  EXPECT_EQ(battle().wheelSlot(), -1);
  battle().showZhanDouShengLiView();
  advance(1500);
  auto* v = onStage<ZhanDouShengLiView>();
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->mSlots[0].name->visible);
  v->onZhanDouShengLi();
  advance(1500);
  EXPECT_TRUE(sentOf<::xp::req::GetAward>().empty());
}

TEST_F(FightFlowTest, AnEnemyWithoutArmyDropsTheResultAndAnOwnSideWithoutArmyIsShownNotPlayed) {
  // The last two arguments stand for the own side and the enemy; 0 means no army. Without an enemy
  // the result is not kept, and the player gets a box instead.
  battle().onDataFightResult(
      parse<::xp::data::FightResult>(fightText("award { iid: 5 }", 10001, 0)));
  advance(1000);
  EXPECT_EQ(boxText(), text("EnemyNoArmy"));
  EXPECT_FALSE(battles().hasFightResult());
  boxOk();
  // The own side without army: the player would never call back.
  battle().onDataFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 6 }", 0)));
  advance(3000);
  EXPECT_TRUE(inStage("ZhanDouShengLi"));
  // A second result meanwhile waits for the way back, then plays.
  battle().onDataFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 8 }")));
  ASSERT_NE(battle().fightResult(), nullptr);
  EXPECT_EQ(battle().fightResult()->award()->iid(), 6) << "the fight on screen is not refilled";
  // Closing the screen claims award 6 and then lets the waiting fight with award 8 move into the
  // model.
  onStage<ZhanDouShengLiView>()->onZhanDouShengLi();
  advance(1500);
  ASSERT_NE(battle().fightResult(), nullptr);
  EXPECT_EQ(battle().fightResult()->award()->iid(), 8);
  // The claim carries the id of the fight that was on screen, although the model already holds the
  // next one.
  EXPECT_EQ(sentOf<::xp::req::GetAward>().back()->iid(), 6);
}

// The boss event's automatic mode plays no fight, only its result screen;
// like every fight it hides the city and its bars, which come back when the
// screen closes by itself.
TEST_F(FightFlowTest, AnAutomaticBossFightHidesTheCityAndItsBarsUntilItsResultCloses) {
  // The city and its bars have to be up first, or their hiding and return could not be seen.
  game->controllerManager()->buildingController()->showMainScene();
  advance(3000);
  ASSERT_TRUE(inStage("MainHead"));
  auto city = game->sceneManager()->currentScene();
  ASSERT_TRUE(city && city->isShow());
  auto events =
      game->controllerManager()->findControllerAs<controller::HuoDongController>("HuoDong");
  ASSERT_TRUE(events);
  push(parse<::xp::data::Boss>("id: 1 armyNum: 5000 leftTime: 3600000 selfCD: 0"));
  events->showTaoFaDongZhuoView();
  advance(1000);
  events->askAutoMode();
  advance(500);
  boxOk();
  // The loop runs in steps of 500 ms for at most 20 seconds and stops at the first attack, so the
  // test does not depend on the exact delay.
  for (int ms = 0; ms < 20000 && sentOf<::xp::req::AttackBoss>().empty(); ms += 500) advance(500);
  ASSERT_FALSE(sentOf<::xp::req::AttackBoss>().empty());
  ASSERT_TRUE(events->isAutoAttackBoss());

  battle().onDataFightResult(parse<::xp::data::FightResult>(fightText("")));
  advance(1000);
  EXPECT_TRUE(inStage("ZhanDouShengLi"));
  EXPECT_FALSE(inStage("BattleHead")) << "nothing is played";
  EXPECT_FALSE(inStage("MainHead"));
  EXPECT_FALSE(city->isShow());
  // No button is pressed here: in automatic mode the result screen has to go away by itself.
  advance(3000);
  EXPECT_FALSE(inStage("ZhanDouShengLi")) << "closed by itself";
  advance(1500);
  EXPECT_TRUE(inStage("MainHead"));
  EXPECT_TRUE(city->isShow());
}

TEST_F(FightFlowTest, ARestartClosesTheResultWithoutTheWayBackAndForgetsTheSession) {
  push(parse<::xp::data::Barrier>("endAward: 3"));
  // The claims sent so far are counted after the push, so the later check measures just what the
  // restart adds.
  const size_t endClaims = sentOf<::xp::req::GetBarrierEndAward>().size();
  battles().setFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 5 gold: 50 }")),
                           7);
  battle().showZhanDouShengLiView();
  advance(1500);
  ASSERT_TRUE(inStage("ZhanDouShengLi"));
  game->controllerManager()->systemController()->restart();
  advance(5000);
  EXPECT_FALSE(inStage("ZhanDouShengLi"));
  EXPECT_FALSE(inStage("ZhanYi")) << "no campaign over the login";
  EXPECT_FALSE(inStage("MainHead")) << "no city over the login";
  EXPECT_EQ(sentOf<::xp::req::GetBarrierEndAward>().size(), endClaims)
      << "a forced close only closes";
  EXPECT_FALSE(battles().hasFightResult());
}

TEST_F(FightFlowTest, ARestartStopsASpinningWheelAndItsLaterResult) {
  battles().setFightResult(parse<::xp::data::FightResult>(fightText("award { iid: 5 gold: 50 }")),
                           7);
  battle().showChouJiangJiangLiGuanView(1);
  advance(1000);
  auto* wheel = onStage<ChouJiangJiangLiGuanView>();
  ASSERT_TRUE(wheel);
  wheel->onBtnStart();
  advance(1000);
  game->controllerManager()->systemController()->restart();
  // Eight seconds cover the four left of the spin and the second before the result, so a timer
  // that outlived the restart would show itself.
  advance(8000);
  EXPECT_FALSE(inStage("ChouJiangJiangLiGuan")) << "the forced close completes";
  EXPECT_FALSE(inStage("ZhanDouShengLi")) << "the wheel's result does not follow";
}

}  // namespace
}  // namespace campaign_test
