// The arena road's sample data agrees with itself: a city names the lord as its
// holder only when it is his, the city he captures is his by id and name, and
// every holder's defender, the lord's own included, is answered with his
// fight summary, so that the prefecture screen never shows an empty defender
// for a held city; the top ten holds the lord at his arena rank, before and
// after the win that raises it, and no rank twice; a lord's power is the same
// in the top ten and in his fight summary, and the lord's own summary names
// the soldiers his army units hold.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>

#include "peer/Scenario.h"
#include "support/ManualRuntime.h"
#include "support/PeerClient.h"
#include "support/PeerHarness.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

namespace {

struct ArenaScenario : peertest::ManualRuntime {
  ArenaScenario() {
    peer::PeerOptions options;
    options.scenario =
        peer::Scenario::fromFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/arena.txt");
    server = std::make_unique<peertest::PeerHarness>(std::move(options));
    client = std::make_unique<peertest::PeerClient>(server->port());
  }
  // Logs in and reads what the game starts with up to the city list.
  void online() {
    ASSERT_TRUE(client->login());
    auto result = client->nextAs<xp::login::Result>();
    ASSERT_NE(result, nullptr);
    lord = result->user();
    while (auto m = client->next()) {
      if (auto arena = std::dynamic_pointer_cast<xp::data::Arena>(m)) rank = arena->rank();
      if (auto top = std::dynamic_pointer_cast<xp::data::ArenaTop10>(m)) place(*top);
      if (auto units = std::dynamic_pointer_cast<xp::data::ArmyUnitList>(m))
        for (const auto& unit : units->armyunits()) soldiers += unit.armynum();
      if (auto list = std::dynamic_pointer_cast<xp::data::CityList>(m)) {
        cities = *list;
        return;
      }
    }
    FAIL() << "no city list at login";
  }
  std::shared_ptr<xp::data::PlayerFightInfo> summaryOf(int64_t userid) {
    xp::req::GetPlayerFightInfo ask;
    ask.set_userid(userid);
    client->send(ask);
    return client->nextAs<xp::data::PlayerFightInfo>();
  }

  // The top ten by rank, each update placing its entries.
  void place(const xp::data::ArenaTop10& top) {
    for (const auto& p : top.players()) {
      topTen[p.rank()] = p.userid();
      power[p.userid()] = p.power();
    }
  }
  int rankInTopTen(int64_t userid) const {
    int found = 0;
    for (const auto& [r, id] : topTen)
      if (id == userid) {
        EXPECT_EQ(found, 0) << userid << " at two ranks";
        found = r;
      }
    return found;
  }

  std::unique_ptr<peertest::PeerHarness> server;
  std::unique_ptr<peertest::PeerClient> client;
  xp::data::User lord;
  xp::data::CityList cities;
  int rank = 0;
  std::map<int, int64_t> topTen;
  std::map<int64_t, int> power;  // by lord, as the top ten gives it
  int soldiers = 0;              // in the lord's army units at login
};

TEST_F(ArenaScenario, ACityNamesTheLordOnlyWhenItIsHisAndEveryHoldersDefenderIsAnswered) {
  online();
  ASSERT_GT(cities.citylist_size(), 0);
  std::set<int64_t> holders;
  for (const auto& city : cities.citylist()) {
    SCOPED_TRACE(city.id());
    EXPECT_EQ(city.ownername() == lord.name(), city.owner() == lord.id())
        << "holder " << city.owner() << " named " << city.ownername();
    if (city.owner() > 0) holders.insert(city.owner());
  }
  // The lord's capture.
  xp::req::AttackCity attack;
  attack.set_cityid(2);
  client->send(attack);
  ASSERT_NE(client->nextAs<xp::data::FightResult>(), nullptr);
  auto captured = client->nextAs<xp::data::City>();
  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(captured->id(), 2);
  EXPECT_EQ(captured->owner(), lord.id());
  EXPECT_EQ(captured->ownername(), lord.name());
  holders.insert(captured->owner());

  for (int64_t holder : holders) {
    SCOPED_TRACE(holder);
    auto summary = summaryOf(holder);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->userid(), holder);
    EXPECT_GT(summary->leader(), 0);
    EXPECT_GT(summary->leaderlevel(), 0);
    EXPECT_GT(std::accumulate(summary->armynum().begin(), summary->armynum().end(), 0), 0);
    EXPECT_GT(summary->power(), 0);
    for (const auto& city : cities.citylist()) {
      if (city.owner() == holder) {
        EXPECT_EQ(summary->name(), city.ownername());
      }
    }
  }
}

TEST_F(ArenaScenario, TheTopTenHoldsTheLordAtHisArenaRankBeforeAndAfterHisWin) {
  online();
  ASSERT_GT(rank, 0);
  EXPECT_EQ(rankInTopTen(lord.id()), rank);
  xp::req::ArenaPK challenge;
  challenge.set_targetiid(20001);
  client->send(challenge);
  ASSERT_NE(client->nextAs<xp::data::FightResult>(), nullptr);
  auto after = client->nextAs<xp::data::Arena>();
  ASSERT_NE(after, nullptr);
  auto top = client->nextAs<xp::data::ArenaTop10>();
  ASSERT_NE(top, nullptr);
  place(*top);
  EXPECT_EQ(rankInTopTen(lord.id()), after->rank());
  // No opponent holds the rank he took.
  for (const auto& target : after->targets()) EXPECT_NE(target.rank(), after->rank());
}

TEST_F(ArenaScenario, ALordsPowerIsTheSameInTheTopTenAndInHisFightSummary) {
  online();
  ASSERT_GT(soldiers, 0);
  // Every lord of the top ten asked at once; those the server knows answer.
  for (const auto& [userid, shown] : power) {
    xp::req::GetPlayerFightInfo ask;
    ask.set_userid(userid);
    client->send(ask);
  }
  std::map<int64_t, xp::data::PlayerFightInfo> summaries;
  while (auto m = client->next(1000))
    if (auto summary = std::dynamic_pointer_cast<xp::data::PlayerFightInfo>(m))
      summaries[summary->userid()] = *summary;
  ASSERT_TRUE(summaries.count(lord.id())) << "the lord has no fight summary";
  EXPECT_GT(summaries.size(), 1u);
  for (const auto& [userid, summary] : summaries) {
    SCOPED_TRACE(userid);
    ASSERT_TRUE(power.count(userid));
    EXPECT_EQ(summary.power(), power[userid]);
  }
  const auto& own = summaries[lord.id()];
  EXPECT_EQ(std::accumulate(own.armynum().begin(), own.armynum().end(), 0), soldiers);
}

}  // namespace
