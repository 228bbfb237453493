#pragma once
// The lord's tasks in two groups, "mainTask" and "branchTask" (branch and
// both daily kinds), each sub-model named by its group, "_" and the task id.
// Until the tasks are built both groups stay empty.
#include <memory>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace quorvel::model {

class TaskModel : public Model {
 public:
  static constexpr Key<int> Task{"task"};
  static constexpr Key<int> Finish{"finish"};

  explicit TaskModel(std::string name = {});

  int task() const { return get(Task); }
  int finish() const { return get(Finish); }
  // From the table "task": "ERROR" and 2 without a record.
  std::string taskName() const;
  int type() const;
  // The finish conditions of the task's record and their parameters, in the
  // same order; empty without a record.
  std::vector<int> finishCond() const;
  std::vector<int> finishCondParams() const;
};

class TaskSystemModel : public Model {
 public:
  static constexpr const char* MainTask = "mainTask";
  static constexpr const char* BranchTask = "branchTask";

  explicit TaskSystemModel(std::string name = "TaskSystem");

  // The task's sub-model, or null when the id has no record in "task" or
  // the task is not held.
  std::shared_ptr<TaskModel> getTaskModel(int task) const;
  // The task models of one group ("mainTask" or "branchTask"), in name order.
  std::vector<std::shared_ptr<TaskModel>> getSubModels(const std::string& kind) const;
  // A finished main or branch task wins against this "armyUnits" record:
  // one of its conditions is a battle win (5) whose parameter is the id.
  // A task whose two lists differ in length does not count.
  bool isFinishBattleTask(int armyUnitsId) const;
};

}  // namespace quorvel::model
