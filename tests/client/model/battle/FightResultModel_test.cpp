// The fight result as the client reads it: totals, sides, slots, actions,
// the award and the texture names of its script.
#include "client/model/battle/FightResultModel.h"

#include <gtest/gtest.h>

#include "BattleFixtures.h"
#include "platform/runtime/Trace.h"

using battletest::modelOf;
using quorvel::model::FightResultModel;

// The fight text already sets armies and losses in its fighters and actions. The four totals of 5
// tacked on at the end are bait: a model that took them from the message would return 5 for each
// getter below.
TEST(FightResultModel, TotalsAreSummedFromTheFightersAndActionsNotTheMessage) {
  const auto m = modelOf(battletest::slurp(battletest::fixturePath("knockout.txtpb")) +
                         " p1ArmyNum: 5 p2ArmyNum: 5 p1ArmyLoss: 5 p2ArmyLoss: 5");
  EXPECT_EQ(m->p1ArmyNum(), 2300);
  EXPECT_EQ(m->p2ArmyNum(), 2000);
  // The losses stay as separate addends so that a wrong total can be traced to the one that is
  // missing or counted twice. They come to 894 for side 1 and 3004 for side 2.
  EXPECT_EQ(m->p1LossArmy(), 450 + 444);
  EXPECT_EQ(m->p2LossArmy(), 100 + 1000 + 999 + 900 + 5);
  // With no fighters or rounds the sums stay at 0, and the leader's getters fall back to "ERROR"
  // and icon 0 instead of failing.
  const auto empty = modelOf("winner: 2");
  EXPECT_EQ(empty->p1ArmyNum(), 0);
  EXPECT_EQ(empty->p2LossArmy(), 0);
  EXPECT_EQ(empty->p1LeaderName(), "ERROR");
  EXPECT_EQ(empty->p1LeaderHeaderIcon(), 0);
}

TEST(FightResultModel, TheFightIsWonWhenTheLordsSideWins) {
  struct Case {
    int64_t user1, user2;
    int winner;
    bool success;
  };
  // The lord in these rows is 77. In {88, 77, 2, true} he is user2 and side 2 wins, so the fight
  // is won; with winner 1 the same pair is a defeat. In {50, 60, 1, true} he is on neither side
  // and is treated as side 1.
  const Case cases[] = {
      {77, 88, 1, true},  {77, 88, 2, false}, {88, 77, 2, true},
      {88, 77, 1, false}, {50, 60, 1, true},  {77, 77, 1, true},  // neither, or both: side 1
  };
  for (const auto& c : cases) {
    const auto m =
        modelOf("user1: " + std::to_string(c.user1) + " user2: " + std::to_string(c.user2) +
                " winner: " + std::to_string(c.winner));
    EXPECT_EQ(m->isSuccess(), c.success) << c.user1 << " " << c.user2 << " " << c.winner;
  }
}

TEST(FightResultModel, ActionsSlotsAndFighters) {
  // Both fighters claim slot 5 on purpose. The second one's general 999 and army 77 have no entry
  // to be found, which brings out the fallback values. The two actions leave fields out or give
  // lists of unequal length, so that each default shows.
  const auto m = modelOf(R"(
    p1Fighters { index: 5 general: 101 army: 1 armyNum: 100 generalIid: 9007199254740993 }
    p1Fighters { index: 5 general: 999 army: 77 armyNum: 200 }
    rounds { p1ArmyActions { index: 5 col: 2 }
             p1ArmyActions { index: 5 row: 4 skill: 7 skillTargetX: [1, 2, 3] skillTargetY: [9]
                             skillTargetHurt: [5] states: [3, 4] stateValues: [0.5] } })");
  ASSERT_EQ(m->p1Fighters().size(), 2u);
  // Both fighters stay in the list in message order, but a lookup by slot returns the last one
  // that claimed it. An empty slot gives null, so callers have to check.
  EXPECT_EQ(m->p1Fighter(5), m->p1Fighters()[1].get()) << "the later fighter holds the slot";
  EXPECT_EQ(m->p1Fighter(4), nullptr);
  const auto& first = *m->p1Fighters()[0];
  // The id is 2^53 + 1, the smallest positive whole number a double cannot hold. A detour through
  // floating point would turn it into 9007199254740992.
  EXPECT_EQ(first.get(quorvel::model::FighterModel::GeneralIid), 9007199254740993) << "exact";
  EXPECT_EQ(first.generalName(), "关羽");
  EXPECT_EQ(first.generalHeadIcon(), "commonHead_012");
  EXPECT_EQ(first.generalHeadRoundIcon(), "head_012");
  EXPECT_EQ(first.armyType(), 1);
  // The fallbacks differ by getter: the head icon has a default picture, while the round icon is
  // empty and the army type is 0.
  const auto& unknown = *m->p1Fighters()[1];
  EXPECT_EQ(unknown.generalName(), "ERROR");
  EXPECT_EQ(unknown.generalHeadIcon(), "commonHead_001");
  EXPECT_EQ(unknown.generalHeadRoundIcon(), "");
  EXPECT_EQ(unknown.armyType(), 0);

  const auto& actions = m->rounds()[0]->p1ArmyActions();
  // Here col is 2 but row is not set, while the next action has row 4 and no col. Only the second
  // one moves, so it is the row that decides.
  EXPECT_FALSE(actions[0]->needMove()) << "a column alone moves nothing";
  EXPECT_TRUE(actions[1]->needMove());
  EXPECT_EQ(actions[1]->col(), 0);
  // The X list sets the number of targets and the Y list fills in the columns. With three X values
  // and a single 9 in Y, the first target gets column 9 and the later ones get 0.
  ASSERT_EQ(actions[1]->skillTarget().size(), 3u);
  EXPECT_EQ(actions[1]->skillTarget()[0].col, 9);
  EXPECT_EQ(actions[1]->skillTarget()[2].col, 0);
  // States follow the same rule: two states with one value between them give a second value of 0.
  ASSERT_EQ(actions[1]->states().size(), 2u);
  EXPECT_EQ(actions[1]->states()[1].value, 0);
  EXPECT_EQ(actions[1]->skillStateIconName(), "state_001");
  // Skill 7 leads to names numbered 0021 and 011, so the number in a texture name is not the
  // skill's id and has to be looked up.
  EXPECT_EQ(actions[1]->skillIconName(), "Icon_skill_0021_112x112");
  EXPECT_EQ(actions[1]->skillNameIconName(), "skillName_011");
  EXPECT_EQ(actions[0]->skillStateIconName(), "");
  EXPECT_EQ(m->rounds()[0]->pkRound(), nullptr);
}

TEST(FightResultModel, GridCellsOfEachSlot) {
  struct Case {
    int slot;
    FightResultModel::Cell p1, p2;
  };
  // Side 1 fills rows 2 down to 0 and side 2 rows 3 up to 5, with the columns mirrored. Slot 4 is
  // the second row's middle: 4 / 3 = 1 and 4 % 3 = 1 give {2 - 1, 1 + 1} = {1, 2} and {3 + 1, 3 -
  // 1} = {4, 2}. Slots outside 0 to 8 give {-1, -1}.
  const Case cases[] = {{0, {2, 1}, {3, 3}},     {2, {2, 3}, {3, 1}}, {4, {1, 2}, {4, 2}},
                        {6, {0, 1}, {5, 3}},     {8, {0, 3}, {5, 1}}, {9, {-1, -1}, {-1, -1}},
                        {-1, {-1, -1}, {-1, -1}}};
  for (const auto& c : cases) {
    const auto a = FightResultModel::p1GridIndexToPos(c.slot);
    const auto b = FightResultModel::p2GridIndexToPos(c.slot);
    EXPECT_EQ((std::pair{a.row, a.col}), (std::pair{c.p1.row, c.p1.col})) << c.slot;
    EXPECT_EQ((std::pair{b.row, b.col}), (std::pair{c.p2.row, c.p2.col})) << c.slot;
  }
}

TEST(FightResultModel, AnAwardIsReplacedOnlyByAnother) {
  const auto m = modelOf("winner: 1 award { iid: 5 gold: 20 item: [3] itemNum: [2] }");
  ASSERT_NE(m->award(), nullptr);
  EXPECT_EQ(m->award()->get(quorvel::model::AwardModel::Gold), 20);
  const auto kept = m->award();
  // Null is ignored here, so this call cannot be used to clear an award.
  m->setAward(nullptr);
  EXPECT_EQ(m->award(), kept);
  EXPECT_EQ(modelOf("winner: 1")->award(), nullptr);
}

TEST(FightResultModel, TextureNamesAndTheLeadersOfAReadyMadeScript) {
  const auto built = modelOf(battletest::slurp(battletest::fixturePath("knockout.txtpb")));
  const auto names = built->preloadResNames();
  ASSERT_GE(names.size(), 12u);
  // Leaders come first, two names each, so even positions hold the head name and the next one its
  // commonHead twin. Position 4 is therefore the third leader.
  EXPECT_EQ(names[0], "head_012");
  EXPECT_EQ(names[1], "commonHead_012");
  EXPECT_EQ(names[4], "head_000") << "an army without a leader still counts";
  EXPECT_EQ(names[6], "head_005");
  EXPECT_NE(std::find(names.begin(), names.end(), "skillName_011"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "skill003"), names.end());
  EXPECT_EQ(built->winner(), 1);
  EXPECT_TRUE(built->isSuccess());

  // A ready-made script played without a fight message brings its own
  // leaders, totals and winner; text that is not JSON keeps the script held.
  auto ready = quorvel::model::Model::create<FightResultModel>(&battletest::tables(), 77);
  // Side 2 has an army without a leader, a leader id that is not a number, and no totals. The
  // command with win false is what names the winner.
  ready->setScript(R"({"p1":[{"leader":3}],"p2":[{}],
      "p1Leader":{"id":101,"level":4,"loss":30,"totalArmy":900},
      "p2Leader":{"id":"x"},
      "cmds":[{"cmd":8,"skillName":2,"effect":14},{"cmd":6,"win":false}]})");
  // The checks after this line all read the earlier script, so they also prove that the failed
  // call replaced nothing.
  EXPECT_THROW(ready->setScript("{not json"), std::exception);
  EXPECT_EQ(ready->preloadResNames(),
            (std::vector<std::string>{"head_003", "commonHead_003", "head_000", "commonHead_000",
                                      "skillName_002", "skill014"}));
  EXPECT_EQ(ready->p1Leader(), 101);
  EXPECT_EQ(ready->p1LeaderLv(), 4);
  EXPECT_EQ(ready->p1LossArmy(), 30);
  EXPECT_EQ(ready->p1ArmyNum(), 900);
  // The id "x" is text, and it reads as 0 instead of throwing.
  EXPECT_EQ(ready->p2Leader(), 0);
  EXPECT_EQ(ready->winner(), 2);
}
