// The daily sign-in's rules: the due day and the state of the six days over
// the lord's counters, and the pictures and amounts of a day's record.
#include "client/controller/main/SignInRules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "client/Constants.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace quorvel::controller::main {
namespace {

TEST(SignInRules, DayStatesFollowTheCounters) {
  struct Case {
    const char* what;
    SignInCounters counters;
    std::array<int, 6> states;
    bool buttonShown;
  } cases[] = {
      {"a first login", {1, 0, 0}, {1, 0, 0, 0, 0, 0}, true},
      {"days 1-3 taken, a fourth login", {4, 3, 7}, {2, 2, 2, 1, 0, 0}, true},
      {"days 1-3 taken, no new login: day 4 due but not claimable",
       {3, 3, 7},
       {2, 2, 2, 0, 0, 0},
       false},
      {"all six taken, a seventh login: the sixth repeats", {7, 6, 63}, {2, 2, 2, 2, 2, 1}, true},
      {"all six taken, no new login", {6, 6, 63}, {2, 2, 2, 2, 2, 2}, false},
      {"a bit set before its reward was counted is neither taken nor due",
       {3, 1, 1 | 4},
       {2, 1, 0, 0, 0, 0},
       true},
      {"nothing yet", {0, 0, 0}, {0, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int day = 1; day <= 6; ++day)
      EXPECT_EQ(dayState(c.counters, day), c.states[static_cast<size_t>(day - 1)]) << day;
    EXPECT_EQ(signInDue(c.counters), c.buttonShown);
  }
  EXPECT_EQ(dueDay({7, 6, 63}), 6);
  EXPECT_EQ(dueDay({6, 6, 63}), std::nullopt);
  EXPECT_EQ(dueDay({3, 1, 1 | 4}), 2);
  // The sixth day, repeatable, still shows its taken mark.
  EXPECT_TRUE(dayTaken({7, 6, 63}, 6));
}

// The day list takes the first of money, food, iron, gold and gem; the
// dialog the first of gold, money and gem, and nothing for a gem without a record.
TEST(SignInRules, PicturesAndAmountsOfADayRecord) {
  const utils::DataTable tables(
      "<loginGift>\r\n"
      "[id:int,money:int,food:int,iron:int,gold:int,gem:int,gemNum:int,money2:int,gold2:int,"
      "gem2:int,gemNum2:int,cost:int]\r\n"
      "{1;500;0;0;20;0;0;900;60;0;0;50}\r\n"
      "{2;0;0;300;0;0;0;0;0;0;0;50}\r\n"
      "{3;0;0;0;0;3001;2;0;0;3002;4;80}\r\n"
      "{4;0;0;0;0;3999;1;0;0;3999;1;80}\r\n"
      "{5;0;0;0;0;0;0;0;0;0;0;80}\r\n"
      "<gem>\r\n[id:int,icon:int]\r\n{3001;3011}\r\n{3002;3012}\r\n");
  model::TableSource::Use use(&tables, nullptr);
  auto record = [&](int day) { return *tables.getRecord("loginGift", utils::Value(day)); };
  EXPECT_EQ(dayPicture(record(1)), Constants::ItemIcon_Money);
  EXPECT_EQ(dayPicture(record(2)), Constants::ItemIcon_Iron);
  EXPECT_EQ(dayPicture(record(3)), 3011);
  EXPECT_EQ(dayPicture(record(4)), Constants::UnknowItemIcon);
  EXPECT_EQ(dayPicture(record(5)), std::nullopt);

  const DialogItems both = dialogItems(record(1));  // gold before money here
  ASSERT_TRUE(both.normal && both.advanced);
  EXPECT_EQ(both.normal->icon, Constants::ItemIcon_Gold);
  EXPECT_EQ(both.normal->num, 20);
  EXPECT_EQ(both.advanced->num, 60);
  const DialogItems gems = dialogItems(record(3));
  ASSERT_TRUE(gems.normal && gems.advanced);
  EXPECT_EQ(gems.normal->icon, 3011);
  EXPECT_EQ(gems.advanced->icon, 3012);
  EXPECT_EQ(gems.advanced->num, 4);
  const DialogItems unknown = dialogItems(record(4));
  EXPECT_FALSE(unknown.normal || unknown.advanced);
  const DialogItems ironOnly = dialogItems(record(2));
  EXPECT_FALSE(ironOnly.normal || ironOnly.advanced);
}

}  // namespace
}  // namespace quorvel::controller::main
