/*
 * Reads one application's notice out of an XML document and decides by version whether it is due.
 * isDue works on the result of read and the version stored earlier.
 */
#include "client/controller/NoticeDocument.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace quorvel::controller {
namespace {

// The whole text must be a number: "12" gives 12, while "12a" gives NaN, for which every
// comparison in isDue is false.
double asNumber(const std::string& text) {
  if (text.empty()) return 0;
  const char* begin = text.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end != begin + text.size()) return std::nan("");
  return v;
}

void take(NoticeDocument& notice, const pugi::xml_node& child) {
  // A child without the attribute replaces "once" with an empty text; isDue tests only for
  // "every", so both behave alike there.
  notice.openType = child.attribute("opentype").as_string();
  notice.text = child.text().get();
}

}  // namespace

NoticeDocument NoticeDocument::read(const pugi::xml_node& root, const std::string& appId) {
  NoticeDocument notice;
  notice.version = root.attribute("version").as_string();
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "default") == 0) {
      // A default does not end the loop, because a later child may still name the application and
      // must win.
      take(notice, child);
      continue;
    }
    const std::string appIds = child.attribute("appIds").as_string();
    if (appIds.find(appId) != std::string::npos) {
      take(notice, child);
      break;
    }
  }
  return notice;
}

bool NoticeDocument::isDue(const std::optional<std::string>& storedVersion,
                           const NoticeDocument& notice) {
  if (notice.openType == "every") return true;
  // Tested before the comparison, so an overlong version is due whatever was stored.
  if (!storable(notice.version)) return true;
  const double stored = asNumber(storedVersion.value_or(""));
  const double current = asNumber(notice.version);
  return stored < current;  // false whenever either is no number
}

}  // namespace quorvel::controller
