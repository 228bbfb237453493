/*
 * Answers questions about tasks by joining the state the server pushed with the record of the same
 * id in the table "task". TaskModel looks its record up again for each value it derives and falls
 * back to fixed defaults when there is none. TaskSystemModel sorts tasks into groups by kind, and
 * the group is part of a sub-model's name, so finding a task by id needs its record first. The
 * battle check walks both listed groups and leaves the decision to each TaskModel.
 */
#include "client/model/TaskSystemModel.h"

#include "client/Constants.h"
#include "client/model/TableSource.h"

namespace quorvel::model {

using utils::Value;

namespace {

// Accepts a field written as a list or as a single number: 7 and [7] both give one element.
// Without a record the result is empty.
std::vector<int> ints(const Value* record, const char* field) {
  std::vector<int> out;
  if (!record) return out;
  const Value& v = record->get(field);
  if (v.isNumber()) {
    out.push_back(static_cast<int>(v.asInt()));
    return out;
  }
  for (const Value& e : v.asList()) out.push_back(static_cast<int>(e.asInt()));
  return out;
}

// Like ints, but the elements stay Values, so an entry that is itself a list keeps its contents.
Value::List list(const Value* record, const char* field) {
  if (!record) return {};
  const Value& v = record->get(field);
  if (v.isList()) return v.asList();
  // A single entry written without brackets.
  if (v.isNumber()) return {v};
  return {};
}

}  // namespace

TaskModel::TaskModel(std::string name) : Model(std::move(name)) {}

const Value* TaskModel::record() const {
  const int id = task();
  // An id of 0 or less never reaches the table.
  if (id <= 0) return nullptr;
  return TableSource::record("task", Value(int64_t{id}));
}

int TaskModel::type() const {
  const Value* r = record();
  return r ? static_cast<int>(r->get("type").asInt()) : Constants::TaskType_Branch;
}

std::string TaskModel::taskName() const {
  const Value* r = record();
  return r ? r->get("name").asText() : std::string("ERROR");
}

std::string TaskModel::desc() const {
  const Value* r = record();
  return r ? r->get("desc").asText() : std::string();
}

std::vector<int> TaskModel::finishCond() const { return ints(record(), "finishCond"); }
Value::List TaskModel::finishCondParams() const { return list(record(), "finishCondParams"); }
std::vector<int> TaskModel::award() const { return ints(record(), "award"); }
Value::List TaskModel::awradParams() const { return list(record(), "awradParams"); }
std::vector<int> TaskModel::dialog() const { return ints(record(), "dialog"); }
std::vector<int> TaskModel::guideType() const { return ints(record(), "guideType"); }
std::vector<int> TaskModel::guideTarget() const { return ints(record(), "guideTarget"); }
Value::List TaskModel::guideParams() const { return list(record(), "guideParams"); }

bool TaskModel::autoClick() const {
  const Value* r = record();
  return r && r->get("autoClick").asInt() != 0;
}

bool TaskModel::isFinishBattleTask(int armyUnitsId) const {
  if (finish() == 0) return false;
  const auto conds = finishCond();
  const auto params = finishCondParams();
  // Condition i belongs to parameter i, so lists of different length cannot be matched. If only
  // the second condition is TASKCOND_BATTLE_WIN and the parameters are [5, 301], army unit 301
  // gives true and 5 gives false, since 5 belongs to the other condition.
  if (conds.size() != params.size()) return false;
  for (size_t i = 0; i < conds.size(); ++i)
    if (conds[i] == Constants::TASKCOND_BATTLE_WIN && params[i].isNumber() &&
        params[i].asInt() == armyUnitsId)
      return true;
  return false;
}

TaskSystemModel::TaskSystemModel(std::string name) : Model(std::move(name)) {}

std::string TaskSystemModel::getSubModelType(int type) {
  switch (type) {
    case Constants::TaskType_Main:
      return SubModelType_MainTask;
    case Constants::TaskType_Branch:
    case Constants::TaskType_Daily1:
    case Constants::TaskType_Daily2:
      return SubModelType_BranchTask;
    default:
      return SubModelType_Error;
  }
}

std::string TaskSystemModel::subModelName(const std::string& group, int task) {
  return group + "_" + std::to_string(task);
}

std::shared_ptr<TaskModel> TaskSystemModel::getTaskModel(int task) const {
  const Value* r = TableSource::record("task", Value(int64_t{task}));
  if (!r) return nullptr;
  // Every kind but main is looked up in the branch group; a task filed under "ERROR" has another
  // name prefix, so this lookup does not reach it.
  const bool main = r->get("type").asInt() == Constants::TaskType_Main;
  return std::dynamic_pointer_cast<TaskModel>(
      getSubModel(subModelName(main ? SubModelType_MainTask : SubModelType_BranchTask, task)));
}

std::vector<std::shared_ptr<TaskModel>> TaskSystemModel::tasksOf(const std::string& group) const {
  std::vector<std::shared_ptr<TaskModel>> out;
  for (const auto& sub : getSubModels(group))
    if (auto t = std::dynamic_pointer_cast<TaskModel>(sub)) out.push_back(std::move(t));
  return out;
}

bool TaskSystemModel::isFinishBattleTask(int armyUnitsId) const {
  for (const char* group : {SubModelType_MainTask, SubModelType_BranchTask})
    for (const auto& t : tasksOf(group))
      if (t->isFinishBattleTask(armyUnitsId)) return true;
  return false;
}

}  // namespace quorvel::model
