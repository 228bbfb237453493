// The egg smashing's model against its tables: the price of the next smash
// by the smashes made (free first, the last price repeating, none without
// prices), the milestones in threshold order, and the ranking's score by
// band.
#include <gtest/gtest.h>

#include "EggTables.h"
#include "client/model/SFLotteryModel.h"

namespace events_test {
namespace {

namespace q = quorvel;
using q::model::Model;
using q::model::SFLotteryModel;

struct EggModel : ::testing::Test {
  void useTables(bool withPrices) {
    tables = std::make_unique<q::utils::DataTable>(eggTables(withPrices));
    use = std::make_unique<q::model::TableSource::Use>(tables.get(), nullptr);
    model = Model::create<SFLotteryModel>();
  }
  std::unique_ptr<q::utils::DataTable> tables;
  std::unique_ptr<q::model::TableSource::Use> use;
  std::shared_ptr<SFLotteryModel> model;
};

TEST_F(EggModel, TheNextSmashIsFreeThenPricedByTheSmashesPastTheFreeOne) {
  useTables(true);
  const struct {
    int times;
    int cost;
  } cases[] = {{0, 0}, {1, 10}, {2, 20}, {3, 50}, {4, 50}, {40, 50}};
  for (const auto& c : cases) {
    model->set(SFLotteryModel::Times, c.times);
    ASSERT_TRUE(model->lotteryCost()) << c.times;
    EXPECT_EQ(*model->lotteryCost(), c.cost) << c.times;
  }
}

TEST_F(EggModel, WithoutPricesOnlyTheFreeSmashHasAPrice) {
  useTables(false);
  EXPECT_EQ(model->lotteryCost(), 0);
  model->set(SFLotteryModel::Times, 1);
  EXPECT_FALSE(model->lotteryCost());
  // An empty list is no price either, never the entry before the first.
  q::utils::DataTable empty(cfg({"<sfLottery>", "[id:int,costs]", "{0;[]}"}));
  q::model::TableSource::Use emptyUse(&empty, nullptr);
  EXPECT_FALSE(model->lotteryCost());
}

TEST_F(EggModel, MilestonesRunInThresholdOrderAndReadZeroOutside) {
  useTables(true);
  EXPECT_EQ(model->accAwardPoints(), (std::vector<int>{100, 300, 600}));
  EXPECT_EQ(model->getAccAwardPoints(1), 300);
  EXPECT_EQ(model->getAccAwardItem(1), 6062);
  for (int outside : {-1, 3, 99}) {
    EXPECT_EQ(model->getAccAwardPoints(outside), 0) << outside;
    EXPECT_EQ(model->getAccAwardItem(outside), 0) << outside;
    EXPECT_FALSE(model->isAccAwardGot(outside)) << outside;
  }
  model->set(SFLotteryModel::ExtAwardFlags, 0b101);
  EXPECT_TRUE(model->isAccAwardGot(0));
  EXPECT_FALSE(model->isAccAwardGot(1));
  EXPECT_TRUE(model->isAccAwardGot(2));
}

TEST_F(EggModel, APlaceTakesTheScoreOfTheBandItEndsIn) {
  useTables(true);
  const struct {
    int rank;
    int score;
  } cases[] = {{-3, 0}, {0, 0}, {1, 500}, {2, 200}, {3, 200}, {4, 100}, {10, 100}, {11, 0}};
  for (const auto& c : cases) EXPECT_EQ(SFLotteryModel::getRankScore(c.rank), c.score) << c.rank;
}

TEST_F(EggModel, RankingRowsAreMadeOncePerPlaceAndKeepWhatALaterRowLeavesOut) {
  useTables(true);
  auto row = model->rankPlayerModel(2);
  row->set(q::model::SFLotteryRankPlayerModel::Username, "Cao");
  row->set(q::model::SFLotteryRankPlayerModel::AccRedPoint, 40);
  EXPECT_EQ(model->rankPlayerModel(2), row);
  EXPECT_EQ(model->getSFLotteryRankPlayerModel(2)->username(), "Cao");
  EXPECT_FALSE(model->getSFLotteryRankPlayerModel(3));
  // A restart empties the rows.
  model->reset();
  EXPECT_FALSE(model->getSFLotteryRankPlayerModel(2));
}

}  // namespace
}  // namespace events_test
