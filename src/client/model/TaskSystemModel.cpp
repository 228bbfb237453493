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

TaskSystemModel::TaskSystemModel(std::string name) : Model(std::move(name)) {}

std::shared_ptr<TaskModel> TaskSystemModel::getTaskModel(int task) const {
  if (!TableSource::record("task", Value(int64_t{task}))) return nullptr;
  for (const char* group : {MainTask, BranchTask})
    if (auto m = std::dynamic_pointer_cast<TaskModel>(
            getSubModel(std::string(group) + "_" + std::to_string(task))))
      return m;
  return nullptr;
}

}  // namespace quorvel::model
