// The events' models: prices and allowances from the tables with their
// fallbacks, the bonus numbers, the wheels' slots and the shop's offers read
// through the catalogue without reading past it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "EventTables.h"
#include "client/model/AwardModel.h"
#include "client/model/BossModel.h"
#include "client/model/CashGiftModel.h"
#include "client/model/FamousModel.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/LotteryModel.h"
#include "client/model/ShopModel.h"
#include "xp/data.pb.h"

namespace events_test {
namespace {

using namespace quorvel::model;

// A new fixture is made for each test, so the event tables are set up afresh each time. A test
// that needs other tables puts its own in use through a local TableSource::Use.
struct Models : ::testing::Test, UseEventTables {};

TEST_F(Models, TheBossPricesFollowTheRecordAndFallBackWithoutOne) {
  // The three scores are those asked for places 1, 6 and 0.
  struct Case {
    int id, clears;
    int clearCost, doubleCost, doubleTimes, score1, score6, score0;
  };
  // The clears already made pick the cost from the record's list: for boss 1 none gives 10 and two
  // give 30. Boss 2 has a record whose list is empty, so only its clear cost falls back to 80,
  // while boss 7 takes the fallback for the double hurt as well.
  for (const Case& c :
       {Case{1, 0, 10, 40, 3, 500, 10, 10}, Case{1, 2, 30, 40, 3, 500, 10, 10},
        Case{1, 9, 30, 40, 3, 500, 10, 10},  // the last cost serves every further clear
        Case{2, 0, 80, 60, 1, 9, 1, 1},      // an empty list: the fallback
        Case{7, 0, 80, 50, 1, 0, 0, 0}}) {   // no record
    auto boss = Model::create<BossModel>();
    boss->set(BossModel::Id, c.id);
    boss->set(BossModel::ClearCDTimes, c.clears);
    EXPECT_EQ(boss->clearCDCost(), c.clearCost) << c.id << "/" << c.clears;
    EXPECT_EQ(boss->doubleHurtCost(), c.doubleCost) << c.id;
    EXPECT_EQ(boss->doubleHurtTimes(), c.doubleTimes) << c.id;
    EXPECT_EQ(boss->getAwradScore(1), c.score1) << c.id;
    EXPECT_EQ(boss->getAwradScore(6), c.score6) << c.id;
    EXPECT_EQ(boss->getAwradScore(0), c.score0) << c.id;
  }
  // The automatic cost is record 1's, whatever the boss.
  auto boss = Model::create<BossModel>();
  // Boss 2 has a record of its own, so a cost read by the boss's id would not go unnoticed.
  boss->set(BossModel::Id, 2);
  EXPECT_EQ(boss->autoFightCost(), 25);
}

TEST_F(Models, TheEventEndIsKeptFromReceiptNotRestartedFromTheMessage) {
  auto boss = Model::create<BossModel>();
  boss->set(BossModel::LeftTime, 60000);
  // The end is the receipt time plus the time left, 61000. At 31000 that leaves 30000, and at
  // 99000 the difference is negative and reads as 0.
  boss->set(BossModel::EndTime, 1000 + 60000);
  EXPECT_EQ(boss->leftTimeAt(1000), 60000);
  EXPECT_EQ(boss->leftTimeAt(31000), 30000);
  EXPECT_EQ(boss->leftTimeAt(99000), 0);
  // The end time still lies ahead at 1000, yet a left time of 0 makes the event inactive and the
  // remaining time 0.
  boss->set(BossModel::LeftTime, 0);
  EXPECT_FALSE(boss->isAcitve());
  EXPECT_EQ(boss->leftTimeAt(1000), 0);
}

TEST_F(Models, WheelPricesAndBonusNumbers) {
  struct Flags {
    int flags, next;
  };
  // The result is 1 without flags, otherwise the highest set bit plus 2. Flags 4 has only bit 2
  // set and gives 4, so the gaps below it are not gone back to; -1 has bit 31 set and gives 33.
  for (Flags f : {Flags{0, 1}, Flags{1, 2}, Flags{3, 3}, Flags{7, 4}, Flags{4, 4}, Flags{-1, 33}})
    EXPECT_EQ(LotteryModel::extAwardIndexOf(f.flags), f.next) << f.flags;
  EXPECT_EQ(LotteryModel::goldLotteryCost(1), 20);
  // A missing price is an empty optional, which stays distinct from the 0 of a free turn.
  EXPECT_EQ(LotteryModel::goldLotteryCost(0), std::nullopt);  // no record for the level

  struct Price {
    int times;
    std::optional<int> cost;
  };
  auto festival = Model::create<FestivalLotteryModel>();
  // The first turn is free, and later ones take the price at times - 1. Past the end of the list
  // the last price, 15, repeats.
  for (Price p : {Price{0, 0}, Price{1, 5}, Price{2, 10}, Price{3, 15}, Price{9, 15}}) {
    festival->set(FestivalLotteryModel::Times, p.times);
    EXPECT_EQ(festival->goldLotteryCost(), p.cost) << p.times;
  }
}

TEST_F(Models, EachWheelFindsTheSlotOfItsAwardInItsOwnOrder) {
  struct Case {
    int iron, gold, actionPoint, general, item;
    int activity, festival;
  };
  // The activity wheel has a gold slot and no slot for other items; the
  // festival wheel the reverse.
  for (const Case& c :
       {Case{5, 5, 0, 0, 0, 0, 0}, Case{0, 5, 0, 0, 0, 3, -1}, Case{0, 0, 3, 0, 0, 4, 4},
        Case{0, 0, 0, 10001, 0, 5, 5}, Case{0, 0, 0, 0, 2001, 6, 6}, Case{0, 0, 0, 0, 3002, 7, 7},
        Case{0, 0, 0, 0, 6061, -1, 3}, Case{0, 0, 0, 0, 0, -1, -1}}) {
    ::xp::data::Award a;
    a.set_iid(1);
    // Zero leaves a field unset. The first case sets both iron and gold and expects slot 0 on both
    // wheels, so iron goes before gold.
    if (c.iron) a.set_iron(c.iron);
    if (c.gold) a.set_gold(c.gold);
    if (c.actionPoint) a.set_actionpoint(c.actionPoint);
    if (c.general) a.set_general(c.general);
    if (c.item) {
      a.add_item(c.item);
      a.add_itemnum(1);
    }
    auto award = AwardModel::createAwardModel(&a);
    // The result -1 means that the wheel has no slot for the award, so it must be checked before
    // it is used as an index.
    EXPECT_EQ(LotteryModel::slotOf(*award), c.activity) << c.item << "/" << c.gold;
    EXPECT_EQ(FestivalLotteryModel::slotOf(*award), c.festival) << c.item << "/" << c.gold;
  }
}

TEST_F(Models, FestivalBonusRowsAreSortedAndFlaggedByTheirBits) {
  auto festival = Model::create<FestivalLotteryModel>();
  festival->set(FestivalLotteryModel::AccTimes, 12);
  festival->set(FestivalLotteryModel::ExtAwardFlags, 1);
  // Called after the values are set, because the rows take their state from them. With 12 turns
  // the rows at 5 and 10 are reached and the one at 20 is not; bit 0 of the flags marks the first
  // row as taken.
  festival->updateExtAwards();
  const auto& rows = festival->extAwards();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].times, 5);
  EXPECT_TRUE(rows[0].got);
  EXPECT_FALSE(rows[0].enable);  // taken
  EXPECT_EQ(rows[1].times, 10);
  EXPECT_TRUE(rows[1].enable);   // due, not taken
  EXPECT_FALSE(rows[2].enable);  // not reached
  EXPECT_EQ(festival->maxTimes(), 20);
}

TEST_F(Models, MoreThanThirtyTwoBonusRowsKeepTheFirstThirtyTwo) {
  std::string text = cfg({"<festivalLotteryExt>", "[id:int,money:int]"});
  // The rows have the thresholds 1 to 40, so a row's index is its threshold less one.
  for (int i = 1; i <= 40; ++i) text += "{" + std::to_string(i) + ";1}\r\n";
  quorvel::utils::DataTable many{text};
  TableSource::Use use{&many, nullptr};
  auto festival = Model::create<FestivalLotteryModel>();
  // Only bit 31 is set, so the last row kept is taken and the one before it is not. The flags have
  // 32 bits, one for each row kept.
  festival->set(FestivalLotteryModel::ExtAwardFlags, static_cast<int>(0x80000000u));
  festival->set(FestivalLotteryModel::AccTimes, 40);
  festival->updateExtAwards();
  ASSERT_EQ(festival->extAwards().size(), 32u);
  EXPECT_TRUE(festival->extAwards()[31].got);
  EXPECT_FALSE(festival->extAwards()[30].got);
  // The maximum comes from the last row kept, not from the table's last threshold of 40.
  EXPECT_EQ(festival->maxTimes(), 32);
}

TEST_F(Models, ShopOffersReadTheCatalogueOnlyInsideIt) {
  auto shop = Model::create<ShopModel>();
  struct Case {
    int position;
    int tid;
    bool general;
    int num;
  };
  for (const Case& c : {Case{1, 6061, false, 2}, Case{2, 10001, true, 0},
                        Case{3, 0, false, 0},  // num has no third entry: no offer
                        Case{4, 0, false, 0},  // past the catalogue
                        Case{-1, 0, false, 0}, Case{0, 0, false, 0}}) {
    // The slot holds a position in the catalogue that counts from 1, so 0 and -1 point at nothing.
    shop->setValue(ShopModel::slotKey(5), quorvel::utils::Value(int64_t{c.position}));
    const auto offer = shop->getItem(5);
    // A valid slot gives an offer even when its position is bad; tid 0 then marks it as empty. A
    // slot number outside the range, such as 0 or 10 below, gives no offer at all.
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->tid, c.tid) << c.position;
    EXPECT_EQ(offer->isGeneral, c.general) << c.position;
    EXPECT_EQ(offer->num, c.num) << c.position;
  }
  EXPECT_FALSE(shop->getItem(0));
  EXPECT_FALSE(shop->getItem(10));
  EXPECT_EQ(ShopModel::refreshCost(), 80);
}

TEST_F(Models, FamousCountsNeverGoBelowZeroAndNeedRecordOne) {
  auto famous = Model::create<FamousModel>();
  famous->set(FamousModel::MaxTimes, 7);
  // 7 - 9 would be -2 challenges left, which has to read as 0.
  famous->set(FamousModel::WinTimes, 9);
  famous->set(FamousModel::RefreshTimes, 5);
  // 5 is binary 101. Number n is tested by bit n - 1, so 1 and 3 are done and 2 is not.
  famous->set(FamousModel::FinishFlag, 5);
  EXPECT_EQ(famous->challengesLeft(), 0);
  EXPECT_EQ(famous->freeRefreshLeft(), 0);
  EXPECT_FALSE(famous->canBuyTimes());  // 7 = 5 + 2
  famous->set(FamousModel::MaxTimes, 6);
  // The limit is 5 + 2 = 7, and a maximum of 6 leaves one purchase.
  EXPECT_EQ(famous->buyTimesLeft(), 1);
  EXPECT_TRUE(famous->isDone(1));
  EXPECT_FALSE(famous->isDone(2));
  EXPECT_TRUE(famous->isDone(3));
  EXPECT_FALSE(famous->isDone(6));
  // The table has only record 2, so the settings, which come from record 1, are missing. The
  // purchase that was left a moment ago then reads as 0.
  quorvel::utils::DataTable none{cfg({"<famous>", "[id:int,name:String]", "{2;Zhao}"})};
  TableSource::Use use{&none, nullptr};
  EXPECT_FALSE(FamousModel::settings());
  EXPECT_EQ(famous->buyTimesLeft(), 0);
}

TEST_F(Models, TheCashBarCountsOnlyTheTiersTheTableHas) {
  struct Case {
    double acc;
    std::vector<int> levels;
    double value;
  };
  const std::vector<int> four = {100, 500, 2000, 10000};
  // Each tier is worth 25. For 300 the first tier is passed and the way from 100 to 500 is half
  // done, which gives 25 + 12.5 = 37.5. Reaching the last tier the list has fills the bar, even
  // when there are only two, and an empty list gives 0.
  for (const Case& c :
       {Case{50, four, 0}, Case{100, four, 26},  // at a threshold: 25 and at least 1
        Case{300, four, 37.5}, Case{10000, four, 100}, Case{99999, four, 100},
        Case{600, {100, 500}, 100},  // two tiers: no third to read
        Case{300, {100, 500}, 37.5}, Case{10, {}, 0}}) {
    EXPECT_DOUBLE_EQ(CashGiftModel::progress(c.acc, c.levels), c.value) << c.acc;
  }
}

}  // namespace
}  // namespace events_test
