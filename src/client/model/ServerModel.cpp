/*
 * Stores a server entry in one update and turns its status and type numbers into texts through the
 * text table.
 */
#include "client/model/ServerModel.h"

#include "client/model/TableSource.h"
#include "client/utils/TextTable.h"

namespace quorvel::model {
namespace {
// Gives an empty string while no text table is set, where TableSource::text would return its error
// key instead.
std::string textOf(const std::string& key) {
  const utils::TextTable* texts = TableSource::texts();
  return texts ? texts->getText(key) : std::string();
}
}  // namespace

ServerModel::ServerModel(std::string name) : Model(std::move(name)) {}

void ServerModel::fill(const std::string& name, const std::optional<std::string>& oldName,
                       const std::string& host, int32_t port, int32_t status, int32_t type,
                       bool isDefault) {
  Value::Record update;
  put(update, ServerName, name);
  // A missing former name goes in as an empty Value instead of being skipped, so the update also
  // covers one stored by an earlier fill.
  put(update, OldServerName, oldName ? Value(*oldName) : Value());
  put(update, Host, host);
  put(update, Port, port);
  put(update, Status, status);
  put(update, Type, type);
  put(update, IsDefault, isDefault);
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
