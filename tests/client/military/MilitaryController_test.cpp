// The military controller: the intake of every message, the automatic
// allocation, the barracks' recruiting and speed-up, the fight-summary
// cache and the duplicates a deification may consume.
#include <gtest/gtest.h>

#include "MilitaryFixture.h"
#include "client/controller/MessageController.h"
#include "client/controller/military/FormationEdit.h"
#include "client/controller/military/Prices.h"
#include "client/model/BarracksModel.h"
#include "client/model/PlayerFightInfoModel.h"

namespace military_test {
namespace {

using controller::military::AutoAlloc_NoArmyType;
using controller::military::AutoAlloc_NoUnits;
using model::GeneralModel;
using model::MilitaryModel;

// Inheriting from both bases gives each test a new controller, model and context, since GoogleTest
// builds one fixture object per test and the constructor of MilitaryFixture does the set-up.
struct Intake : ::testing::Test, MilitaryFixture {};

// A pushed general is merged into the one with its iid: the level goes from 3 to 4, force 90 stays
// because the message carries no force, and exp sent as 0 removes the key. Template 0 means
// removal, so it deletes iid 5 but must not create iid 6.
TEST_F(Intake, AGeneralKeepsWhatALaterMessageLeavesOutAndLeavesOnATemplateOfZero) {
  general(5, 10001, 3, 0, 0, [](auto& m) { m.set_force(90), m.set_exp(40); });
  ::xp::data::General later;
  later.set_iid(5);
  later.set_level(4);
  later.set_exp(0);  // sent as 0: the key goes
  push(later);
  auto g = military->getGeneralModel(5);
  EXPECT_EQ(g->level(), 4);
  EXPECT_EQ(g->get(GeneralModel::Force), 90);
  EXPECT_FALSE(g->has(GeneralModel::Exp));
  later.Clear();
  later.set_iid(6);
  later.set_tid(0);
  push(later);  // an unknown general with template 0 changes nothing
  EXPECT_EQ(military->generalNumber(), 1);
  later.set_iid(5);
  push(later);
  EXPECT_EQ(military->generalNumber(), 0);
  EXPECT_FALSE(military->getGeneralModel(5));
}

// Slots count from 1 in the order of the list. Slot 3 gets template 0 while it is already empty,
// so it raises no change event. 10002 has quality 5 and makes hasTopCandidate true; once slot 2 is
// emptied, the remaining 10001 (quality 4) and 10003 (quality 2) do not.
TEST_F(Intake, CandidatesAreWrittenSlotBySlotAndAnUnknownTemplateKeepsItsSlot) {
  std::vector<std::string> changed;
  auto sub = military->addEventListener(model::Model::CHANGE, [&](platform::display::Event& e) {
    changed.push_back(e.dataAs<utils::Value>()->get("name").asText());
  });
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10001, 10002, 0, 10003}) list.add_candidates(tid);
  push(list);
  EXPECT_EQ(changed, (std::vector<std::string>{"generalCandidate1", "generalCandidate2",
                                               "generalCandidate4"}));
  EXPECT_EQ(military->getGeneralCandidate(2)->get(GeneralModel::Brains), 100);
  EXPECT_TRUE(military->hasTopCandidate());
  changed.clear();
  push(list);  // the same list: nothing changes
  EXPECT_TRUE(changed.empty());
  ::xp::data::GeneralCandidateList next;
  next.add_candidates(99999);  // no record: slot 1 kept
  next.add_candidates(0);      // slot 2 emptied; slots 3 and 4 untouched
  push(next);
  EXPECT_EQ(military->getGeneralCandidate(1)->tid(), 10001);
  EXPECT_EQ(military->getGeneralCandidate(2)->tid(), 0);
  EXPECT_EQ(military->getGeneralCandidate(4)->tid(), 10003);
  EXPECT_FALSE(military->hasTopCandidate());
  EXPECT_EQ(military->generalNumber(), 0);  // candidates are no generals
}

// The armies are sent as 3, 1, 2 and read back sorted by type. The total of 600 is 100 + 200 +
// 300, while getArmyNum(2) gives the available 20 and not the total 200.
TEST_F(Intake, ArmiesComeInTypeOrderAndBarracksLiveInTheCity) {
  ::xp::data::ArmyList list;
  for (int type : {3, 1, 2}) {
    auto* a = list.add_armys();
    a->set_armytype(type);
    a->set_available(type * 10);
    a->set_total(type * 100);
  }
  push(list);
  std::vector<std::string> names;
  for (const auto& a : military->getSubModels(MilitaryModel::SubModelType_Army))
    names.push_back(a->name());
  EXPECT_EQ(names, (std::vector<std::string>{"army1", "army2", "army3"}));
  EXPECT_EQ(military->totalArmyNum(), 600);
  EXPECT_EQ(military->getArmyNum(2), 20);
  ::xp::data::Barracks b;
  b.set_id(13);
  b.set_traintype(2);
  b.set_trainnum(40);
  b.set_finishtime(system->serverTime() + 60000);
  push(b);
  auto barracks =
      std::dynamic_pointer_cast<model::BarracksModel>(building->getSubModel("barracks13"));
  ASSERT_TRUE(barracks);
  EXPECT_EQ(barracks->trainNum(), 40);
  ctl->reset();  // a new session drops the stand-in city's barracks
  EXPECT_FALSE(building->getSubModel("barracks13"));
}

struct AutoAlloc : ::testing::Test, MilitaryFixture {};

// The reinforcement at position -1 is served before unit 0, and each manned unit is filled from
// the idle soldiers of its type up to 500. With 600 idle the first takes 500, the second finds
// 100, and the result is 1, the type that ran short. A failure sends nothing, not even the unit
// that could be filled.
TEST_F(AutoAlloc, FillsEveryMannedUnitOrNamesWhatRanShortSendingNothing) {
  // Capacity 500 (level 5).
  struct Case {
    const char* what;
    std::vector<std::array<int, 4>> units;  // pos, general, type, soldiers
    // Soldiers of type 1 outside the units; the loop pushes the same number as the army's total.
    int spearIdle;
    // 0 when the formation is sent, otherwise the army type that ran short or one of the AutoAlloc
    // codes.
    int expected;
  };
  // In the third case the unit holding 700 returns 200 to the 300 idle, which makes exactly the
  // 500 that unit 0 needs.
  const std::vector<Case> cases = {
      {"a reinforcement first takes 500 of 600, unit 0 then finds 100",
       {{-1, 1, 1, 0}, {0, 2, 1, 0}},
       600,
       1},
      {"enough for both", {{-1, 1, 1, 0}, {0, 2, 1, 0}}, 1000, 0},
      {"a unit above capacity gives its surplus back", {{-1, 1, 1, 700}, {0, 2, 1, 0}}, 300, 0},
      {"no manned unit sends the formation empty", {{0, 0, 0, 0}, {1, 0, 0, 0}}, 0, 0},
      {"a manned unit without an army type", {{0, 1, 0, 0}}, 1000, AutoAlloc_NoArmyType},
      {"no unit at all", {}, 1000, AutoAlloc_NoUnits},
  };
  for (const auto& c : cases) {
    // The model and the recorded requests outlive a case, so both are emptied; otherwise units and
    // messages of the case before would count in this one.
    military->reset();
    context.sent.clear();
    general(1, 10003);
    general(2, 10003);
    army(1, c.spearIdle, c.spearIdle);
    for (const auto& u : c.units) unit(u[0], u[1], u[2], u[3]);
    EXPECT_EQ(ctl->autoAllocArmy(), c.expected) << c.what;
    const auto sent = sentOf<::xp::req::ResetArmyUnits>();
    ASSERT_EQ(sent.size(), c.expected == 0 ? 1u : 0u) << c.what;
    if (c.expected != 0) continue;
    // A manned unit must be full and an unmanned one empty, so a request with a partly filled unit
    // fails here.
    for (const auto& entry : sent[0]->armyunits())
      EXPECT_EQ(entry.armynum(), entry.general() > 0 ? 500 : 0) << c.what;
  }
}

struct Barracks : ::testing::Test, MilitaryFixture {
  // The end is given relative to the server time, which stands still unless a test moves it. Two
  // calls with the same msLeft therefore push the same finish time, and 0 means already finished.
  void recruiting(int id, int64_t msLeft, int type = 2, int num = 40) {
    ::xp::data::Barracks b;
    b.set_id(id);
    b.set_traintype(type);
    b.set_trainnum(num);
    b.set_finishtime(system->serverTime() + msLeft);
    push(b);
  }
};

// The remaining hours are multiplied by the rate before rounding: 30 minutes at rate 10 cost 5,
// where whole hours would give 0. The floor variant cuts 2 h 59 min at rate 1 to 2 and lifts a
// single minute to the minimum of 1; the ceil variant turns 0.5 x 5 = 2.5 into 3.
TEST_F(Barracks, SpeedUpCostsTheWholeHoursTimesTheRateOfRecordOneAndAtLeastOne) {
  using controller::military::speedUpCostCeil;
  using controller::military::speedUpCostFloor;
  EXPECT_EQ(speedUpCostFloor((2 * 60 + 59) * 60000, 1), 2);
  EXPECT_EQ(speedUpCostFloor(60000, 1), 1);
  EXPECT_EQ(speedUpCostFloor(30 * 60000, 10), 5);
  EXPECT_EQ(speedUpCostCeil(30 * 60000, 5), 3);
  // With the rate 7 of record 5 the price would be 20, so the 2 expected below proves which record
  // is read.
  levels[13] = 5;  // record 5 has another rate; the price reads record 1
  recruiting(13, (2 * 60 + 59) * 60000);
  EXPECT_EQ(ctl->recruitSpeedUpCost(13), 2);
  recruiting(12, 0);
  EXPECT_EQ(ctl->recruitSpeedUpCost(12), 0);  // finished: no speed-up
}

// A press with too little gold ends in the gold box and leaves no OK action. Otherwise each press
// opens a box of its own, and the guard against a second request acts at the OK, not at the press.
// A barracks push releases that guard when its finish time differs from the one before.
TEST_F(Barracks, TheGoldIsCheckedBeforeTheBoxAndOKSendsOncePerPress) {
  recruiting(13, 3 * 3600000);  // 3 gold
  lord->setGold(2);
  ctl->speedUpRecruit(13);
  EXPECT_EQ(asked, (std::vector<std::string>{"gold:3"}));
  lord->setGold(3);
  ctl->speedUpRecruit(13);
  ASSERT_EQ(okActions.size(), 1u);
  ctl->speedUpRecruit(13);
  pressOk(0);
  pressOk(1);  // a second box's OK while the first is unanswered
  EXPECT_EQ(sentOf<::xp::req::SpeedUpRecruit>().size(), 1u);
  recruiting(13, 3 * 3600000);  // the barracks as they were: no answer
  ctl->speedUpRecruit(13);
  pressOk(2);
  EXPECT_EQ(sentOf<::xp::req::SpeedUpRecruit>().size(), 1u);
  recruiting(13, 2 * 3600000);  // its end moved: the answer settles it
  ctl->speedUpRecruit(13);
  pressOk(3);
  EXPECT_EQ(sentOf<::xp::req::SpeedUpRecruit>().size(), 2u);
}

// The recorded box reads name, icon, milliseconds a soldier and food: 80 is the 0.08 s of barracks
// level 5, and 10 is the recruitCost of Spear. Type 1 needs its army model pushed first; type 3
// has none and opens nothing, although the barracks record lists it.
TEST_F(Barracks, TheBuyBoxPricesFoodByTheRecordInForceAndTimesByTheBarracksLevel) {
  army(1, 0, 0);
  levels[12] = 5;  // armyRecruitSpeedUp 0.25: 0.08 s a soldier
  ctl->recruitArmy(12, 1);
  ctl->recruitArmy(12, 3);  // no model of bows: nothing
  ASSERT_EQ(asked, (std::vector<std::string>{"buy:Spear:7:80:10"}));
  ctl->recruitArmy(12, 1);  // a second box before the barracks answers
  // Both boxes were opened before any answer and both are confirmed with 7; the second OK must not
  // send another request.
  quantityActions[0](7);
  quantityActions[1](7);
  const auto sent = sentOf<::xp::req::RecruitArmy>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->number(), 7);
  EXPECT_EQ(sent[0]->barracksid(), 12);
  using controller::military::recruitSpeedText;
  // The value has to be read with its key: 0.05 s gives 50 under RecruitArmySpeed2, while the
  // slower 0.08 s gives 1.
  EXPECT_EQ(recruitSpeedText(0.08).value, 1);
  EXPECT_STREQ(recruitSpeedText(0.05).key, "RecruitArmySpeed2");
  EXPECT_EQ(recruitSpeedText(0.05).value, 50);
  EXPECT_STREQ(recruitSpeedText(0.1).key, "RecruitArmySpeed1");
}

// The most is the smaller of the two whole quotients: food 95 at 10 pays for 9, so population 7
// limits the first case and food the second. A cost of 0 sets no limit of its own and must not be
// divided by.
TEST_F(Barracks, TheBuyBoxAllowsWhatBothFoodAndPopulationPayFor) {
  // Made on the fixture's context, so it reads the same lord whose food and population the loop
  // sets.
  auto messages = context.make<controller::MessageController>();
  struct Case {
    double food, population;
    int recruitCost;
    int64_t most;
  };
  for (const Case& c : {Case{95, 7, 10, 7}, Case{95, 20, 10, 9}, Case{95, 7, 0, 7}}) {
    lord->setFood(c.food);
    lord->setPopulation(c.population);
    utils::Value::Record price{{"food", utils::Value(c.recruitCost)},
                               {"population", utils::Value(1)}};
    EXPECT_EQ(messages->affordableQuantity(price), c.most) << c.food << " " << c.population;
  }
}

struct FightInfo : ::testing::Test, MilitaryFixture {
  void answer(int64_t userid) {
    ::xp::data::PlayerFightInfo info;
    info.set_userid(userid);
    info.set_level(12);
    info.set_name("Cao");
    info.add_armynum(100);
    info.add_armynum(50);
    push(info);
  }
};

// The getter is also what sends the request: without a summary it returns null and asks once per
// user, and the id -1 asks nothing. A summary older than 30 s is still returned, as the same
// object, while a new request goes out. The count is thus 2 after 77 and 78, 3 after the stale 77,
// and 4 after 78, whose unanswered request no longer blocks.
TEST_F(FightInfo, OneRequestPerUserIsInFlightAndAStaleSummaryIsAskedAgain) {
  EXPECT_FALSE(military->getPlayerFightInfoModel(-1));
  EXPECT_FALSE(military->getPlayerFightInfoModel(77));
  EXPECT_FALSE(military->getPlayerFightInfoModel(77));
  military->getPlayerFightInfoModel(78);
  EXPECT_EQ(sentOf<::xp::req::GetPlayerFightInfo>().size(), 2u);  // 77 once, 78 once
  answer(77);
  auto summary = military->getPlayerFightInfoModel(77);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->armyNum(), (std::vector<int>{100, 50}));
  EXPECT_EQ(summary->level(), 12);
  EXPECT_EQ(sentOf<::xp::req::GetPlayerFightInfo>().size(), 2u);
  // One millisecond past the 30 s limit.
  system->setServerTime(system->serverTime() + 30001);
  EXPECT_EQ(military->getPlayerFightInfoModel(77), summary);  // the old one, asked again
  EXPECT_EQ(sentOf<::xp::req::GetPlayerFightInfo>().size(), 3u);
  military->getPlayerFightInfoModel(78);  // 78's answer never came: asked again after 30 s
  EXPECT_EQ(sentOf<::xp::req::GetPlayerFightInfo>().size(), 4u);
}

// pickDuplicateLevel takes the number of duplicates by deification level: {1: 2, 3: 1} gives level
// 1 for its two, {1: 1, 3: 1} is a tie and gives 3, and an empty map gives level 0 with count 0.
TEST_F(Intake, DeificationOffersTheLevelMostDuplicatesHoldTiesToTheHigher) {
  using controller::military::pickDuplicateLevel;
  struct Case {
    std::map<int, int> byLevel;
    int level, count;
  };
  for (const Case& c : {Case{{}, 0, 0}, Case{{{1, 1}, {3, 1}}, 3, 1}, Case{{{1, 2}, {3, 1}}, 1, 2},
                        Case{{{0, 1}, {2, 3}}, 2, 3}}) {
    auto pick = pickDuplicateLevel(c.byLevel);
    EXPECT_EQ(pick.level, c.level);
    EXPECT_EQ(pick.count, c.count);
  }
  // Eligible: same template, no items, not leading a unit; training counts.
  general(1, 10001);
  general(2, 10001, 1, 0, 0, [](auto& m) { m.set_stren(1); });
  general(3, 10001, 1, 0, 0, [](auto& m) { m.set_stren(3); });
  general(4, 10001, 1, 1, 0);
  general(5, 10001, 1, 0, 0, [](auto& m) { m.set_weapon(77); });
  general(6, 10001, 1, 2, 0, [](auto& m) { m.set_stren(3); });
  general(7, 10003);
  // Generals 2, 3 and 6 count, which makes one at level 1 and two at level 3. 4 leads a unit, 5
  // carries a weapon and 7 has another template. General 1 is not listed among its own duplicates.
  auto byLevel = ctl->eligibleDuplicates(*military->getGeneralModel(1));
  EXPECT_EQ(byLevel, (std::map<int, int>{{1, 1}, {3, 2}}));
}

}  // namespace
}  // namespace military_test

namespace military_test {
namespace {

// Configured armies: tables of their own.
TEST(ConfiguredArmy, EachSlotDropsItsFractionAndTheLeaderTakesALevelOrASumThatIsHigher) {
  using controller::MilitaryController;
  // Both army records add no attributes, so a slot's power is its general's attribute sum x
  // soldiers / 100 and can be checked by hand. A row of armyUnits holds two slots of general,
  // level, army type and number.
  const std::string text = cfg({
      "<general>",
      "[tid:int,name:String,figure:int,force:int,brains:int,command:int]",
      "{1;A;11;100;50;50}",
      "{2;B;22;100;100;50}",
      "{3;C;33;6;0;0}",
      "<army>",
      "[tid:int,attack:int,defence:int,hp:int]",
      "{1;0;0;0}",
      "{2;0;0;0}",
      "<armyUnits>",
      "[id:int,general1:int,general1Lv:int,army1:int,army1Num:int,general2:int,general2Lv:int,"
      "army2:int,army2Num:int]",
      "{1;1;10;1;10;2;5;1;10}",
      "{2;1;10;1;10;1;10;2;10}",
      "{3;3;1;2;177;3;1;2;177}",
      "{4;3;1;2;1000;2;9;99;1000}",
  });
  utils::DataTable tables(text);
  // Tables are all that is linked here; getArmyUnitFightInfo is static and is called without a
  // controller or a lord.
  model::MilitaryLinks links;
  links.tables = &tables;
  struct Case {
    int key, power, armyNum, figure, level;
  };
  // 1: slot 2 leads by a greater sum though of a lower level. 2: equal: the first stays.
  // 3: 10.6 + 10.6 = 20, not 21. 4: a slot without its army record adds nothing.
  for (const Case& c : {Case{1, 45, 20, 22, 5}, Case{2, 40, 20, 11, 10}, Case{3, 20, 354, 33, 1},
                        Case{4, 60, 1000, 33, 1}, Case{5, 0, 0, 0, 0}}) {
    // Row 1: 200 x 10 / 100 = 20 and 250 x 10 / 100 = 25 make 45. Row 3: 6 x 177 / 100 = 10.62 is
    // cut to 10 in each slot before adding. In row 4 army type 99 has no record, so neither its
    // 1000 soldiers nor its stronger general counts. Key 5 has no row and gives zeros.
    auto info = MilitaryController::getArmyUnitFightInfo(c.key, links);
    EXPECT_EQ(info.power, c.power) << c.key;
    EXPECT_EQ(info.armyNum, c.armyNum) << c.key;
    EXPECT_EQ(info.figure, c.figure) << c.key;
    EXPECT_EQ(info.level, c.level) << c.key;
  }
}

}  // namespace
}  // namespace military_test
