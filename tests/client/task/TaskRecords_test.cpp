// What the client reads of a task: its record and group, the client's own
// test of its conditions, and what its awards show on the popup and the
// task screen.
#include <gtest/gtest.h>

#include "TaskTables.h"
#include "client/controller/task/TaskAwards.h"
#include "client/controller/task/TaskConditions.h"
#include "client/model/AwardModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/xp/Messages.h"

namespace task_test {
namespace {

using controller::task::TaskFacts;
using model::TaskModel;
using model::TaskSystemModel;
using utils::Value;

// Builds a task outside any system model. Only the state is set here; name, kind, conditions and
// awards are looked up in the tables by id, so an id without a record shows the fallback values.
std::shared_ptr<TaskModel> taskOf(int id, int finish = 0, int flag = 0) {
  auto t = model::Model::create<TaskModel>("t" + std::to_string(id));
  t->set(TaskModel::Task, id);
  t->set(TaskModel::Finish, finish);
  t->set(TaskModel::Flag, flag);
  return t;
}

// Holding TaskTables as a base keeps the tables in use for exactly as long as the test runs.
struct Records : ::testing::Test, TaskTables {};

TEST_F(Records, AMissingRecordReadsAsAnEmptyBranchTaskAndKindsMapToTheirGroups) {
  auto missing = taskOf(999);
  EXPECT_EQ(missing->taskName(), "ERROR");
  EXPECT_EQ(missing->desc(), "");
  // The fallback kind is 2, a branch task, while the empty lists keep the callers that walk them
  // from doing anything.
  EXPECT_EQ(missing->type(), 2);
  EXPECT_TRUE(missing->finishCond().empty());
  EXPECT_TRUE(missing->award().empty());
  EXPECT_TRUE(missing->dialog().empty());
  EXPECT_FALSE(missing->autoClick());
  EXPECT_EQ(taskOf(0)->taskName(), "ERROR");
  // Kinds 2, 3 and 4 share one group. Kinds outside 1 to 4, such as 0 and 7, go to "ERROR".
  for (auto [kind, group] : {std::pair{1, "mainTask"},
                             {2, "branchTask"},
                             {3, "branchTask"},
                             {4, "branchTask"},
                             {0, "ERROR"},
                             {7, "ERROR"}})
    EXPECT_EQ(TaskSystemModel::getSubModelType(kind), group) << kind;
}

TEST_F(Records, GroupsKeepNameOrderAndTheErrorGroupIsNeverFound) {
  auto system = model::Model::create<TaskSystemModel>();
  for (int id : {9, 10, 12}) {
    // Task 12 is put under "ERROR" by hand, so that the lookup below can be shown to pass that
    // group over.
    const std::string group = id == 12 ? "ERROR" : "branchTask";
    auto t = model::Model::create<TaskModel>(TaskSystemModel::subModelName(group, id));
    t->set(TaskModel::Task, id);
    system->addSubModel(group, t);
  }
  const auto branch = system->tasksOf("branchTask");
  ASSERT_EQ(branch.size(), 2u);
  EXPECT_EQ(branch[0]->task(), 10);  // "branchTask_10" < "branchTask_9"
  EXPECT_EQ(system->getTaskModel(12), nullptr);
  // The lookup returns the same object the group lists, here in second place because names are
  // compared as text.
  EXPECT_EQ(system->getTaskModel(9), branch[1]);
}

TEST_F(Records, ABattleTaskCountsOnlyFinishedAndWithMatchingLists) {
  auto system = model::Model::create<TaskSystemModel>();
  // Task 20 is finished and names battle 30001, but its lists differ in length. Task 21 has
  // matching lists and names the same battle, but is not finished yet.
  for (auto [id, finish] : {std::pair{20, 1}, {21, 0}}) {
    auto t = model::Model::create<TaskModel>(TaskSystemModel::subModelName("mainTask", id));
    t->set(TaskModel::Task, id);
    t->set(TaskModel::Finish, finish);
    system->addSubModel("mainTask", t);
  }
  EXPECT_FALSE(system->isFinishBattleTask(30001));  // 20: three conditions, two parameters
  EXPECT_FALSE(system->isFinishBattleTask(30002));
  std::dynamic_pointer_cast<TaskModel>(system->getSubModel("mainTask_21"))
      ->set(TaskModel::Finish, 1);
  // Once task 21 is finished, its second condition, kind 5 with parameter 30001, makes the battle
  // count.
  EXPECT_TRUE(system->isFinishBattleTask(30001));
  // A battle that no task names is not finished.
  EXPECT_FALSE(system->isFinishBattleTask(1));
}

// ---- conditions ----------------------------------------------------------------

TaskFacts cityFacts() {
  // The values sit right at the limits the cases below test: building 6 at level 3, two of item
  // 6001, armies of 100 and 101, science 4 at level 2 and 50 gold. Unknown armies and sciences
  // give nullopt, which differs from a count of 0.
  TaskFacts f;
  f.buildingLevel = [](int b) { return b == 6 ? 3 : 0; };
  f.itemNumber = [](int t) -> int64_t { return t == 6001 ? 2 : 0; };
  f.hasGeneral = [](int t) { return t == 10001; };
  f.armyTotal = [](int a) -> std::optional<int64_t> {
    if (a == 1) return 100;
    if (a == 2) return 101;
    return std::nullopt;
  };
  f.scienceLevel = [](int s) -> std::optional<int> {
    if (s == 4) return 2;
    return std::nullopt;
  };
  f.accGold = [] { return int64_t{50}; };
  return f;
}

// Builds a list parameter from plain numbers, the shape that conditions with two values read.
Value L(std::initializer_list<int64_t> v) {
  Value::List l;
  for (auto n : v) l.push_back(Value(n));
  return Value(std::move(l));
}

TEST(TaskConditions, EachKindTestsItsParameterAndBadShapesAreNotMet) {
  struct Case {
    int kind;
    Value param;
    bool met;
  };
  // Armies must exceed the number: army 1 has 100 and fails against 100, army 2 has 101 and
  // passes. Buildings, items and gold pass when equal, as level 3 does against 3. A 0 in place of
  // an item, general or gold amount asks for nothing and is met. For science type 0, 2 is met and
  // 3 is not, in line with the one level the facts hold.
  const Case cases[] = {
      {1, Value(), true},
      {25, Value(0), true},
      {9, L({1, 100}), false},
      {9, L({2, 100}), true},  // strictly more than n
      {9, L({3, 1}), false},
      {9, L({0, 5}), true},  // no army; type 0
      {6, L({6, 3}), true},
      {6, L({6, 4}), false},
      {6, L({25, 0}), true},
      {7, L({6001, 2}), true},
      {7, L({6001, 3}), false},
      {7, L({0, 9}), true},
      {8, Value(10001), true},
      {8, Value(10002), false},
      {8, Value(0), true},
      {44, Value(50), true},
      {44, Value(51), false},
      {44, Value(0), true},
      {21, L({0, 0}), true},
      {21, L({4, 0}), false},
      {21, L({4, 2}), true},
      {21, L({5, 1}), false},
      {21, L({0, 2}), true},
      {21, L({0, 3}), false},
      {2, Value(), false},
      {5, Value(30001), false},
      {99, Value(), false},
      // short or plain where two numbers are read
      {9, Value(1), false},
      {6, L({6}), false},
      {7, Value(), false},
      {21, L({}), false},
      {8, Value(), false},
  };
  const TaskFacts facts = cityFacts();
  for (const Case& c : cases)
    EXPECT_EQ(controller::task::conditionMet(c.kind, c.param, facts), c.met)
        << c.kind << " " << c.param.toString();
  // With no facts at all nothing of the city is met.
  EXPECT_FALSE(controller::task::conditionMet(6, L({6, 1}), TaskFacts{}));
}

TEST_F(Records, AllConditionsCountFlagBitsAndAMissingParameterIsNotMet) {
  const TaskFacts facts = cityFacts();
  EXPECT_TRUE(controller::task::allConditionsMet(*taskOf(1), facts));
  // Bit i of the flag marks condition i as met. Here condition 0 is met by its kind, and condition
  // 1, the battle, only through its bit.
  EXPECT_TRUE(
      controller::task::allConditionsMet(*taskOf(21, 0, 0b10), facts));  // bit 1: the battle
  // Without the bit the battle stays unmet, since the client's own test never passes kind 5 for
  // it.
  EXPECT_FALSE(controller::task::allConditionsMet(*taskOf(21), facts));
  // Task 20 has three conditions and two parameters: the third is unmet without its bit.
  EXPECT_FALSE(controller::task::allConditionsMet(*taskOf(20, 0, 0b011), facts));
  // With bit 2 set the third condition is met in spite of its missing parameter, because the bit
  // alone is enough.
  EXPECT_TRUE(controller::task::allConditionsMet(*taskOf(20, 0, 0b111), facts));
  // An empty condition list counts as not met, so a task without a record is never taken for
  // complete.
  EXPECT_FALSE(controller::task::allConditionsMet(*taskOf(999), facts));  // no conditions
}

TEST(TaskConditions, TheSchoolRowOfAScienceNeverGoesBeforeTheFirst) {
  // In these pairs the row is the id less 1 for 1 and 3, less 3 for 4 to 6, and less 7 from 7 on,
  // so 15 gives 8.
  for (auto [science, row] :
       {std::pair{1, 0}, {3, 2}, {4, 1}, {5, 2}, {6, 3}, {7, 0}, {8, 1}, {15, 8}})
    EXPECT_EQ(controller::task::scienceRow(science), row) << science;
  // Ids below 1 belong to no row and must give none, rather than a negative one.
  for (int science : {0, -3}) EXPECT_FALSE(controller::task::scienceRow(science)) << science;
}

// ---- awards --------------------------------------------------------------------

TEST_F(Records, ThePopupShowsTheFirstFourAwardTexts) {
  ::xp::data::Award award;
  award.set_exp(80);
  award.set_gold(20);
  award.set_money(500);
  award.set_food(300);
  // Iron is the fifth award set and falls past the limit of four lines.
  award.set_iron(40);
  auto model = model::AwardModel::createAwardModel(&award);
  const auto lines = controller::task::popupLines(*model);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("Exp"), std::string::npos);
  EXPECT_NE(lines[1].find("Gold"), std::string::npos);
  EXPECT_NE(lines[2].find("Money"), std::string::npos);
  EXPECT_NE(lines[3].find("Food"), std::string::npos);
  ::xp::data::Award small;
  small.set_iron(40);
  // Iron alone does get a line, so above it was dropped by the limit and not by its kind.
  EXPECT_EQ(controller::task::popupLines(*model::AwardModel::createAwardModel(&small)).size(), 1u);
}

TEST_F(Records, AwardSlotsTakeTheirShapeAndShortParametersGiveNone) {
  struct Case {
    std::vector<int> awards;
    Value params;
    std::vector<std::string> names;
    std::vector<int> counts;
    int exp;
  };
  // Awards and parameters are paired by position. In the first case 7 reads an army and a count,
  // so {2, 30} gives 30 Blade, the second army adds no slot, and 12 goes to the experience. In the
  // last case a general counts as 1, and 12 and 13 both feed the experience, which ends as 9 and
  // not as the sum 14.
  const Case cases[] = {
      {{1, 7, 7, 12},
       Value(Value::List{Value(500), L({2, 30}), L({1, 20}), Value(80)}),
       {"Money", "Blade"},
       {500, 30},
       80},
      // seven that take a slot: the first five
      {{1, 2, 3, 4, 11, 5, 6},
       Value(
           Value::List{Value(1), Value(2), Value(3), Value(4), Value(5), L({6001, 7}), L({10001})}),
       {"Money", "Iron", "Food", "Gold", "Repu"},
       {1, 2, 3, 4, 5},
       0},
      // the item's last number; a plain number, a one-number army and a missing parameter give none
      {{5, 5, 7, 1, 13}, Value(Value::List{L({6001, 9, 3}), Value(4), L({2})}), {"Token"}, {3}, 0},
      {{6, 12, 13}, Value(Value::List{Value(10001), Value(5), Value(9)}), {"Guan"}, {1}, 9},
  };
  for (const Case& c : cases) {
    // Names and counts are gathered into separate lists, so a failure shows which of the two went
    // wrong. The experience is compared on its own because it takes no slot.
    const auto view = controller::task::awardView(c.awards, c.params.asList());
    std::vector<std::string> names;
    std::vector<int> counts;
    for (const auto& s : view.slots) names.push_back(s.name), counts.push_back(s.count);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(view.exp, c.exp);
  }
}

}  // namespace
}  // namespace task_test
