#pragma once
// The server list as a document says it: the addresses on its root and the
// entries that this client version may see, with the one to use for the next
// login. Reading never fails: what is not an entry is skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace quorvel::controller {

struct ServerEntry {
  std::string name;
  std::optional<std::string> oldName;  // none when absent or empty
  std::string host;
  int32_t port = 0;
  int32_t status = 0;
  int32_t type = 0;
  bool isDefault = false;
};

struct ServerListDocument {
  std::string updateURL;
  std::string noticeURL;
  std::vector<ServerEntry> entries;  // in document order
  // The entry for the next login: the last whose name or former name is the
  // last server used, else the last default one, else none (-1).
  int current = -1;

  // root: the document's root element (any name). Its direct children named
  // "Server" or "ServerTest" are entries, unless appVersion is lower than
  // their "versionLtd".
  static ServerListDocument read(const pugi::xml_node& root, const std::string& appVersion,
                                 const std::optional<std::string>& lastHostName);

  // Whether a client of appVersion may see an entry limited to versionLtd:
  // the first three dot-separated parts compared in turn as whole numbers
  // (an empty part is 0); the first that differs decides, a part either side
  // lacks decides nothing, equal versions may.
  static bool versionLtd(const std::string& appVersion, const std::string& versionLtd);
};

}  // namespace quorvel::controller
