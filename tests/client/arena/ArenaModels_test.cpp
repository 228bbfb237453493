// The arena, raid and city models over the sample tables: the bar maxima and
// award tiers, the top-ten slots, the raid list's filter and order, the raid
// shares, and the cities' counts, bonuses and own city.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "client/model/ArenaModel.h"
#include "client/model/AttackCityModel.h"
#include "client/model/RobModel.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace arena_test {
namespace {

using namespace quorvel;
using model::Model;
using utils::Value;

struct Models : ::testing::Test {
  utils::DataTable tables{arenaTables()};
  model::TableSource::Use use{&tables, nullptr};
};

TEST_F(Models, ScoreBarMaximumAndRankTierFollowTheLevels) {
  auto arena = Model::create<model::ArenaModel>();
  struct Case {
    int score, maxScore;
  };
  for (const Case& c : {Case{0, 20}, Case{20, 20}, Case{21, 50}, Case{19999, 20000},
                        Case{20000, 20000}, Case{999999, 20000}}) {
    arena->set(model::ArenaModel::Score, c.score);
    EXPECT_EQ(arena->currentMaxScore(), c.maxScore) << c.score;
  }
  struct Tier {
    int rank, tier;
  };
  for (const Tier& c : {Tier{0, 100000}, Tier{-3, 100000}, Tier{1, 1}, Tier{5, 5}, Tier{6, 10},
                        Tier{7, 10}, Tier{10, 10}, Tier{11, 50}, Tier{150, 150}, Tier{151, 500},
                        Tier{501, 100000}, Tier{2000000, 100000}}) {
    arena->set(model::ArenaModel::Rank, c.rank);
    EXPECT_EQ(arena->currentRankLevel(), c.tier) << c.rank;
  }
}

TEST_F(Models, TheTierAwardReadsItsRecordAndFallsBack) {
  using A = model::ArenaModel;
  EXPECT_EQ(A::getRankAwardReputation(10), 100);
  EXPECT_EQ(A::getRankAwardGiftName(10), "Small Box");
  // money[level]; a level outside the list (negative too) gives 0.
  struct Case {
    int tier, level, money;
  };
  for (const Case& c :
       {Case{1, 2, 200}, Case{1, 3, 0}, Case{1, -1, 0}, Case{10, 1, 10}, Case{7, 1, 0}})
    EXPECT_EQ(A::getRankAwardMoney(c.tier, c.level), c.money) << c.tier << "/" << c.level;
  // The gift names no item; a missing tier gives nothing at all.
  EXPECT_EQ(A::getRankAwardGiftName(100000), "ERROR");
  EXPECT_EQ(A::getRankAwardGiftName(7), "ERROR");
  EXPECT_EQ(A::getRankAwardReputation(7), 0);
  // Without the table the bar and tier are 0.
  model::TableSource::Use none{nullptr, nullptr};
  EXPECT_EQ(Model::create<A>()->currentMaxScore(), 0);
  EXPECT_EQ(Model::create<A>()->currentRankLevel(), 0);
}

TEST_F(Models, TopTenSlotsHoldPlaceholdersUntilAnEntryOfThatRankArrives) {
  auto arena = Model::create<model::ArenaModel>();
  auto list = arena->top10ListCollection();
  auto at = [&](size_t i) {
    return std::dynamic_pointer_cast<model::ArenaPlayerModel>(list->getItemAt(i));
  };
  ASSERT_EQ(list->length(), 10u);
  EXPECT_EQ(at(4)->userName(), "----");
  EXPECT_EQ(at(4)->rank(), 5);
  EXPECT_EQ(at(4)->power(), 0);

  auto entry =
      Model::create<model::ArenaPlayerModel>(model::ArenaModel::getArenaTop10SubModelName(3));
  arena->addSubModel(model::ArenaModel::SubModelType_ArenaTop10, entry);
  EXPECT_EQ(at(2)->userName(), "----") << "placed only once it has its rank";
  Value::Record values;
  Model::put(values, model::ArenaPlayerModel::Rank, 3);
  Model::put(values, model::ArenaPlayerModel::UserName, std::string("Cao"));
  Model::put(values, model::ArenaPlayerModel::Power, 900);
  entry->setValues(values);
  EXPECT_EQ(at(2), entry);
  // A later lord on rank 3 updates the same entry; what it lacks stays.
  Value::Record later;
  Model::put(later, model::ArenaPlayerModel::UserName, std::string("Liu"));
  entry->setValues(later);
  EXPECT_EQ(at(2)->userName(), "Liu");
  EXPECT_EQ(at(2)->power(), 900);
  // Ranks outside 1 to 10 stay sub-models but never enter the list.
  for (int rank : {0, 11}) {
    auto out = Model::create<model::ArenaPlayerModel>("arenaTop10_x" + std::to_string(rank));
    arena->addSubModel(model::ArenaModel::SubModelType_ArenaTop10, out);
    out->set(model::ArenaPlayerModel::Rank, rank);
    for (size_t i = 0; i < 10; ++i) EXPECT_NE(list->getItemAt(i), out);
  }
  // A reset keeps the list object and refills the placeholders.
  arena->reset();
  EXPECT_EQ(arena->top10ListCollection(), list);
  EXPECT_EQ(at(2)->userName(), "----");
  struct Head {
    int figure;
    const char* name;
  };
  for (const Head& h : {Head{1, "commonHead_010"}, Head{2, "commonHead_001"},
                        Head{3, "commonHead_019"}, Head{0, "commonHead_000"}})
    EXPECT_EQ(model::ArenaPlayerModel::kingHeadName(h.figure), h.name);
}

std::shared_ptr<model::RobTargetModel> target(model::RobModel& rob, bool player, int64_t id,
                                              int level, int64_t cd, int times, double res) {
  auto name = player ? model::RobModel::getRobTargetSubModelName(id)
                     : model::RobModel::getNpcRobTargetSubModelName(id);
  auto t = Model::create<model::RobTargetModel>(name);
  rob.addSubModel(
      player ? model::RobModel::SubModelType_RobTarget : model::RobModel::SubModelType_NpcRobTarget,
      t);
  Value::Record v;
  using T = model::RobTargetModel;
  Model::put(v, T::Id, id);
  Model::put(v, T::IsPlayer, player);
  Model::put(v, T::Level, level);
  Model::put(v, T::Cd, cd);
  Model::put(v, T::Times, times);
  Model::put(v, T::Money, res);
  t->setValues(v);
  return t;
}

std::vector<std::string> names(const model::ListCollection& list) {
  std::vector<std::string> out;
  for (const auto& item : list.items()) out.push_back(item->name());
  return out;
}

TEST_F(Models, TheRaidListFiltersByCooldownTimesAndLevelAndPutsCampsFirst) {
  auto rob = Model::create<model::RobModel>();
  const int64_t now = 5'000'000;
  const int64_t bigId = (int64_t{1} << 53) + 1;  // exact beyond the reals
  target(*rob, true, 7, 50, now, 2, 900);        // cd equal to now: listed
  target(*rob, true, 8, 50, now - 1, 3, 900);    // raided 3 times: left out
  target(*rob, true, 9, 50, now + 1, 0, 900);    // cooling: left out
  target(*rob, true, bigId, 52, 0, 0, 900);      // same resources, higher level first
  target(*rob, true, bigId + 1, 52, 0, 0, 900);  // tie: the lower id first
  target(*rob, false, 1, 40, 0, 9, 1);           // difference 10: listed, before every lord
  target(*rob, false, 2, 60, 0, 0, 5);
  target(*rob, false, 3, 39, 0, 0, 5000);  // difference 11: left out
  target(*rob, false, 4, 61, 0, 0, 5000);
  target(*rob, false, 5, 50, 0, 0, 5);  // as rich as camp 2, a lower level
  auto list = rob->getRobTargetListCollection(50, now);
  EXPECT_EQ(names(*list),
            (std::vector<std::string>{"npcRobTarget_2", "npcRobTarget_5", "npcRobTarget_1",
                                      "robTarget_" + std::to_string(bigId),
                                      "robTarget_" + std::to_string(bigId + 1), "robTarget_7"}));
  // The same collection is refilled; the earliest future cooldown counts
  // the lords the list leaves out.
  target(*rob, true, 10, 50, now + 500, 3, 1);
  EXPECT_EQ(rob->getRobTargetListCollection(50, now), list);
  EXPECT_EQ(rob->getFastTargetCDTime(now), now + 1);
  EXPECT_EQ(rob->getFastTargetCDTime(now + 1), now + 500);
  EXPECT_EQ(rob->getFastTargetCDTime(now + 500), model::RobModel::NoCooldown);
  EXPECT_FALSE(rob->isActive());
  rob->setTimes(0);
  EXPECT_TRUE(rob->isActive());
}

TEST_F(Models, RaidSharesComeFromTheLevelDifferenceAndSaturate) {
  auto rob = Model::create<model::RobModel>();
  struct Case {
    bool player;
    int targetLevel;
    double money;
    int expected;
  };
  // A lord at 50 raiding 55 uses key -5; a camp gives all; no record gives 0.
  for (const Case& c : {Case{true, 55, 12345, 1234}, Case{true, 50, 12345, 2469},
                        Case{true, 47, 12345, 0}, Case{false, 30, 12345, 12345},
                        Case{false, 30, 1e12, 2147483647}, Case{true, 40, 1e11, 2147483647}}) {
    auto t = target(*rob, c.player, 1, c.targetLevel, 0, 0, c.money);
    EXPECT_EQ(t->getRobMoney(50), c.expected) << c.player << "/" << c.targetLevel;
    rob->reset();
  }
  auto lord = target(*rob, true, 1, 50, 0, 0, 0);
  auto camp = target(*rob, false, 1, 50, 0, 0, 0);
  auto unknown = target(*rob, false, 77, 50, 0, 0, 0);
  EXPECT_EQ(lord->costActPt(), 20);
  EXPECT_EQ(camp->costActPt(), 15);
  EXPECT_EQ(unknown->costActPt(), 0);
}

void city(model::AttackCityModel& cities, int id, int64_t owner, int country,
          int64_t awardOwner = 0) {
  auto c = cities.getCityModel(id);
  if (!c) {
    c = Model::create<model::CityModel>(model::AttackCityModel::getCitySubModelName(id));
    cities.addSubModel(model::AttackCityModel::SubModelType_City, c);
  }
  Value::Record v;
  using C = model::CityModel;
  Model::put(v, C::Id, id);
  Model::put(v, C::Owner, Value(owner));
  Model::put(v, C::OwnerCountry, country);
  Model::put(v, C::AwardOwner, Value(awardOwner));
  c->setValues(v);
}

TEST_F(Models, KingdomCountsAndBonusesCountCapitalsOnly) {
  auto cities = Model::create<model::AttackCityModel>();
  EXPECT_EQ(cities->capturedCityCount(), 0);
  EXPECT_EQ(cities->getCapitalCity(1), nullptr);
  EXPECT_TRUE(cities->getPrefectrueCities(1).empty());
  const int64_t lord = (int64_t{1} << 53) + 1;
  city(*cities, 1, lord, 1);
  city(*cities, 2, 55, 1);
  city(*cities, 4, 66, 1);
  city(*cities, 5, 77, 2);
  city(*cities, 30, 88, 0);  // held by a lord of no kingdom, no record: type 0
  city(*cities, 3, 0, 3);    // nobody holds it, yet the kingdom is still sent
  EXPECT_EQ(cities->capturedCityCount(), 5);
  EXPECT_EQ(cities->getCountryCityCount(1), 3);
  EXPECT_EQ(cities->getCountryCityCount(3), 1);
  EXPECT_EQ(cities->getCountryCapitalCount(1), 2);
  EXPECT_EQ(cities->getCountryCapitalCount(0), 1);
  struct Bonus {
    int kingdom, resType;
    double sum;
  };
  for (const Bonus& b : {Bonus{1, 1, 0.11}, Bonus{1, 3, 0.22}, Bonus{1, 2, 0.33}, Bonus{1, 4, 0},
                         Bonus{2, 1, 0}, Bonus{0, 1, 0}})
    EXPECT_NEAR(cities->getCountryResAddition(b.kingdom, b.resType), b.sum, 1e-9)
        << b.kingdom << "/" << b.resType;
  EXPECT_EQ(cities->getCapitalCity(2)->id(), 4);
  std::vector<int> ids;
  for (auto& c : cities->getPrefectrueCities(1)) ids.push_back(c->id());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  // City records: the bonus kind and fraction.
  EXPECT_EQ(cities->getCityModel(1)->resType(), 1);
  EXPECT_EQ(cities->getCityModel(2)->resType(), 3);
  EXPECT_EQ(cities->getCityModel(3)->resType(), 2);
  EXPECT_EQ(cities->getCityModel(3)->resAdd(), 0);
  EXPECT_TRUE(cities->getCityModel(1)->hasGenerals());
  EXPECT_FALSE(cities->getCityModel(1)->hasEquips());
}

TEST_F(Models, TheOwnCityMatchesTheExactLordIdAndNeverNoLord) {
  auto cities = Model::create<model::AttackCityModel>();
  const int64_t lord = (int64_t{1} << 53) + 1;
  city(*cities, 1, 0, 0);
  city(*cities, 2, lord - 1, 1, lord - 1);  // the same id as a real: another lord
  city(*cities, 4, lord, 1);
  city(*cities, 5, lord, 1, lord);
  // Before the lord's data (id 0) no unheld city is his.
  EXPECT_EQ(cities->selfCapturedCity(0), nullptr);
  EXPECT_EQ(cities->selfAwardCity(0), nullptr);
  ASSERT_NE(cities->selfCapturedCity(lord), nullptr);
  EXPECT_EQ(cities->selfCapturedCity(lord)->id(), 4);  // the lower id of two
  EXPECT_EQ(cities->selfAwardCity(lord)->id(), 5);
  // An owner set to 0 stops the city being his.
  city(*cities, 4, 0, 1);
  EXPECT_EQ(cities->selfCapturedCity(lord)->id(), 5);
  EXPECT_EQ(cities->getCountryCityCount(1), 3);
}

}  // namespace
}  // namespace arena_test
