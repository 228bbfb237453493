// The campaign's and the tower's models over small tables: the battle row,
// progress, the stage 9 rule, the task's battle, the held fight result; the
// tower's cell row built at once and step by step.
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>

#include "CampaignTables.h"
#include "client/Constants.h"
#include "client/model/BarrierModel.h"
#include "client/model/BattleModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/model/battle/FightResultModel.h"
#include "xp/data.pb.h"

namespace {

using namespace quorvel;
using model::BarrierCellModel;
using model::BarrierModel;
using model::BattleItemModel;
using model::BattleModel;
using model::Model;

template <typename M>
M parse(const std::string& text) {
  // Required fields may be absent, so a test names just the fields it is about. Malformed text
  // records a failure but does not stop the test, and the message then holds whatever was read
  // before the error.
  M m;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, &m)) << text;
  return m;
}

// Each test gets its own fixture, built before its body and destroyed after it, so the tables
// outlive the models that a test creates as locals.
struct CampaignModels : ::testing::Test {
  campaign_test::Tables tables;
};

TEST_F(CampaignModels, TheBattleRowStopsAtTheFirstGapAndReachedBattlesStayActive) {
  auto battles = Model::create<BattleModel>();
  const auto& list = battles->battleListCollection();
  ASSERT_EQ(list->length(), 3u) << "8005 lies after the gap";
  EXPECT_EQ(battles->currentBattle(), nullptr);
  EXPECT_EQ(battles->chapter(), -1);
  // Kept to show by pointer, after two more messages, that rows are changed in place and not
  // replaced.
  const auto first = list->items()[0];
  int updates = 0;
  auto sub = list->addEventListener(model::ListCollection::UPDATE_ITEM,
                                    [&](platform::display::Event&) { ++updates; });
  // Stages come counted from 1 and are read from 0, so 4 reads 3, and 0 reads -1, the same as
  // before any message.
  battles->applyBattle(parse<::xp::data::Battle>("battle: 8002 chapter: 4"));
  // Two of the three rows change: 8001 and 8002 are reached, while 8003 is still ahead.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(battles->currentBattle()->id(), 8002);
  EXPECT_EQ(battles->chapter(), 3);
  // A message of only the stage keeps the battle; a stage 0 clears it.
  battles->applyBattle(parse<::xp::data::Battle>("chapter: 0"));
  EXPECT_EQ(battles->battle(), 8002);
  EXPECT_EQ(battles->chapter(), -1);
  // Going back marks nothing inactive; the items are the same objects.
  battles->applyBattle(parse<::xp::data::Battle>("battle: 8001"));
  EXPECT_TRUE(static_cast<BattleItemModel&>(*list->items()[1]).active());
  EXPECT_EQ(list->items()[0], first);
  // Unlike going back to an earlier battle, a reset does take the active mark away.
  battles->reset();
  EXPECT_FALSE(static_cast<BattleItemModel&>(*list->items()[1]).active());
}

TEST_F(CampaignModels, StageNineIsOpenWhileItsBattleBitIsClear) {
  auto battles = Model::create<BattleModel>();
  // The value 4 has just bit 2 set, which belongs to 8003, two above 8001.
  battles->applyBattle(parse<::xp::data::Battle>("battleChepterAwardFlag: 4"));
  struct Case {
    int battle, stage;
    // With bit 2 set, 8003 is closed at stage 9 but open at stage 8, which the bit does not
    // govern. 8001 has bit 0, still clear. 8035 lies 34 above 8001, and 34 modulo 32 is 2, the bit
    // that is set.
    bool open;
  } cases[] = {{8003, 9, false}, {8001, 9, true}, {8003, 8, true}, {8035, 9, false}};
  for (const auto& c : cases)
    EXPECT_EQ(battles->canChapterAwardChallenge(c.battle, c.stage), c.open)
        << c.battle << " stage " << c.stage;
}

TEST_F(CampaignModels, TheTaskBattleIsTheFirstMainTaskWithABattleWinEvenWhenItLeadsNowhere) {
  auto battles = Model::create<BattleModel>();
  auto tasks = Model::create<model::TaskSystemModel>();
  // The model's id is the group, an underscore and the task id; removeSubModel below needs exactly
  // that string. The values are set before the task joins its group.
  auto task = [&](const char* group, int id, bool finished) {
    auto t = Model::create<model::TaskModel>(std::string(group) + "_" + std::to_string(id));
    t->setValues({{"task", id}, {"finish", finished ? 1 : 0}});
    tasks->addSubModel(group, t);
  };
  // Unit 722 is the army of stage 202, which battle 8002 lists. No stage has unit 999, and that
  // reads as battle 0.
  EXPECT_EQ(BattleModel::getBattleIdFromArmyUnitId(722), 8002);
  EXPECT_EQ(BattleModel::getBattleIdFromArmyUnitId(999), 0);
  task("branchTask", 4, false);
  EXPECT_EQ(battles->currentTaskBattle(tasks.get())->id(), 8001) << "no main task: the branch";
  task("mainTask", 2, false);
  // Task 2 asks for a win over unit 999, which gives no battle. The result is null even though the
  // branch task still leads to 8001.
  EXPECT_EQ(battles->currentTaskBattle(tasks.get()), nullptr) << "the first main task decides";
  tasks->removeSubModel("mainTask", "mainTask_2");
  task("mainTask", 1, false);
  EXPECT_EQ(battles->currentTaskBattle(tasks.get())->id(), 8002);
  // Finished battle-win tasks: by their enemy; lists of two lengths never count.
  EXPECT_FALSE(tasks->isFinishBattleTask(722));
  // Task 3 names unit 722 and is finished, but it has two conditions and one parameter, so it does
  // not count as that win.
  task("mainTask", 3, true);
  EXPECT_FALSE(tasks->isFinishBattleTask(722));
  // The task table has no row 5, so a finished task without a record must not upset the search
  // that follows.
  task("branchTask", 5, true);
  tasks->removeSubModel("branchTask", "branchTask_4");
  // Task 4 is put back as finished; its enemy is 711, so a branch task counts here as well as a
  // main one.
  task("branchTask", 4, true);
  EXPECT_TRUE(tasks->isFinishBattleTask(711));
}

TEST_F(CampaignModels, TheHeldFightIsRefilledWithoutTheLastAwardOrScript) {
  auto battles = Model::create<BattleModel>();
  const auto empty = battles->fightResult();
  EXPECT_EQ(battles->fightResult(), empty) << "an empty one is made once and kept";
  battles->setFightResult(
      parse<::xp::data::FightResult>("iid: 1 winner: 1 award { iid: 9007199254740993 gold: 50 } "
                                     "systemArmyUnits: 711"),
      7);
  ASSERT_TRUE(battles->fightResult()->award());
  // This id is 2^53 + 1, which a double cannot hold: passing through one would turn it into
  // 9007199254740992.
  EXPECT_EQ(battles->fightResult()->award()->iid(), 9007199254740993);
  // This message has neither an award nor army units, so anything left from the first fight would
  // show in the checks below.
  battles->setFightResult(parse<::xp::data::FightResult>("iid: 2 winner: 2"), 7);
  EXPECT_EQ(battles->fightResult(), empty) << "the same model, filled again";
  EXPECT_EQ(battles->fightResult()->award(), nullptr) << "no stale award";
  EXPECT_EQ(battles->fightResult()->systemArmyUnits(), 0);
  battles->clearFightResult();
  EXPECT_FALSE(battles->hasFightResult());
}

// ---- the tower ----------------------------------------------------------

struct Look {
  int index;
  bool lock, current, award;
  int icon;
};

// Copies the cells' state out of the list, so later steps of the tower cannot change what a test
// has already read. The cast relies on the list holding nothing but BarrierCellModel items.
std::vector<Look> looks(BarrierModel& tower) {
  std::vector<Look> out;
  for (const auto& m : tower.barrierListCollectioin()->items()) {
    const auto& c = static_cast<const BarrierCellModel&>(*m);
    out.push_back({c.index, c.lock, c.currentTarget, c.isAward, c.icon});
  }
  return out;
}

// Both values are written even when 0, so each call replaces the whole position and keeps nothing
// from the one before.
void setTower(BarrierModel& tower, int index, int award) {
  tower.applyBarrier(parse<::xp::data::Barrier>("index: " + std::to_string(index) +
                                                " awardIndex: " + std::to_string(award)));
}

TEST_F(CampaignModels, TowerCellsBuiltAtOnce) {
  struct Case {
    int index, award;
    // A group is five barriers and one award, six cells. Index 13 lies in the third group, hence
    // 18; index 101 would need a 21st.
    size_t cells;
    std::vector<int> unlocked;  // barrier and award indexes shown unlocked
    int current;                // the current barrier cell, 0 none
  } cases[] = {
      {0, 0, 0, {}, 0},
      {1, 0, 6, {1}, 1},
      {13, 10, 18, {1, 2, 3, 4, 5, -5, 6, 7, 8, 9, 10, -10, 11, 12, 13}, 13},
      {101, 100, 0, {}, 0},  // more than 20 groups due: none is built
  };
  for (const auto& c : cases) {
    auto tower = Model::create<BarrierModel>();
    setTower(*tower, c.index, c.award);
    const auto cells = looks(*tower);
    ASSERT_EQ(cells.size(), c.cells) << "index " << c.index;
    std::vector<int> unlocked;
    int current = 0;
    for (const auto& l : cells) {
      // An award has the same index as the last barrier of its group, so it is noted as negative:
      // -5 follows 5 in the expected row.
      if (!l.lock) unlocked.push_back(l.award ? -l.index : l.index);
      if (l.current && !l.award) current = l.index;
      if (l.award) {
        EXPECT_EQ(l.icon, Constants::UnknowItemIcon) << "built claimed keeps 3002";
      }
    }
    EXPECT_EQ(unlocked, c.unlocked) << "index " << c.index;
    EXPECT_EQ(current, c.current) << "index " << c.index;
  }
}

TEST_F(CampaignModels, TowerCellsStepByStepAndBack) {
  auto tower = Model::create<BarrierModel>();
  setTower(*tower, 5, 0);
  ASSERT_EQ(looks(*tower).size(), 6u);
  // Won barrier 5: award 5 becomes current and claimable; no group 2 yet.
  setTower(*tower, 6, 0);
  auto cells = looks(*tower);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_FALSE(cells[4].current);
  EXPECT_TRUE(cells[5].current);
  EXPECT_FALSE(cells[5].lock);
  // Claimed: group 2 comes with barrier 6 current, award 5 shows money.
  setTower(*tower, 6, 5);
  cells = looks(*tower);
  ASSERT_EQ(cells.size(), 12u);
  // A claim made while the row stands changes the icon to money, whereas a row built with the
  // award already claimed keeps the unknown icon.
  EXPECT_EQ(cells[5].icon, Constants::ItemIcon_Money);
  EXPECT_FALSE(cells[5].current);
  EXPECT_TRUE(cells[6].current);
  EXPECT_FALSE(cells[6].lock);
  // Falling back to 1 rebuilds group 1 alone.
  setTower(*tower, 13, 10);
  EXPECT_EQ(looks(*tower).size(), 18u);
  setTower(*tower, 1, 0);
  cells = looks(*tower);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_TRUE(cells[0].current);
}

TEST_F(CampaignModels, TowerReachingBarrier101MakesTheLastAwardClaimable) {
  auto tower = Model::create<BarrierModel>();
  for (int i = 1; i <= 100; ++i) {
    // The integer division gives the last barrier of the group before i, as if each award were
    // claimed on time: 11 gives 10, and 100 gives 95.
    setTower(*tower, i, i <= 5 ? 0 : (i - 1) / 5 * 5);
    looks(*tower);
  }
  ASSERT_EQ(looks(*tower).size(), 120u);
  // Barrier 100 is passed but award 100 is not yet claimed. The row stays at 20 groups of six,
  // with cell 118 as barrier 100 and cell 119 as its award.
  setTower(*tower, 101, 95);
  const auto cells = looks(*tower);
  ASSERT_EQ(cells.size(), 120u);
  EXPECT_FALSE(cells[118].current);
  EXPECT_TRUE(cells[119].current);
  EXPECT_FALSE(cells[119].lock);
  EXPECT_EQ(tower->currArmyUnits(), nullptr) << "no record for barrier 101";
  EXPECT_EQ(tower->maxAddTimesTimes(), 0);
}

TEST_F(CampaignModels, TowerValuesAndDerivedNumbers) {
  auto tower = Model::create<BarrierModel>();
  struct Case {
    // The top number is the index divided by 5, rounded up; the sub number is the remainder, with
    // 0 read as 5. So 6 gives 2 and 1, 10 gives 2 and 5, and index 0 gives 0 and 5.
    int index, top, sub;
  } cases[] = {{0, 0, 5}, {1, 1, 1}, {5, 1, 5}, {6, 2, 1}, {10, 2, 5}, {11, 3, 1}, {101, 21, 1}};
  for (const auto& c : cases) {
    setTower(*tower, c.index, 0);
    EXPECT_EQ(tower->topBarrier(), c.top) << c.index;
    EXPECT_EQ(tower->subBarrier(), c.sub) << c.index;
  }
  // The end award is read back as a 32-bit value: 2^31 and above read 0.
  tower->applyBarrier(parse<::xp::data::Barrier>("endAward: 2147483647"));
  EXPECT_EQ(tower->endAward(), 2147483647);
  tower->applyBarrier(parse<::xp::data::Barrier>("endAward: 2147483648"));
  EXPECT_EQ(tower->endAward(), 0);
  EXPECT_EQ(tower->get(BarrierModel::EndAward), 2147483648) << "kept exact";
  // Troops of slots 1 to 9; heads once each, the unknown icon last.
  EXPECT_EQ(BarrierModel::getArmyNum(3), 30);
  setTower(*tower, 1, 0);
  const auto names = tower->preloadIconNames();
  // Barriers 1 to 5 have generals 51 to 55 with figures 21 to 25: five different heads, and the
  // unknown icon makes six.
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names.front(), "uiHead_021");
  EXPECT_EQ(names.back(), "Icon_item_3002_112x112");
}

}  // namespace
