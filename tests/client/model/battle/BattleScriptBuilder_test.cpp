// The battle script a fight result turns into: the recorded fights against
// their golden scripts, then the rules one by one.
#include "client/model/battle/BattleScriptBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleFixtures.h"
#include "client/Constants.h"
#include "platform/runtime/Trace.h"

using battletest::modelOf;
using nlohmann::json;
using namespace quorvel::Constants;

namespace {

std::vector<json> commandsOf(const json& script, int kind) {
  std::vector<json> out;
  // On a const json, operator[] needs the key to be present, so this relies on "cmds" in the
  // script and "cmd" in each command.
  for (const auto& c : script["cmds"])
    if (c["cmd"] == kind) out.push_back(c);
  return out;
}

std::vector<int> kindsOf(const json& script) {
  std::vector<int> out;
  for (const auto& c : script["cmds"]) out.push_back(c["cmd"].get<int>());
  return out;
}

// The script of one army of `troops` on each side hit by these hurts in
// turn, one round each.
json hitsOf(int troops, const std::vector<int>& hurts) {
  // Side 1 gets the given number of troops and takes all the hurts; side 2 is a fixed army of 10
  // that only completes the fight.
  std::string text = "winner: 1 p1Fighters { index: 0 army: 1 armyNum: " + std::to_string(troops) +
                     " } p2Fighters { index: 0 army: 1 armyNum: 10 }";
  for (int h : hurts)
    text += " rounds { p1ArmyActions { index: 0 hurt: " + std::to_string(h) + " } }";
  return quorvel::model::makeScript(*modelOf(text));
}

}  // namespace

TEST(BattleScriptBuilder, RecordedFightsGiveTheirGoldenScripts) {
  // QV_UPDATE_GOLDEN=1 writes the scripts instead, to be read and checked by
  // eye before they are committed.
  const bool update = std::getenv("QV_UPDATE_GOLDEN") != nullptr;
  platform::runtime::TraceCapture traces;
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(battletest::fixturePath(""))) {
    // The golden files lie in the same directory under the same stem, so each recorded fight is
    // picked by its extension and leads to its own .json.
    if (entry.path().extension() != ".txtpb") continue;
    const auto model = modelOf(battletest::slurp(entry.path()));
    // Compared as text, character by character, so the indent of 1 and the final line end belong
    // to the golden format.
    const std::string script = model->getScript().dump(1) + "\n";
    auto golden = entry.path();
    golden.replace_extension(".json");
    // The temporary stream is closed at the end of this statement, so the read in the next line
    // already finds the complete new text.
    if (update) std::ofstream(golden) << script;
    EXPECT_EQ(script, battletest::slurp(golden)) << "script of " << entry.path().filename();
    ++compared;
  }
  // An empty directory would leave the loop with nothing to compare and the test would pass; the
  // minimum count prevents that.
  EXPECT_GE(compared, 4);
}

TEST(BattleScriptBuilder, FiguresFallWithTheShareOfTroopsLeft) {
  struct Case {
    int troops;
    std::vector<int> hurts;
    std::vector<int> deaths;
  };
  // The numbers fit an army of nine figures that keeps floor(9 * left / troops) of them, and at
  // least one while troops remain. In the first row 900 troops leave 8 figures, 450 leave 4, 445
  // still 4, 1 leaves the last one, and 0 none: deaths of 1, 4, 0, 3, 1.
  const Case cases[] = {
      {1000, {100, 450, 5, 444, 1}, {1, 4, 0, 3, 1}},
      {1000, {999}, {8}},
      {1000, {1000}, {9}},
      {1000, {1200, 50}, {9}},  // more than the troops left takes them all; no hit after
      {1000, {-40, 100}, {1}},  // a hurt that would add troops is left out
      {1000, {10, 10, 10}, {1, 0, 0}},
      {7, {3, 3, 1}, {4, 4, 1}},
  };
  platform::runtime::TraceCapture traces;
  for (const auto& c : cases) {
    const json script = hitsOf(c.troops, c.hurts);
    std::vector<int> deaths;
    // A hurt that is left out gives no Hit command at all, so the list of deaths can be shorter
    // than the list of hurts.
    for (const auto& hit : commandsOf(script, BattleCmd_Hit)) deaths.push_back(hit["death"]);
    EXPECT_EQ(deaths, c.deaths) << "troops " << c.troops << ", first hurt " << c.hurts[0];
  }
  EXPECT_TRUE(traces.contains("would add troops; left out"));
}

TEST(BattleScriptBuilder, DuelBlowsAlternateFromTheFirstSide) {
  auto duel = [](const std::string& pk) {
    return quorvel::model::makeScript(
        *modelOf("winner: 1 p1Fighters { index: 0 general: 101 army: 1 armyNum: 10 hp: 50 }"
                 " p2Fighters { index: 0 general: 102 army: 1 armyNum: 10 hp: 40 }"
                 " rounds { pkRound { p1GeneralIndex: 0 p2GeneralIndex: 0 " +
                 pk + " } }"));
  };
  struct Blow {
    // skill is the number in the script, not the kind in the fight. Kind 0 becomes 2 for both
    // generals here, while kind 1 becomes 1 for general 101 and 4 for general 102.
    int side, skill, hurt;
    // hasKo tells a missing "ko" from one that is false: the last blow of a duel carries the key,
    // the earlier ones do not.
    bool hasKo, ko;
    bool operator==(const Blow&) const = default;
  };
  auto blows = [](const json& script) {
    std::vector<Blow> out;
    for (const auto& b : commandsOf(script, BattleCmd_PKAttack))
      out.push_back({b["side"], b["skill"], b["hurt"], b.contains("ko"), b.value("ko", false)});
    return out;
  };
  struct Case {
    const char* name;
    std::string pk;
    std::vector<Blow> expected;
  };
  // In the first row the sides strike 10, 5, 20, and then side 2 has no blow left, so the 30 is
  // not played. The last blow is a ko only if the side that fell is the opponent's: "ko: 2" is
  // true for a last blow by side 1 and false for one by side 2.
  const Case cases[] = {
      {"three against one: first, second, first",
       "p1Skill: [0, 1, 0] p1Hurt: [10, 20, 30] p2Skill: [1] p2Hurt: [5] ko: 2 winner: 1",
       {{1, 2, 10, false, false}, {2, 4, 5, false, false}, {1, 1, 20, true, true}}},
      {"side 2 first, its own general's kinds",
       "firstSide: 2 p1Skill: [1] p1Hurt: [10] p2Skill: [1, 1] p2Hurt: [7, 8] ko: 1 winner: 2",
       {{2, 4, 7, false, false}, {1, 1, 10, false, false}, {2, 4, 8, true, true}}},
      {"a ko of the striker's own side is none",
       "p1Skill: [0] p1Hurt: [10] p2Skill: [0] p2Hurt: [5] ko: 2 winner: 1",
       {{1, 2, 10, false, false}, {2, 2, 5, true, false}}},
      {"blows of 0 are skipped",
       "p1Skill: [0, 0] p1Hurt: [0, 4] p2Skill: [0, 0] p2Hurt: [0]",
       {{1, 2, 4, true, false}}},
      {"none at all", "p1Skill: [0] p1Hurt: [0] p2Skill: [0] p2Hurt: [-3] winner: 1", {}},
  };
  for (const auto& c : cases) {
    const json script = duel(c.pk);
    EXPECT_EQ(blows(script), c.expected) << c.name;
    // A duel opens and closes exactly once, even when all its blows were skipped.
    EXPECT_EQ(commandsOf(script, BattleCmd_PKBegin).size(), 1u) << c.name;
    EXPECT_EQ(commandsOf(script, BattleCmd_PKResult).size(), 1u) << c.name;
  }
  // The duel is won by side 2 while the fight around it names side 1, so winside has to come from
  // the duel's own winner.
  const json none = duel("p1Skill: [0] p1Hurt: [0] winner: 2");
  const auto result = commandsOf(none, BattleCmd_PKResult).at(0);
  EXPECT_EQ(result["loserIndex"], 0);
  EXPECT_EQ(result["winside"], 2);
}

TEST(BattleScriptBuilder, OpeningAndEndOfAFightWithoutRounds) {
  const json script = quorvel::model::makeScript(
      *modelOf("winner: 2 p1Fighters { index: 7 army: 2 armyNum: 10 }"
               " p2Fighters { index: 0 general: 101 army: 3 armyNum: 10 }"
               " p2Fighters { index: 8 army: 1 armyNum: 10 }"));
  EXPECT_EQ(
      kindsOf(script),
      (std::vector<int>{BattleCmd_Wait, BattleCmd_Move, BattleCmd_Move, BattleCmd_Move,
                        BattleCmd_Execute, BattleCmd_StartEffect, BattleCmd_Wait, BattleCmd_End}));
  EXPECT_EQ(script["p1"][0]["row"], -1) << "one row behind its place";
  // A fighter without a general has no "leader" key at all, while general 101 on side 2 gives
  // leader 12.
  EXPECT_FALSE(script["p1"][0].contains("leader"));
  EXPECT_EQ(script["p2"][0]["leader"], 12);
  EXPECT_EQ(script["p2"][1]["row"], 6);
  const auto moves = commandsOf(script, BattleCmd_Move);
  EXPECT_FALSE(moves[1].contains("tweenParams"));
  ASSERT_TRUE(moves[2].contains("tweenParams")) << "the back row fades in";
  EXPECT_EQ(moves[2]["tweenParams"], json::parse(R"([{"property":"alpha","from":0.2,"to":1}])"));
  // The fight names side 2 as the winner, so the flag is told from the point of view of side 1.
  EXPECT_EQ(commandsOf(script, BattleCmd_End).at(0)["win"], false);
}

TEST(BattleScriptBuilder, PairedSkillsPlayTogetherThenTheAttacks) {
  const json script = quorvel::model::makeScript(*modelOf(R"(
    winner: 1
    p1Fighters { index: 0 army: 1 armyNum: 10 } p1Fighters { index: 1 army: 1 armyNum: 10 }
    p2Fighters { index: 0 army: 1 armyNum: 10 }
    rounds {
      p1ArmyActions { index: 0 attack: 1 skill: 7 skillTargetX: [3] skillTargetY: [3] }
      p1ArmyActions { index: 1 attack: 1 skill: 8 skillTargetX: [3] skillTargetY: [3] }
      p2ArmyActions { index: 0 attack: 2 skill: 7 skillTargetX: [2] }
      p2ArmyActions { index: 0 skill: 7 skillTargetX: [2] }
    })"));
  const int S = BattleCmd_Skill, E = BattleCmd_Execute, A = BattleCmd_Attack;
  std::vector<int> kinds = kindsOf(script);
  // After the opening (8 commands) and the round's banner Execute.
  kinds.erase(kinds.begin(), kinds.begin() + 8);
  // Two skills start together and run their Executes before the lone third skill starts. The
  // attacks wait until the skills are over; there are three because the last action of side 2 has
  // no attack set.
  EXPECT_EQ(kinds, (std::vector<int>{S, S, E, E, E, E, S, E, E, E, A, A, A, E, E, BattleCmd_End}));
}

TEST(BattleScriptBuilder, WhatNamesAnEmptySlotIsLeftOutWithATrace) {
  platform::runtime::TraceCapture traces;
  // Each entry points at an empty slot in another way: as the acting fighter, as the target of an
  // attack, and as a general in a duel. An attack counts slots from 1, so "attack: 5" is reported
  // as slot 4.
  const json script = quorvel::model::makeScript(*modelOf(R"(
    winner: 1 p1Fighters { index: 0 army: 1 armyNum: 10 } p2Fighters { index: 0 army: 1 armyNum: 10 }
    rounds {
      p1ArmyActions { index: 3 row: 1 col: 1 hurt: 4 }
      p1ArmyActions { index: 0 attack: 5 skill: 7 skillTargetX: [3] }
      pkRound { p1GeneralIndex: 0 p2GeneralIndex: 2 p1Skill: [0] p1Hurt: [9] }
    })"));
  for (int kind : {BattleCmd_Hit, BattleCmd_Attack, BattleCmd_Skill, BattleCmd_PKBegin})
    EXPECT_TRUE(commandsOf(script, kind).empty()) << kind;
  // One Move for each of the two fighters. The row and col given for the empty slot 3 must not add
  // a third.
  EXPECT_EQ(commandsOf(script, BattleCmd_Move).size(), 2u) << "only the entry moves";
  EXPECT_TRUE(traces.contains("names slot 3 of side 1, which holds no fighter"));
  EXPECT_TRUE(traces.contains("names slot 4 of side 2"));
  EXPECT_TRUE(traces.contains("names slot 2 of side 2"));
}
