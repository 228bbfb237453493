/*
 * Turns the root element of a server list into the entries this client version may see and picks
 * the one for the next login. Each candidate element meets the version test first, which splits
 * both versions at the dots and compares the parts as numbers; those that pass are filled in and
 * numbered. Bad input does not stop the reading: a missing attribute becomes an empty string, 0 or
 * false.
 */
#include "client/controller/ServerListDocument.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace quorvel::controller {
namespace {

// Keeps empty parts, so the result has at least one element: "" gives one empty part, and "1."
// gives "1" and an empty part.
std::vector<std::string> splitDots(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    size_t dot = text.find('.', from);
    parts.push_back(text.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) return parts;
    from = dot + 1;
  }
}

// A whole decimal number; an empty part is 0; anything else is none.
std::optional<uint64_t> wholeNumber(const std::string& part) {
  uint64_t v = 0;
  for (unsigned char c : part) {
    // One non-digit spoils the whole part, so "2b" is none rather than 2.
    if (!std::isdigit(c)) return std::nullopt;
    // Past 20 digits every number is as large as any other here.
    v = v > (std::numeric_limits<uint64_t>::max() - 9) / 10 ? std::numeric_limits<uint64_t>::max()
                                                            : v * 10 + (c - '0');
  }
  return v;
}

int32_t attrInt(const pugi::xml_node& node, const char* name) {
  // pugixml saturates a number past the 32-bit range and reads garbage as 0.
  return node.attribute(name).as_int(0);
}

}  // namespace

bool ServerListDocument::versionLtd(const std::string& appVersion, const std::string& ltd) {
  const auto app = splitDots(appVersion);
  const auto min = splitDots(ltd);
  // For example, 1.10.0 against a limit of 1.9 passes, since 10 is above 9 as a number although it
  // sorts first as text. A missing limit reads as one empty part, so 0, which no version falls
  // below.
  for (size_t i = 0; i < 3 && i < app.size() && i < min.size(); ++i) {
    auto a = wholeNumber(app[i]);
    auto m = wholeNumber(min[i]);
    if (!a || !m) continue;  // not a number: compares neither lower nor higher
    if (*a < *m) return false;
    if (*a > *m) return true;
  }
  return true;
}

ServerListDocument ServerListDocument::read(const pugi::xml_node& root,
                                            const std::string& appVersion,
                                            const std::optional<std::string>& lastHostName) {
  ServerListDocument doc;
  doc.updateURL = root.attribute("updateURL").as_string();
  doc.noticeURL = root.attribute("noticeURL").as_string();
  int lastServer = -1, lastDefault = -1;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "Server") != 0 && std::strcmp(child.name(), "ServerTest") != 0)
      continue;
    if (!versionLtd(appVersion, child.attribute("versionLtd").as_string())) continue;
    ServerEntry e;
    e.name = child.attribute("name").as_string();
    std::string old = child.attribute("oldName").as_string();
    if (!old.empty()) e.oldName = old;
    e.host = child.attribute("host").as_string();
    e.port = attrInt(child, "port");
    e.status = attrInt(child, "status");
    e.type = attrInt(child, "type");
    e.isDefault = std::strcmp(child.attribute("defaulthost").as_string(), "true") == 0;
    // The index counts kept entries, not elements, and a later match overwrites an earlier one.
    // With a name match at 1 and defaults at 0 and 3, current becomes 1.
    const int index = static_cast<int>(doc.entries.size());
    if (lastHostName && (e.name == *lastHostName || (e.oldName && *e.oldName == *lastHostName)))
      lastServer = index;
    if (e.isDefault) lastDefault = index;
    doc.entries.push_back(std::move(e));
  }
  doc.current = lastServer >= 0 ? lastServer : lastDefault;
  return doc;
}

}  // namespace quorvel::controller
