// The arena, raid and city controllers against the sample tables: the gold
// purchases and notices of the arena, the raid list's storing and errors,
// the city attack's checks in order, one attack in flight, the 10 s hold of
// a city on the monotonic clock, the two countdowns by the calendar, the
// computer defender and the hit masks.
#include <gtest/gtest.h>

#include "ConquestFixture.h"
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/RobController.h"
#include "client/utils/Calendar.h"
#include "client/view/city/CityMasks.h"
#include "client/view/components/PixelHitButton.h"
#include "platform/display/AlphaMask.h"

namespace arena_test {
namespace {

using controller::ArenaController;
using controller::AttackCityController;
using controller::RobController;

// gtest builds a new fixture for every TEST_F, so models, asked and context.sent start afresh per
// test. Within one test they pile up, which is why the loops below clear the records by hand at
// the start of a pass.
struct Conquest : ::testing::Test, ConquestFixture {};

// ---- arena ------------------------------------------------------------------

TEST_F(Conquest, ArenaPurchasesTestGoldThenConfirmWithCostAndGold) {
  // asked is the one box the tap must open, and sent is how many requests have gone out once OK
  // has been pressed on it.
  struct Case {
    double gold;
    bool refresh;
    std::string asked;
    size_t sent;
  };
  // Both purchases are tried one gold short and with exactly the price: a refresh costs 2 and more
  // challenges cost 10. Gold equal to the price is enough, and the tip then shows the cost
  // followed by the gold held.
  for (const Case& c :
       {Case{1, true, "gold:2", 0}, Case{2, true, "RefreshArenaTargetsTip 2 2", 1},
        Case{9, false, "gold:10", 0}, Case{10, false, "AddArenaTimesTip 10 10", 1}}) {
    context.sent.clear();
    asked.clear();
    okActions.clear();
    // A controller of its own for this case, so a purchase still waiting for its answer in the
    // case before cannot block this one.
    auto arena = make<ArenaController>();
    lord->setGold(c.gold);
    c.refresh ? arena->cb_onBtnShuaXin() : arena->cb_onBtnZengJia();
    ASSERT_EQ(asked, std::vector<std::string>{c.asked});
    if (!okActions.empty()) pressOk();
    // The request of the other purchase must stay at zero, so a button wired to the wrong request
    // would fail here even if the total were right.
    EXPECT_EQ(sentOf<::xp::req::RefreshArenaTargets>().size(), c.refresh ? c.sent : 0u);
    EXPECT_EQ(sentOf<::xp::req::AddArenaTimes>().size(), c.refresh ? 0u : c.sent);
    // A second OK before the answer spends nothing more.
    if (!okActions.empty()) pressOk();
    // This counts messages of any type, so the second OK may not send something else either.
    EXPECT_EQ(context.sent.size(), c.sent);
  }
}

TEST_F(Conquest, ArenaRecordsPostNoticesAndAShorterListRemovesItsSurplus) {
  auto arena = make<ArenaController>();
  auto model = models.arenaModel();
  ::xp::data::Arena record;
  record.set_score(35);
  record.set_rankaward(3);
  for (int i = 0; i < 3; ++i) {
    // The slots get the ids kLord, kLord + 2 and kLord + 4 and the names L0, L1 and L2, so a
    // mixed-up slot would show.
    auto* t = record.add_targets();
    t->set_userid(kLord + 2 * i);
    t->set_name("L" + std::to_string(i));
  }
  push(record);
  EXPECT_EQ(model->score(), 35);
  EXPECT_EQ(model->getArenaTarget(0)->userid(), kLord);  // exact, not the nearest real
  // The same record again, with its rank award still waiting: the notice is posted a second time,
  // which gives the two equal lines in the list of notices below.
  push(record);
  ::xp::data::Arena shorter;
  // The 0 is set explicitly and replaces the award of 3. It posts no notice, and it is why
  // getRankAward further down finds nothing to claim.
  shorter.set_rankaward(0);
  shorter.add_targets()->set_name("A");
  shorter.add_targets()->set_name("B");
  // Targets are merged by position. Slots 0 and 1 take the new names but keep their old ids, as
  // these entries carry none, and slot 2, which the list no longer reaches, is removed.
  push(shorter);
  EXPECT_EQ(model->getArenaTarget(1)->userName(), "B");
  EXPECT_EQ(model->getArenaTarget(2), nullptr);
  EXPECT_EQ(model->getArenaTarget(1)->userid(), kLord + 2) << "what the list lacks is kept";
  // A record without targets leaves them.
  push(::xp::data::Arena{});
  EXPECT_NE(model->getArenaTarget(1), nullptr);
  ::xp::data::ArenaLoss loss;
  loss.set_rank(12);
  loss.set_winnername("Cao");
  loss.set_winneriid(1);
  push(loss);
  // In order: one line per record that had an award of 3, then the loss with winner and new rank.
  // The shorter list and the empty record add nothing.
  EXPECT_EQ(notices, (std::vector<std::string>{"MainMessage3 3 {1}", "MainMessage3 3 {1}",
                                               "MainMessage2 Cao 12"}));
  // Claims go out only while an award waits.
  arena->getScoreAward();
  // Neither claim may go out: the rank award was set back to 0 and no score award has come yet.
  arena->getRankAward();
  EXPECT_TRUE(sentOf<::xp::req::ArenaAward>().empty());
  ::xp::data::Arena awards;
  awards.set_scoreaward(4);
  push(awards);
  arena->getScoreAward();
  ASSERT_EQ(sentOf<::xp::req::ArenaAward>().size(), 1u);
  EXPECT_EQ(sentOf<::xp::req::ArenaAward>()[0]->awardtype(), ::xp::req::SCORE_AWARD);
}

// ---- raids ------------------------------------------------------------------

TEST_F(Conquest, RaidListsReplaceTheirKindAndCampsComeFromTheirRecords) {
  auto rob = make<RobController>();
  auto model = models.robModel();
  ::xp::data::RobTargetList lords;
  auto* l = lords.add_list();
  l->set_id(kLord);
  l->set_isplayer(0);  // a lord's list stores lords whatever the entry says
  l->set_name("Cao");
  l->set_money(300);
  push(lords);
  ::xp::data::RobTargetList camps;
  // This flag makes it a list of camps. The lord pushed before must survive it, since a list
  // replaces entries of its own kind and leaves the other kind alone.
  camps.set_isnpclist(1);
  camps.add_list()->set_id(1);
  camps.add_list()->set_id(42);  // no record: only its id
  push(camps);
  // Lords and camps are looked up through separate getters, so a camp's small id cannot be taken
  // for a lord's.
  ASSERT_NE(model->getRobTargetModel(kLord), nullptr);
  EXPECT_TRUE(model->getRobTargetModel(kLord)->isPlayer());
  EXPECT_EQ(model->getRobTargetModel(kLord)->id(), kLord);
  auto camp = model->getNpcRobTargetModel(1);
  EXPECT_EQ(camp->targetName(), "Camp A");
  EXPECT_EQ(camp->level(), 40);
  EXPECT_EQ(camp->totalRes(), 300);
  // The sum of two generals, 241 + 227, traced at the computer defender's test below; the 249
  // soldiers are 150 + 99.
  EXPECT_EQ(camp->power(), 468);  // the computer army of "armyUnits" 1
  EXPECT_EQ(camp->armyNum(), 249);
  EXPECT_EQ(model->getNpcRobTargetModel(42)->targetName(), "");
  // An empty lord list removes every lord and keeps the camps; a lone
  // target removes nothing.
  push(::xp::data::RobTargetList{});
  EXPECT_EQ(model->getRobTargetModel(kLord), nullptr);
  ::xp::data::RobTarget lone;
  lone.set_id(7);
  lone.set_isplayer(1);
  push(lone);
  EXPECT_NE(model->getRobTargetModel(7), nullptr);
  EXPECT_NE(model->getNpcRobTargetModel(1), nullptr);
  (void)rob;
}

TEST_F(Conquest, RaidErrorsAreShownByCodeAndARestartForgetsAJoin) {
  auto rob = make<RobController>();
  // Request type and code decide together. Codes 1 and 3 open their own boxes, code 4 opens none,
  // and code 1 under another request type opens none either, so a handler that looked at the code
  // alone would fail on the last row.
  struct Case {
    int reqType;
    int code;
    std::vector<std::string> asked;
  };
  for (const Case& c : {Case{0x650242, 1, {"simple:RobErr1 {0} {1}"}},
                        Case{0x650242, 3, {"simple:RobErr3 {0} {1}"}}, Case{0x650242, 4, {}},
                        Case{0x650237, 1, {}}}) {
    asked.clear();
    ::xp::data::ReqResult r;
    r.set_reqtype(c.reqType);
    // The result has to be a failure for its code to be read as an error here.
    r.set_success(0);
    r.set_intparam(c.code);
    push(r);
    EXPECT_EQ(asked, c.asked) << c.reqType << "/" << c.code;
  }
  rob->enterRob();
  EXPECT_TRUE(rob->isEntering());
  EXPECT_EQ(sentOf<::xp::req::EnterRob>().size(), 1u);
  rob->reset();  // a restart: the next login's own raid info opens nothing
  EXPECT_FALSE(rob->isEntering());
  ::xp::data::SelfRobInfo joined;
  // Zero times left still counts as joined: the arrival of the info makes the model active, not
  // the number in it.
  joined.set_times(0);
  push(joined);
  EXPECT_TRUE(models.robModel()->isActive());
  rob->enterRob();  // joined: nothing to send
  // Still the one request from before the restart, because context.sent is not cleared in this
  // test.
  EXPECT_EQ(sentOf<::xp::req::EnterRob>().size(), 1u);
}

TEST_F(Conquest, AShortRefillNamesTheSoldierTypeBeforeTheArmiesArrive) {
  auto rob = make<RobController>();
  // Makes the fixture's refill report a shortage of soldier type 2, which the box must name as
  // "Blade" although no army has been pushed.
  shortType = 2;
  rob->cb_onBtnBuBing();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "AutoAllocFail Blade {1}");
  pressOk();
  // OK leads on to the barracks, which the fixture logs in the same list as the boxes.
  EXPECT_EQ(asked.back(), "barracks");
  // 0 stands for no shortage, so the same button opens no box at all.
  shortType = 0;
  asked.clear();
  rob->cb_onBtnBuBing();
  EXPECT_TRUE(asked.empty());
}

// ---- cities -----------------------------------------------------------------

::xp::data::City cityState(int id, int64_t owner = 0, int64_t cd = 0) {
  ::xp::data::City c;
  c.set_id(id);
  c.set_owner(owner);
  // A cooldown is the server time in milliseconds at which it ends, so the default 0 lies in the
  // past and the city can be attacked at once.
  c.set_cd(cd);
  return c;
}

TEST_F(Conquest, AttackChecksRunInOrderAndEachStopsTheAttack) {
  // The early rows break several checks at the same time, so the box that appears tells which
  // check runs first. Every later row passes the one that stopped the row before it, down to the
  // last, where nothing stands in the way and no box is shown.
  struct Case {
    const char* what;
    int reputation;
    bool army;
    bool cooling;
    double gold;
    bool holdsCity;
    std::vector<std::string> asked;  // pressing OK on each box in turn
    bool sent;
  };
  const Case cases[] = {
      {"reputation first, even without army",
       0,
       false,
       true,
       0,
       true,
       {"simple:AttackCityRepuLimit Captain {1}"},
       false},
      {"no army unit", 150, false, true, 0, true, {"NoArmyUnit {0} {1}", "formation"}, false},
      {"cooling, too little gold",
       150,
       true,
       true,
       29,
       false,
       {"AttackCityCostTip 30 {1}", "gold:30"},
       false},
      {"cooling, then the second city",
       150,
       true,
       true,
       30,
       true,
       {"AttackCityCostTip 30 {1}", "AttackSecondCityTip {0} {1}"},
       true},
      {"free city, no city held: at once", 150, true, false, 0, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    context.sent.clear();
    asked.clear();
    okActions.clear();
    // Drops the cities of the row before. Without it city 2, held in the fourth row, would still
    // belong to the lord in the last one and bring up the second-city box there.
    models.attackCityModel()->reset();
    auto cities = make<AttackCityController>();
    lord->setReputation(c.reputation);
    lord->setGold(c.gold);
    activeArmy = c.army;
    // A minute ahead of the server's clock makes city 1 cooling, and the attack then costs 30
    // gold. With 29 the cost box still comes first, and the lack of gold shows after its OK.
    push(cityState(1, 0, c.cooling ? system->serverTime() + 60000 : 0));
    // Owned by the player's own lord, so that taking city 1 would give him a second one.
    if (c.holdsCity) push(cityState(2, kLord));
    cities->attack(1);
    // The size is read anew on every round because an OK can open the next box: in the fourth row
    // the cost box leads to the second-city box, and the attack goes out after the second OK.
    for (size_t pressed = 0; pressed < okActions.size(); ++pressed) okActions[pressed]();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(sentOf<::xp::req::AttackCity>().size(), c.sent ? 1u : 0u);
  }
}

TEST_F(Conquest, OneAttackInFlightUntilTheCityComesBack) {
  auto cities = make<AttackCityController>();
  push(cityState(3));
  cities->attack(3);
  cities->attack(3);  // a second tap: the server would charge again
  EXPECT_EQ(sentOf<::xp::req::AttackCity>().size(), 1u);
  runtime.advance(10000);  // the hold ends and the city is applied
  // Pushed once the 10 s are over, so it is applied rather than held. With the city back the next
  // attack is allowed, and the count of 2 includes the first one.
  push(cityState(3));
  cities->attack(3);
  EXPECT_EQ(sentOf<::xp::req::AttackCity>().size(), 2u);
}

TEST_F(Conquest, CitiesWithinTenSecondsOfAnAttackWaitOnTheMonotonicClock) {
  auto cities = make<AttackCityController>();
  auto model = models.attackCityModel();
  push(cityState(4));
  cities->attack(4);
  runtime.advance(3000);
  // A hold measured by the server's time would now last an hour longer, so the release at 10 s
  // proves that it does not depend on that clock.
  system->setServerTime(system->serverTime() - 3'600'000);  // the server clock set back
  push(cityState(4, 77));
  EXPECT_EQ(model->getCityModel(4)->owner(), 0) << "held";
  // 3000 + 6999 = 9999 ms after the attack, one short of the end; the next single millisecond
  // releases the city.
  runtime.advance(6999);
  EXPECT_EQ(model->getCityModel(4)->owner(), 0);
  runtime.advance(1);
  EXPECT_EQ(model->getCityModel(4)->owner(), 77) << "applied 10 s after the attack";
  runtime.advance(2000);
  push(cityState(4, 88));
  EXPECT_EQ(model->getCityModel(4)->owner(), 88) << "12 s after: at once";

  // A list is newer than what is held, and a restart drops the hold.
  push(cityState(5));
  cities->attack(5);
  push(cityState(5, 11));
  // City 6 was not attacked, yet it is held too: the 10 s after an attack apply to other cities'
  // updates as well.
  push(cityState(6, 12));
  ::xp::data::CityList list;
  *list.add_citylist() = cityState(5, 22);
  push(list);
  EXPECT_EQ(model->getCityModel(5)->owner(), 22) << "a list is never held";
  // The list dropped the older state held for city 5, so what remains is city 6.
  EXPECT_EQ(cities->heldCities(), 1u);
  cities->reset();
  EXPECT_EQ(cities->heldCities(), 0u);
  // Well past the 10 s. Had the restart kept the hold, city 6 would appear now, and a leftover
  // state of city 5 would put owner 11 back over the newer 22.
  runtime.advance(20000);
  EXPECT_EQ(model->getCityModel(5)->owner(), 22);
  EXPECT_EQ(model->getCityModel(6), nullptr);
  EXPECT_GT(sourceBarUpdates, 0);
}

TEST_F(Conquest, CountdownsFollowTheCalendarOfTheServerTime) {
  ASSERT_TRUE(utils::Calendar::setTimeZone("Europe/Berlin"));
  struct Case {
    const char* what;
    int64_t serverTime;  // UTC ms
    // Milliseconds to the next 23:00 and to the next midnight, both in local time.
    int64_t toAwardTime, toMidnight;
  };
  const int64_t h = 3600000, m = 60000, s = 1000;
  // 2026-01-15 is a winter day (UTC+1); 2026-03-29 has 23 hours and
  // 2026-10-25 has 25.
  const int64_t jan15 = 1768435200000;  // 2026-01-15T00:00:00Z
  const int64_t mar29 = 1774742400000;  // 2026-03-29T00:00:00Z
  const int64_t oct25 = 1792886400000;  // 2026-10-25T00:00:00Z
  // On the short day 00:30 local is 23:30 UTC of the day before, and the next midnight, already in
  // summer time, is 22:00 UTC: 22 h 30 min away. On the long day the same stretch takes 24 h 30
  // min. Adding a fixed 24 hours would give 23 h 30 min both times.
  const Case cases[] = {
      {"21:00 local", jan15 + 20 * h, 2 * h, 3 * h},
      {"23:59:30 local", jan15 + 22 * h + 59 * m + 30 * s, 23 * h + 30 * s, 30 * s},
      {"23:30 local: tomorrow's 23:00", jan15 + 22 * h + 30 * m, 23 * h + 30 * m, 30 * m},
      {"00:30 on the 23-hour day", mar29 - 30 * m, 21 * h + 30 * m, 22 * h + 30 * m},
      {"00:30 on the 25-hour day", oct25 - 90 * m, 23 * h + 30 * m, 24 * h + 30 * m},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttackCityController::awardTimeLeft(c.serverTime), c.toAwardTime) << c.what;
    EXPECT_EQ(AttackCityController::midnightLeft(c.serverTime), c.toMidnight) << c.what;
  }
  // The zone is set on the class and not on the fixture, so Berlin would otherwise carry over into
  // tests that run later.
  utils::Calendar::setTimeZone("");
}

TEST_F(Conquest, TheComputerDefenderIsLedByTheStrongerOrHigherGeneral) {
  // found says the unit has a record, counted that leader and numbers could be worked out from it.
  // Unit 2 exists but yields nothing, and unit 7 does not exist; both leave every number at 0.
  struct Case {
    int armyUnit;
    bool found, counted;
    int leader, level, soldiers, power;
  };
  // Unit 1: Zhang (sum 130) then Guan (200) at the same level, a third slot
  // without a general; (130+31)x150/100 = 241 and (200+30)x99/100 = 227.
  for (const Case& c : {Case{1, true, true, 10001, 5, 249, 468}, Case{2, true, false, 0, 0, 0, 0},
                        Case{7, false, false, 0, 0, 0, 0}}) {
    // Power is cut to a whole number per general before adding: 241.5 and 227.7 become 241 and
    // 227, together 468, whereas cutting only the sum would give 469. With levels equal, the
    // larger sum of 200 decides who leads, not the first slot.
    auto d = AttackCityController::computerDefender(c.armyUnit, &tables);
    EXPECT_EQ(d.found, c.found) << c.armyUnit;
    EXPECT_EQ(d.counted, c.counted) << c.armyUnit;
    EXPECT_EQ(d.leader, c.leader) << c.armyUnit;
    EXPECT_EQ(d.level, c.level) << c.armyUnit;
    EXPECT_EQ(d.soldiers, c.soldiers) << c.armyUnit;
    EXPECT_EQ(d.power, c.power) << c.armyUnit;
  }
}

TEST_F(Conquest, MasksHitWhereLitAndAMissingMaskHitsTheWholeRectangle) {
  // A 4x2 mask: the left half lit, the right half dark.
  std::vector<uint32_t> pixels = {0xff101010, 0xffffffff, 0xff000000, 0xff0f0f0f,
                                  0xff101010, 0xffffffff, 0xff000000, 0xff0f0f0f};
  // Every pixel is fully opaque, so the brightness decides and not the alpha byte. The columns sit
  // on both sides of the limit: 0x10 per channel is lit, 0x0f is still dark.
  auto mask = std::make_shared<platform::display::AlphaMask>(4, 2, pixels);
  view::components::PixelHitButton masked(mask), whole;
  // As large as the mask, so one unit is one pixel: x 0.5 falls in the first column and 3.5 in the
  // last.
  masked.setSize(4, 2);
  whole.setSize(4, 2);
  struct Case {
    double x, y;
    bool hits;
  };
  for (const Case& c :
       {Case{0.5, 0.5, true}, Case{1.5, 1.5, true}, Case{2.5, 0.5, false}, Case{3.5, 1.5, false}}) {
    EXPECT_EQ(masked.hitTest({c.x, c.y}) != nullptr, c.hits) << c.x;
    EXPECT_NE(whole.hitTest({c.x, c.y}), nullptr) << c.x;
  }
  // Missing and broken files give no mask, and the others still decode.
  view::city::CityMasks masks;
  const std::string broken = "not a picture";
  // decode asks for pictures by name. Null stands for a missing file and the text for one that
  // cannot be decoded; neither may leave an entry, so get returns null and a button without a mask
  // takes hits on its whole rectangle.
  masks.decode([&](const std::string& name) -> const std::string* {
    return name == "Btn_XuZhou_alpha" ? &broken : nullptr;
  });
  EXPECT_EQ(masks.size(), 0u);
  EXPECT_EQ(masks.get("Btn_XuZhou_alpha"), nullptr);
}

}  // namespace
}  // namespace arena_test
