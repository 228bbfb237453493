#pragma once
// The notice as a document gives it for one application, and whether it is
// due at an entry into the game.
#include <cstddef>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace quorvel::controller {

struct NoticeDocument {
  // The version is kept in the local settings to know the notice seen; one
  // longer than this (a version is a number) is never kept.
  static constexpr size_t MaxStoredVersionBytes = 64;

  std::string version;  // the root's "version", empty when absent
  std::string text;     // empty when no element applies
  std::string openType = "once";

  // The first direct child whose "appIds" holds appId wins; without one the
  // last "default" child; without either no text and "once".
  static NoticeDocument read(const pugi::xml_node& root, const std::string& appId);

  // Whether the version may be kept in the local settings.
  static bool storable(const std::string& version) {
    return version.size() <= MaxStoredVersionBytes;
  }

  // Due when its open type is "every", or when the stored version is lower
  // than the notice's (both read as numbers: absent or empty is 0, a text
  // that is no number is never lower nor higher). A version too long to be
  // stored is new each time it is seen: what was stored cannot be it.
  static bool isDue(const std::optional<std::string>& storedVersion, const NoticeDocument& notice);
};

}  // namespace quorvel::controller
