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
  put(update, ServerName, e.name);
  put(update, OldServerName, e.oldName ? Value(*e.oldName) : Value());
  put(update, Host, e.host);
  put(update, Port, e.port);
  put(update, Status, e.status);
  put(update, Type, e.type);
  put(update, IsDefault, e.isDefault);
  setValues(std::move(update));
}

std::optional<std::string> ServerModel::oldServerName() const {
  if (!has(OldServerName)) return std::nullopt;
  return get(OldServerName);
}

std::string ServerModel::statusName() const {
  return textOf("ServerStatus" + std::to_string(status()));
}
std::string ServerModel::typeName() const { return textOf("ServerType" + std::to_string(type())); }

}  // namespace quorvel::model
