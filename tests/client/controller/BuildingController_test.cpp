/*
 * Checks the building rules from plain functions up to the controller. The speed-up price, the
 * placement count and the science groups are called directly. For levels and queues a protobuf
 * message is delivered through the context's message source, the controller writes it into the
 * building model, and the test reads the model back. Those messages carry parallel arrays matched
 * by position, so much of the checking is about arrays of unequal length and about ids and indexes
 * out of range.
 */
#include "client/controller/BuildingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/controller/building/BuildingCatalog.h"
#include "client/controller/building/PlacementCount.h"
#include "client/model/BuildingModel.h"
#include "client/model/BuildingQueueModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "support/TestContext.h"

namespace quorvel {
namespace {
using controller::BuildingController;
using model::BuildingModel;

// The price is the time left in hours times the rate, cut to a whole number. The minimum of 1
// holds while any time is left, so 1 ms costs 1, but a finish time reached or passed costs 0.
TEST(BuildingSpeedUpCost, HoursTimesRateCutAndNeverBelowOne) {
  struct Case {
    int64_t leftMs;
    double rate;
    int64_t cost;
  } cases[] = {
      {90 * 60 * 1000, 10, 15},  // 1.5 h x 10
      {5 * 60 * 1000, 10, 1},    // 0.83 cut to 0, then at least 1
      {1, 10, 1},
      {0, 10, 0},  // nothing left: nothing to pay for
      {-1000, 10, 0},
      {90 * 60 * 1000, 15, 22},  // 22.5 cut
  };
  const int64_t now = 1'800'000'000'000;
  for (const auto& c : cases)
    EXPECT_EQ(controller::building::speedUpCost(now + c.leftMs, now, c.rate), c.cost)
        << c.leftMs << " ms at " << c.rate;
}

// The wall fades in three pictures, a new building one, a placed one none:
// the action waits for every building of the drawing, not for a count of calls.
TEST(PlacementCount, RunsOnceWhenEveryBuildingOfTheDrawingIsPlaced) {
  int runs = 0;
  auto count = std::make_shared<controller::building::PlacementCount>([&] { ++runs; });
  auto wall = count->track(2);
  // Each tracked building gets its own callback, and repeated calls of one callback count for that
  // building once.
  auto house = count->track(3);
  count->placed(1);  // already on the map
  count->close();
  wall();
  wall();
  // With this third call there are as many calls as buildings, so a plain count of calls would run
  // the action too early.
  wall();
  EXPECT_EQ(runs, 0) << "the house is still fading in";
  house();
  EXPECT_EQ(runs, 1);
  // Late calls after the action has run must not run it a second time.
  house();
  wall();
  EXPECT_EQ(runs, 1);
}

struct BuildingControllerTest : ::testing::Test {
  // The models are set in the context before the controller is made from it, so they are there
  // from its construction on.
  BuildingControllerTest() {
    context.ctx.modelsPtr = &models;
    controller = context.make<BuildingController>();
  }
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  model::ModelManager models{
      model::ModelRegistry{{"System", model::modelFactory<model::SystemModel>("System")},
                           {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
                           {"Building", model::modelFactory<BuildingModel>("Building")}}};
  testing::TestContext context;
  std::shared_ptr<BuildingController> controller;
  BuildingModel& building() { return *models.buildingModel(); }
  template <typename M>
  void push(const M& m) {
    // The message goes out under its full protobuf name as a shared copy, so the caller may change
    // or drop its own afterwards.
    context.source.deliver(M::descriptor()->full_name(), std::make_shared<M>(m));
  }
};

TEST_F(BuildingControllerTest, LevelsPairUpToTheShorterArray) {
  ::xp::data::Building m;
  for (int id : {1, 2, 3}) m.add_buildings(id);
  for (int lv : {4, 5}) m.add_levels(lv);
  push(m);
  EXPECT_EQ(building().getBuildingLv(1), 4);
  EXPECT_EQ(building().getBuildingLv(2), 5);
  EXPECT_EQ(building().getBuildingLv(3), 0);
  ::xp::data::Building zero;
  // A level of 0 is a real value here and replaces the 4 stored by the first message.
  zero.add_buildings(1);
  zero.add_levels(0);
  push(zero);
  EXPECT_EQ(building().getBuildingLv(1), 0);
  EXPECT_EQ(building().getBuildingLv(0), 0);
  EXPECT_EQ(building().getBuildingLv(21), 0);
}

TEST_F(BuildingControllerTest, QueuesSkipBadIndexesAndBuildingsAndReadNothingPastTheirArrays) {
  ::xp::data::BuildQueue m;
  // Index 5 has no queue, yet it uses up its position: 300 and building 9 belong to it and are
  // skipped. Index 2 therefore reads position 3, and index 3 reads position 4, where no array has
  // a value.
  for (int i : {0, 1, 5, 2, 3}) m.add_indies(i);
  for (int a : {1, 1, 1, 1}) m.add_actives(a);  // one short: queue 3 closes
  for (int64_t t : {100, 200, 300}) m.add_finishtime(t);
  for (int b : {7, 7, 9, 21}) m.add_buildids(b);  // 21 is no building
  push(m);
  auto q1 = building().getBuildingQueueModel(1);
  auto q2 = building().getBuildingQueueModel(2);
  auto q3 = building().getBuildingQueueModel(3);
  EXPECT_TRUE(q1->active());
  EXPECT_EQ(q1->finishTime(), 200);
  EXPECT_EQ(q1->buildId(), 7);
  EXPECT_TRUE(q2->active());
  EXPECT_EQ(q2->finishTime(), 0) << "past the end of finishTime";
  EXPECT_EQ(q2->buildId(), 0) << "building 21 is left out";
  EXPECT_FALSE(q3->active());
  // Index 4 is the last one with a queue, which the message left untouched; 5 gives a null pointer
  // that callers must expect.
  EXPECT_EQ(building().getBuildingQueueModel(4)->id(), 0);
  EXPECT_EQ(building().getBuildingQueueModel(5), nullptr);

  // Only actives: queue 2 closes and keeps the rest.
  ::xp::data::BuildQueue close;
  close.add_indies(1);
  close.add_actives(0);
  push(close);
  // This pointer was fetched before the second message, so queues are updated in place and not
  // replaced.
  EXPECT_FALSE(q1->active());
  EXPECT_EQ(q1->finishTime(), 200);
  // Building 7 also stands in the queue at index 0, which the second message does not touch.
  EXPECT_TRUE(building().isBuildingInQueue(7));
}

TEST(BuildingModelScience, GroupsKeepTheirNameOrder) {
  struct Case {
    int id;
    const char* group;
  } cases[] = {{1, "science1"}, {3, "science1"},  {4, "science3"},  {5, "science2"},
               {6, "science4"}, {13, "science3"}, {14, "science2"}, {15, "science4"},
               {0, "ERROR"},    {16, "ERROR"}};
  for (const auto& c : cases) EXPECT_EQ(BuildingModel::getScienceSubModelType(c.id), c.group);
}

}  // namespace
}  // namespace quorvel
