#include "client/model/ServerModel.h"

#include "client/Game.h"
#include "client/controller/ServerListDocument.h"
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

void ServerModel::fill(const controller::ServerEntry& e) {
  Value::Record update;
  update["serverName"] = e.name;
  update["oldServerName"] = e.oldName ? Value(*e.oldName) : Value();
  update["host"] = e.host;
  update["port"] = e.port;
  update["status"] = e.status;
  update["type"] = e.type;
  update["isDefault"] = e.isDefault;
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
