// The events road's sample data agrees with itself: the world boss's damage
// ranking, as the lord's attack leaves it, has every rank from the first to
// the lord's own, in falling damage, so the ranking screen shows no empty row
// above him; the egg ranking's row of the lord shows his own place and red
// points, at login and after a smash.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "peer/Scenario.h"
#include "support/ManualRuntime.h"
#include "support/PeerClient.h"
#include "support/PeerHarness.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

namespace {

struct EventsScenario : peertest::ManualRuntime {
  // The stand-in server on the events and shops scenario.
  static peer::PeerOptions eventsAndShops() {
    peer::PeerOptions options;
    options.scenario =
        peer::Scenario::fromFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/events_shops.txt");
    return options;
  }
};

TEST_F(EventsScenario, TheBossRankingHasEveryRankDownToTheLordsAfterHisAttack) {
  peertest::PeerHarness server(eventsAndShops());
  peertest::PeerClient client(server.port());
  ASSERT_TRUE(client.login());
  std::map<int, int64_t> hurtByRank;
  auto place = [&](const xp::data::Boss& boss) {
    for (const auto& p : boss.players()) hurtByRank[p.rank()] = p.hurt();
  };
  bool boss = false;
  while (auto m = client.next(1000)) {
    if (auto b = std::dynamic_pointer_cast<xp::data::Boss>(m)) {
      place(*b);
      boss = true;
    }
  }
  ASSERT_TRUE(boss) << "no boss at login";
  client.send(xp::req::AttackBoss());
  int selfRank = 0;
  while (auto m = client.next(1000)) {
    if (auto b = std::dynamic_pointer_cast<xp::data::Boss>(m)) {
      place(*b);
      if (b->has_selfrank()) selfRank = b->selfrank();
    }
  }
  ASSERT_GT(selfRank, 0);
  for (int rank = 1; rank <= selfRank; ++rank) {
    SCOPED_TRACE(rank);
    ASSERT_TRUE(hurtByRank.count(rank));
    if (rank > 1) {
      EXPECT_LE(hurtByRank[rank], hurtByRank[rank - 1]);
    }
  }
}

// The lord's row of the egg ranking and his own line agree.
TEST_F(EventsScenario, TheEggRankingsRowOfTheLordShowsHisOwnPlaceAndPoints) {
  peertest::PeerHarness server(eventsAndShops());
  peertest::PeerClient client(server.port());
  ASSERT_TRUE(client.login());
  auto result = client.nextAs<xp::login::Result>();
  ASSERT_NE(result, nullptr);
  const std::string lord = result->user().name();
  int ownRank = 0, ownPoints = 0;
  std::map<int, xp::data::SFLotteryRankPlayer> rows;
  auto read = [&](const std::shared_ptr<google::protobuf::Message>& m) {
    if (auto own = std::dynamic_pointer_cast<xp::data::SFLottery>(m)) {
      if (own->has_accredpointrank()) ownRank = own->accredpointrank();
      if (own->has_accredpoint()) ownPoints = own->accredpoint();
    }
    if (auto rank = std::dynamic_pointer_cast<xp::data::SFLotteryRank>(m))
      for (const auto& p : rank->players()) rows[p.rank()] = p;
    if (auto row = std::dynamic_pointer_cast<xp::data::SFLotteryRankPlayer>(m))
      rows[row->rank()] = *row;
  };
  auto lordsRowAgrees = [&] {
    ASSERT_GT(ownRank, 0);
    ASSERT_TRUE(rows.count(ownRank)) << "no row at the lord's place " << ownRank;
    EXPECT_EQ(rows[ownRank].username(), lord);
    EXPECT_EQ(rows[ownRank].accredpoint(), ownPoints);
  };
  while (auto m = client.next(1000)) read(m);
  {
    SCOPED_TRACE("at login");
    lordsRowAgrees();
  }
  const int before = ownPoints;
  client.send(xp::req::SFLottery());
  while (auto m = client.next(1000)) read(m);
  SCOPED_TRACE("after a smash");
  EXPECT_GT(ownPoints, before);
  lordsRowAgrees();
}

}  // namespace
