// Differences of two times from the server never overflow: each field a
// model subtracts from another time, at both ends of the 64-bit range, gives
// the nearest end (or what the model makes of it), never undefined
// arithmetic (the sanitizer stops the test otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "client/model/BossModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/SaturateCast.h"
#include "platform/runtime/Runtime.h"

namespace {
using quorvel::model::BossModel;
using quorvel::model::JunZhuModel;
using quorvel::model::Model;
using quorvel::model::SystemModel;
using quorvel::utils::saturating_add;
using quorvel::utils::saturating_sub;

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(TimeDifferences, SubtractionAndAdditionStopAtTheEnds) {
  struct Case {
    int64_t a, b, difference, sum;
  } cases[] = {
      {5, 3, 2, 8},
      {-5, 3, -8, -2},
      {kMin, 1, kMin, kMin + 1},
      {kMin, -1, kMin + 1, kMin},
      {kMax, -1, kMax, kMax - 1},
      {kMax, 1, kMax - 1, kMax},
      {0, kMin, kMax, kMin},
      {-1, kMin, kMax, kMin},
      {kMax, kMin, kMax, -1},
      {kMin, kMax, kMin, -1},
      {kMin, kMin, 0, kMin},
      {kMax, kMax, 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_EQ(saturating_sub(c.a, c.b), c.difference);
    EXPECT_EQ(saturating_add(c.a, c.b), c.sum);
  }
}

// Every time field the models subtract, at the extremes, against a clock at
// the extremes too.
TEST(TimeDifferences, EachModelsTimeFieldAtTheExtremes) {
  const int64_t extremes[] = {kMin, kMin + 1, -1, 0, 1, 1767225600000, kMax - 1, kMax};
  struct Field {
    const char* name;
    // Stores the field and reads the model's difference at now; what it
    // must read.
    std::function<int64_t(int64_t field, int64_t now)> read;
    std::function<int64_t(int64_t field, int64_t now)> expected;
  } fields[] = {
      {"lord's createTime, time since creation",
       [](int64_t field, int64_t now) {
         auto lord = Model::create<JunZhuModel>();
         lord->setCreateTime(field);
         return lord->createTimeDis(now);
       },
       [](int64_t field, int64_t now) { return saturating_sub(now, field); }},
      {"boss endTime, time left",
       [](int64_t field, int64_t now) {
         auto boss = Model::create<BossModel>();
         boss->set(BossModel::LeftTime, int64_t{1});
         boss->set(BossModel::EndTime, field);
         return boss->leftTimeAt(now);
       },
       [](int64_t field, int64_t now) {
         return field > now ? saturating_sub(field, now) : int64_t{0};
       }},
  };
  for (const Field& f : fields) {
    for (int64_t field : extremes) {
      for (int64_t now : extremes) {
        SCOPED_TRACE(std::string(f.name) + ": " + std::to_string(field) + " at " +
                     std::to_string(now));
        EXPECT_EQ(f.read(field, now), f.expected(field, now));
      }
    }
  }
}

// The server clock: a stored sample at either end, read at any device time,
// stays at that end instead of wrapping to the other.
TEST(TimeDifferences, TheServerClockSampleAtTheExtremes) {
  auto clock = std::make_shared<platform::runtime::ManualClock>(0);
  platform::runtime::Runtime runtime{clock};
  struct Case {
    int64_t sample, storedAt, readAt, expected;
  } cases[] = {
      {1000, 100, 600, 1500}, {kMax, 100, 600, kMax},    {kMax - 10, 100, 600, kMax},
      {kMin, 500, 0, kMin},   {kMin + 10, 500, 0, kMin}, {1, kMax, kMin, kMin + 1},
      {1, kMin, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sample) + " stored at " + std::to_string(c.storedAt) +
                 ", read at " + std::to_string(c.readAt));
    auto system = Model::create<SystemModel>();
    clock->set(c.storedAt);
    system->setServerTime(c.sample);
    clock->set(c.readAt);
    EXPECT_EQ(system->serverTime(), c.expected);
  }
}

}  // namespace
