#include "client/model/ServerModel.h"

#include "client/Game.h"
#include "client/utils/TextTable.h"

namespace quorvel::model {
namespace {
std::string textOf(const std::string& key) {
  auto* game = Game::instance();
  auto* texts = game ? game->textTable() : nullptr;
  return texts ? texts->getText(key) : std::string();
}
}  // namespace

ServerModel::ServerModel(std::string name) : Model(std::move(name)) {}

void ServerModel::fill(const std::string& name, const std::optional<std::string>& oldName,
                       const std::string& host, int32_t port, int32_t status, int32_t type,
                       bool isDefault) {
  Value::Record update;
  update["serverName"] = name;
  update["oldServerName"] = oldName ? Value(*oldName) : Value();
  update["host"] = host;
  update["port"] = port;
  update["status"] = status;
  update["type"] = type;
  update["isDefault"] = isDefault;
  setValues(std::move(update));
}

std::optional<std::string> ServerModel::oldServerName() const {
  const Value& v = getValue("oldServerName");
  if (v.isNull()) return std::nullopt;
  return v.asText();
}

std::string ServerModel::statusName() const {
  return textOf("ServerStatus" + std::to_string(status()));
}
std::string ServerModel::typeName() const { return textOf("ServerType" + std::to_string(type())); }

}  // namespace quorvel::model
