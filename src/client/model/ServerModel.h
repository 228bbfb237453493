#pragma once
// One entry of the server list, every member a stored value under its own
// name; the status and type names come from the text table.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "client/model/Model.h"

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
