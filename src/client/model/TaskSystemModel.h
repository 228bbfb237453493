#pragma once
// The lord's tasks as the server pushes them, one TaskModel per task in two
// groups: "mainTask" (kind 1) and "branchTask" (branch and both daily
// kinds), each sub-model named by its group, "_" and the task id, kept in
// name order. A task of another kind, or one without a record, is filed
// under "ERROR": stored, updated and removed like the others, but never
// listed, checked or found by id. Everything else about a task (name,
// conditions, awards, guide) is read from its record in the table "task".
#include <memory>
#include <string>
#include <vector>

#include "client/model/Model.h"
#include "client/utils/Value.h"

namespace quorvel::model {

class TaskModel : public Model {
 public:
  static constexpr Key<int> Task{"task"};
  static constexpr Key<int> Finish{"finish"};
  static constexpr Key<int> Flag{"flag"};
  static constexpr Key<int> Count{"count"};

  explicit TaskModel(std::string name = {});

  int task() const { return get(Task); }
  int finish() const { return get(Finish); }
  int flag() const { return get(Flag); }
  int count() const { return get(Count); }

  // From the task's record in "task"; without one: kind 2, "ERROR", an
  // empty description, empty lists and no automatic tap.
  int type() const;
  std::string taskName() const;
  std::string desc() const;
  std::vector<int> finishCond() const;
  // One entry per condition: a number or a list of numbers, by kind.
  utils::Value::List finishCondParams() const;
  std::vector<int> award() const;
  // One parameter per award (the field is spelled so in the table).
  utils::Value::List awradParams() const;
  std::vector<int> dialog() const;
  std::vector<int> guideType() const;
  std::vector<int> guideTarget() const;
  utils::Value::List guideParams() const;
  bool autoClick() const;

  // Finished, with a battle-win condition against that army unit; a record
  // whose conditions and parameters differ in length never counts.
  bool isFinishBattleTask(int armyUnitsId) const;

 private:
  const utils::Value* record() const;
};

class TaskSystemModel : public Model {
 public:
  static constexpr const char* SubModelType_MainTask = "mainTask";
  static constexpr const char* SubModelType_BranchTask = "branchTask";
  static constexpr const char* SubModelType_Error = "ERROR";
  // The names the lord and main screen read.
  static constexpr const char* MainTask = SubModelType_MainTask;
  static constexpr const char* BranchTask = SubModelType_BranchTask;

  explicit TaskSystemModel(std::string name = "TaskSystem");

  // The group of a task kind: 1 main, 2 to 4 branch, any other "ERROR".
  static std::string getSubModelType(int type);
  static std::string subModelName(const std::string& group, int task);

  // The task's sub-model, or null when the id has no record in "task" or
  // the task is not held.
  std::shared_ptr<TaskModel> getTaskModel(int task) const;
  // The tasks of one group in name order.
  std::vector<std::shared_ptr<TaskModel>> tasksOf(const std::string& group) const;
  // Main tasks first, then branch tasks: a finished one that beats that army unit.
  bool isFinishBattleTask(int armyUnitsId) const;
};

}  // namespace quorvel::model
