#include "client/model/TaskSystemModel.h"

#include "client/model/TableSource.h"

namespace quorvel::model {

TaskModel::TaskModel(std::string name) : Model(std::move(name)) {}

std::string TaskModel::taskName() const {
  const Value* r = TableSource::record("task", Value(int64_t{task()}));
  return r ? r->get("name").asText() : std::string("ERROR");
}

int TaskModel::type() const {
  const Value* r = TableSource::record("task", Value(int64_t{task()}));
  return r ? static_cast<int>(r->get("type").asInt()) : 2;
}

namespace {
std::vector<int> intList(const utils::Value* record, const char* field) {
  std::vector<int> out;
  if (!record) return out;
  const utils::Value& v = record->get(field);
  if (v.isNumber()) out.push_back(static_cast<int>(v.asInt()));
  for (const utils::Value& e : v.asList()) out.push_back(static_cast<int>(e.asInt()));
  return out;
}
}  // namespace

std::vector<int> TaskModel::finishCond() const {
  return intList(TableSource::record("task", Value(int64_t{task()})), "finishCond");
}

std::vector<int> TaskModel::finishCondParams() const {
  return intList(TableSource::record("task", Value(int64_t{task()})), "finishCondParams");
}

TaskSystemModel::TaskSystemModel(std::string name) : Model(std::move(name)) {}

std::shared_ptr<TaskModel> TaskSystemModel::getTaskModel(int task) const {
  if (!TableSource::record("task", Value(int64_t{task}))) return nullptr;
  for (const char* group : {MainTask, BranchTask})
    if (auto m = std::dynamic_pointer_cast<TaskModel>(
            getSubModel(std::string(group) + "_" + std::to_string(task))))
      return m;
  return nullptr;
}

std::vector<std::shared_ptr<TaskModel>> TaskSystemModel::getSubModels(
    const std::string& kind) const {
  std::vector<std::shared_ptr<TaskModel>> out;
  for (const auto& m : Model::getSubModels(kind))
    if (auto t = std::dynamic_pointer_cast<TaskModel>(m)) out.push_back(std::move(t));
  return out;
}

bool TaskSystemModel::isFinishBattleTask(int armyUnitsId) const {
  constexpr int BattleWin = 5;
  for (const char* group : {MainTask, BranchTask})
    for (const auto& t : getSubModels(group)) {
      if (!t->finish()) continue;
      const auto cond = t->finishCond();
      const auto params = t->finishCondParams();
      if (cond.size() != params.size()) continue;
      for (size_t i = 0; i < cond.size(); ++i)
        if (cond[i] == BattleWin && params[i] == armyUnitsId) return true;
    }
  return false;
}

}  // namespace quorvel::model
