#pragma once
// The client's own test of a task's conditions, before it asks the server to
// verify them: a condition counts as met when the server has set its flag
// bit, or when what the client knows of the city, the bag, the generals and
// the armies already satisfies it. Table data that is short or of the wrong
// shape makes a condition unmet (one trace line), never a read past the end.
#include <cstdint>
#include <functional>
#include <optional>

#include "client/utils/Value.h"

namespace quorvel::model {
class TaskModel;
}

namespace quorvel::controller::task {

// What the tests read of the lord's state; each missing function answers
// as for an empty city.
struct TaskFacts {
  std::function<int(int building)> buildingLevel;
  std::function<int64_t(int tid)> itemNumber;
  std::function<bool(int tid)> hasGeneral;
  // The soldiers of an army type; nothing before that army is known.
  std::function<std::optional<int64_t>(int armyType)> armyTotal;
  // The level of a science; nothing while it has no model.
  std::function<std::optional<int>(int science)> scienceLevel;
  std::function<int64_t()> accGold;
};

// One condition of that kind with its parameter (a number or a list).
bool conditionMet(int kind, const utils::Value& param, const TaskFacts& facts);

// Every condition met, by flag bit or by the test; false for a task
// without conditions.
bool allConditionsMet(const model::TaskModel& task, const TaskFacts& facts);

// The school's row of a science for the guide's research arrow: sciences 1
// to 3 on rows 0 to 2, 4 to 6 on rows 1 to 3, any other p on row p - 7;
// nothing (traced) for a row before the first.
std::optional<int> scienceRow(int science);

}  // namespace quorvel::controller::task
