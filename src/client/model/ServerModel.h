#pragma once
// One entry of the server list, every member a stored value under its own
// name; the status and type names come from the text table.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace quorvel::controller {
struct ServerEntry;
}

namespace quorvel::model {

class ServerModel : public Model {
 public:
  static constexpr Key<std::string> ServerName{"serverName"};
  static constexpr Key<std::string> OldServerName{"oldServerName"};  // absent: none
  static constexpr Key<std::string> Host{"host"};
  static constexpr Key<int> Port{"port"};
  static constexpr Key<int> Status{"status"};
  static constexpr Key<int> Type{"type"};
  static constexpr Key<bool> IsDefault{"isDefault"};
  static constexpr auto Keys =
      std::tuple{ServerName, OldServerName, Host, Port, Status, Type, IsDefault};

  explicit ServerModel(std::string name);

  // Stores the entry's values.
  void fill(const controller::ServerEntry& entry);

  std::string serverName() const { return get(ServerName); }
  std::optional<std::string> oldServerName() const;
  std::string host() const { return get(Host); }
  int32_t port() const { return get(Port); }
  int32_t status() const { return get(Status); }
  int32_t type() const { return get(Type); }
  bool isDefault() const { return get(IsDefault); }
  void setDefault(bool isDefault) { set(IsDefault, isDefault); }
  // The texts of "ServerStatus" and "ServerType" followed by the number;
  // empty before the text table exists.
  std::string statusName() const;
  std::string typeName() const;
};

}  // namespace quorvel::model
