#pragma once
// One entry of the server list, every member a stored value under its own
// name; the status and type names come from the text table.
#include <cstdint>
#include <optional>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ServerModel : public Model {
 public:
  explicit ServerModel(std::string name);

  // Stores the values of an entry of the server list: any entry with its
  // name, former name (optional), host, port, status, type and default flag,
  // as the server list's document reads them.
  template <typename Entry>
  void fill(const Entry& entry) {
    fill(entry.name, entry.oldName, entry.host, entry.port, entry.status, entry.type,
         entry.isDefault);
  }
  void fill(const std::string& name, const std::optional<std::string>& oldName,
            const std::string& host, int32_t port, int32_t status, int32_t type, bool isDefault);

  std::string serverName() const { return getValue("serverName").asText(); }
  std::optional<std::string> oldServerName() const;
  std::string host() const { return getValue("host").asText(); }
  int32_t port() const { return static_cast<int32_t>(getValue("port").asInt()); }
  int32_t status() const { return static_cast<int32_t>(getValue("status").asInt()); }
  int32_t type() const { return static_cast<int32_t>(getValue("type").asInt()); }
  bool isDefault() const { return getValue("isDefault").asBool(); }
  // The texts of "ServerStatus" and "ServerType" followed by the number;
  // empty before the text table exists.
  std::string statusName() const;
  std::string typeName() const;
};

}  // namespace quorvel::model
