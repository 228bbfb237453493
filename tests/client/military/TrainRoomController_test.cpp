// The training ground: rooms from the wire, the estimate and the largest
// experience, and the training, speed-up and finish requests.
#include "client/controller/TrainRoomController.h"

#include <gtest/gtest.h>

#include "MilitaryFixture.h"
#include "client/model/TrainRoomModel.h"

namespace military_test {
namespace {

// Adds the two sections these tests count on. At level 1 the ground takes generals below level 10,
// gives 2 experience a second and asks 5 gold for each hour skipped; levels 8 and 9 need 300 and
// 500 experience.
std::string trainTables() {
  return sampleTables() +
         cfg({"<trainRoom>", "[level:int,lvLimit:int,expSpeed,speedUpCost]", "{1;10;2;5}",
              "<generalExp>", "[level:int,exp]", "{8;300}", "{9;500}"});
}

// The context holds just a pointer to the tables, so they live in the fixture as a member and are
// put in place before the controller is made.
struct TrainRoom : ::testing::Test, MilitaryFixture {
  TrainRoom() : trainTablesData(trainTables()) {
    context.ctx.tablesPtr = &trainTablesData;
    rooms = context.make<controller::TrainRoomController>();
    rooms->setCity(ctl->city());
    rooms->setBoxes(boxesRecording());
    rooms->reset();
  }
  // Records each box as text instead of showing it. A confirmation's ok action is kept and not
  // run, so a test decides when, and how often, the player agrees.
  controller::military::Boxes boxesRecording() {
    controller::military::Boxes b;
    b.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      okActions.push_back(std::move(ok));
    };
    b.simple = [this](const std::string& t) { asked.push_back("simple:" + t); };
    b.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    return b;
  }
  // Pushes one room record. Times are offsets in milliseconds from the server time; without a
  // general the record carries the position alone, while a general of 0 is sent explicitly and
  // marks the room free.
  void room(int pos, std::optional<int64_t> general, int64_t endFromNow = 0,
            int64_t calcFromNow = 0, int64_t exp = 0) {
    ::xp::data::TrainRoom r;
    r.set_pos(pos);
    if (general) {
      r.set_general(*general);
      r.set_endtime(now() + endFromNow);
      r.set_calctime(now() + calcFromNow);
      r.set_exp(exp);
    }
    push(r);
  }
  int64_t now() const { return system->serverTime(); }
  utils::DataTable trainTablesData;
  std::shared_ptr<controller::TrainRoomController> rooms;
};

TEST_F(TrainRoom, TheEstimateCountsWholeSecondsUpToTheEndAndNeverBelowZero) {
  struct Case {
    int64_t endFromNow, calcFromNow, exp, expected;
  };
  // At 2 a second: 90.5 s since the last count gives 90 whole seconds, so 1000 + 180. In the
  // second case the end passed 30 s ago, so 60.5 s count as 60, adding 120. A count time still
  // ahead adds nothing.
  for (const Case& c : {Case{60000, -90500, 1000, 1180}, Case{-30000, -90500, 1000, 1120},
                        Case{60000, 999, 1000, 1000}, Case{60000, 5000, 0, 0}}) {
    room(1, 7, c.endFromNow, c.calcFromNow, c.exp);
    EXPECT_EQ(rooms->trainExp(1), c.expected) << c.calcFromNow;
  }
  room(2, std::nullopt);
  EXPECT_FALSE(rooms->trainExp(2));
}

TEST_F(TrainRoom, ARoomCarryingOnlyItsPositionKeepsItsGeneralAndCountsAsBusy) {
  room(1, 7, 60000);
  room(3, 0);
  room(4, 0);
  room(1, std::nullopt);
  EXPECT_EQ(rooms->getTrainRoomModel(1)->general(), 7);
  EXPECT_EQ(rooms->trainRoomCount(), 3);
  EXPECT_EQ(rooms->freeTrainRoomCount(), 2);
}

TEST_F(TrainRoom, TheLevelLimitRefusesWithItsBoxAndTheLargestExperienceSumsTheLevels) {
  general(1, 10001, 9);
  general(2, 10001, 10);
  general(3, 10001, 8, 0, 0, [](auto& g) { g.set_exp(100); });
  general(4, 10001, 1, 1, 0);
  EXPECT_TRUE(rooms->train(1, *military->getGeneralModel(1)));
  EXPECT_FALSE(rooms->train(1, *military->getGeneralModel(2)));
  EXPECT_FALSE(rooms->train(1, *military->getGeneralModel(4)));  // not idle: no box either
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(sentOf<::xp::req::Train>().size(), 1u);
  EXPECT_EQ(sentOf<::xp::req::Train>()[0]->general(), 1);
  const auto& g = *military->getGeneralModel(3);
  // The largest experience is 300 + 500 = 800 for levels 8 and 9, stopping at the limit of 10; the
  // 100 already held leaves 700.
  EXPECT_EQ(rooms->getGeneralMaxTrainExp(g) - g.exp(), 700);
}

TEST_F(TrainRoom, SpeedUpAndFinishSendOnlyOnTheirSideOfTheEnd) {
  lord->setGold(2);
  room(1, 7, 30 * 60000);  // 2.5 gold up to 3
  rooms->speedUpTrain(1);
  EXPECT_EQ(asked, (std::vector<std::string>{"gold:3"}));
  lord->setGold(3);
  rooms->speedUpTrain(1);
  rooms->speedUpTrain(1);  // a second box before the room's answer
  ASSERT_EQ(okActions.size(), 2u);
  // Both boxes are confirmed, yet one request goes out: the second ok finds the first still
  // unanswered.
  okActions[0]();
  okActions[1]();
  rooms->finishTrain(1);
  EXPECT_EQ(sentOf<::xp::req::SpeedUpTrain>().size(), 1u);
  EXPECT_TRUE(sentOf<::xp::req::FinishTrain>().empty());
  // This room ended 1 ms ago, so the roles swap: speeding up opens no box and finishing sends its
  // request.
  room(2, 8, -1);
  rooms->speedUpTrain(2);
  rooms->finishTrain(2);
  EXPECT_EQ(okActions.size(), 2u);
  EXPECT_EQ(sentOf<::xp::req::FinishTrain>().size(), 1u);
}

}  // namespace
}  // namespace military_test
