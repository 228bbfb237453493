// The city's requests on the manual clock: the guide's creation loop, one
// speed-up per press, a harvest forgotten by a restart, the plate's countdown
// and a science's values at the ends of its table.
#include <gtest/gtest.h>

#include <memory>

#include "client/controller/BuildingController.h"
#include "client/controller/ResController.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"
#include "client/model/SystemModel.h"
#include "client/objects/StageFixture.h"
#include "client/scenes/BuildingTitle.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"
#include "support/TestContext.h"

namespace quorvel {
namespace {
using controller::BuildingController;
using controller::ResController;
using model::BuildingModel;
using utils::Value;

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int kFarm = 6;

struct CityRequestsTest : motion_test::StageFixture {
  CityRequestsTest() {
    platform::runtime::setTraceToStderr(false);
    context.ctx.modelsPtr = &models;
    models.systemModel()->setServerTime(kNow);
    building = context.make<BuildingController>();
    res = context.make<ResController>();
  }
  ~CityRequestsTest() override { platform::runtime::setTraceToStderr(true); }

  model::ModelManager models{
      model::ModelRegistry{{"System", model::modelFactory<model::SystemModel>("System")},
                           {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
                           {"Building", model::modelFactory<BuildingModel>("Building")}}};
  testing::TestContext context;
  std::shared_ptr<BuildingController> building;
  std::shared_ptr<ResController> res;
  platform::runtime::TraceCapture traces;

  model::JunZhuModel& lord() { return *models.junZhuModel(); }
  template <typename M>
  void push(const M& m) {
    context.source.deliver(M::descriptor()->full_name(), std::make_shared<M>(m));
  }
  void queueBuilding(int index, int id, int64_t finish) {
    ::xp::data::BuildQueue q;
    q.add_indies(index);
    q.add_actives(1);
    q.add_finishtime(finish);
    q.add_buildids(id);
    push(q);
  }
  size_t levelUps() const { return context.sentOf<::xp::req::BuildingLevelUp>().size(); }
};

// The guide's loop checks the iron before its first send, asks again only
// once the first request is answered or given up, ends when the building is
// queued, and never outlives a restart.
TEST_F(CityRequestsTest, TheGuidesCreationLoopSendsOnceAtATimeAndEndsWithARestart) {
  struct Case {
    const char* what;
    double iron;         // at the start
    bool startTwice;     // the guide asks again while its loop runs
    bool restart;        // a restart right after the start
    int64_t ironAtMs;    // when the iron comes (-1 never)
    int64_t answerAtMs;  // when the queue names the building (-1 never)
    size_t sentAt0, sentAt6s, sentAt30s;
  } cases[] = {
      {"iron short: nothing until it comes", 0, false, false, 3000, 8000, 0, 1, 1},
      {"sent at once; no second while unanswered", 100, false, false, -1, 7000, 1, 1, 1},
      {"two starts run one loop", 0, true, false, 1000, 8000, 0, 1, 1},
      {"a restart ends the loop", 0, false, true, 1000, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    context.sent.clear();
    building->reset();
    models.buildingModel()->reset();
    lord().setIron(c.iron);
    building->startCreateLoop(kFarm, 100);
    if (c.startTwice) building->startCreateLoop(kFarm, 100);
    if (c.restart) building->reset();
    EXPECT_EQ(levelUps(), c.sentAt0);
    for (int64_t t = 0; t < 30000; t += 500) {
      if (t == c.ironAtMs) lord().setIron(100);
      if (t == c.answerAtMs) queueBuilding(1, kFarm, kNow + 60000);
      if (t == 6000) {
        EXPECT_EQ(levelUps(), c.sentAt6s);
      }
      advance(500, 100);
    }
    EXPECT_EQ(levelUps(), c.sentAt30s);
    for (const auto& m : context.sentOf<::xp::req::BuildingLevelUp>()) EXPECT_EQ(m->id(), kFarm);
  }
}

TEST_F(CityRequestsTest, AQueueSpeedUpGoesOncePerPressUntilTheQueueIsPushed) {
  lord().set(model::JunZhuModel::SpeedBuildTimes, 0);  // free
  queueBuilding(2, kFarm, kNow + 90 * 60 * 1000);
  building->speedUpBuildQueue(2);
  building->speedUpBuildQueue(2);
  EXPECT_EQ(context.sentOf<::xp::req::SpeedUpBuildQueue>().size(), 1u);
  queueBuilding(2, kFarm, kNow + 60 * 1000);  // the answer: still running
  building->speedUpBuildQueue(2);
  EXPECT_EQ(context.sentOf<::xp::req::SpeedUpBuildQueue>().size(), 2u);
  // A finish already passed has nothing to speed up.
  queueBuilding(2, kFarm, kNow - 1);
  building->speedUpBuildQueue(2);
  EXPECT_EQ(context.sentOf<::xp::req::SpeedUpBuildQueue>().size(), 2u);
}

TEST_F(CityRequestsTest, ARestartForgetsTheHarvestWhoseGainWasAwaited) {
  struct Case {
    int id;
    int type;
  } cases[] = {{3, 1}, {kFarm, 3}, {9, 2}, {2, 0}};
  for (const auto& c : cases) {
    res->hareset(c.id);
    EXPECT_EQ(res->pendingHarvestType(), c.type) << c.id;
    res->reset();
    EXPECT_EQ(res->pendingHarvestType(), 0) << c.id;
  }
  EXPECT_EQ(context.sentOf<::xp::req::Harvest>().size(), 4u);
}

// The plate counts whole seconds down and turns back into its name plate on
// the tick that reaches 0; it never counts in days.
TEST_F(CityRequestsTest, APlateCountsDownToItsNameAndShowsHoursPastADay) {
  struct Case {
    int64_t leftMs;
    int ticksToName;
  } cases[] = {{2500, 3}, {1000, 1}, {3000, 3}, {999, 1}};
  for (const auto& c : cases) {
    scenes::BuildingTitle plate;
    plate.showName("Farm", 4);
    plate.showCD(c.leftMs, 10000);
    for (int tick = 1; tick < c.ticksToName; ++tick) {
      advance(1000);
      EXPECT_FALSE(plate.inNameMode()) << c.leftMs << " ms, tick " << tick;
    }
    advance(1000);
    EXPECT_TRUE(plate.inNameMode()) << c.leftMs << " ms";
    EXPECT_EQ(plate.levelLabel().text(), "4");
  }
  scenes::BuildingTitle plate;
  plate.showCD(30 * 3600 * 1000LL, 0);  // a total of 0: an empty bar
  EXPECT_EQ(plate.counter().textFor(30 * 3600 * 1000LL).substr(0, 3), "30:");
  EXPECT_DOUBLE_EQ(plate.bar().ratio(), 0);
}

// Durations and costs at the table's ends: the last level has none to go,
// and a level past the lists (or below them) reads 0, never past their end.
TEST(ScienceValues, TheEndsOfTheTableReadZeroAndNothingPastIt) {
  Value::Record record{{"maxLevel", Value(3)},
                       {"costs", Value(Value::List{Value(10), Value(20), Value(30)})},
                       {"cds", Value(Value::List{Value(60), Value(120), Value(240)})},
                       {"values", Value(Value::List{Value(1), Value(2), Value(3)})}};
  const Value table(std::move(record));
  struct Case {
    int level;
    int64_t cost, totalCD, nextTotalCD;
    double value;
  } cases[] = {
      {0, 10, 60000, 120000, 0}, {1, 20, 120000, 240000, 1},
      {2, 30, 240000, 0, 2},     {3, 0, 0, 0, 3},  // the last level
      {7, 0, 0, 0, 0},                             // past the table
      {-2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto science = model::Model::make<model::ScienceModel>("science1_1");
    science->reset();
    science->setRecord(&table);
    science->set(model::ScienceModel::Level, c.level);
    EXPECT_EQ(science->cost(), c.cost) << c.level;
    EXPECT_EQ(science->totalCD(), c.totalCD) << c.level;
    EXPECT_EQ(science->nextTotalCD(), c.nextTotalCD) << c.level;
    EXPECT_DOUBLE_EQ(science->value(), c.value) << c.level;
  }
}

}  // namespace
}  // namespace quorvel
