#pragma once
// The one place that talks to the maker's native extension: class-wide
// operations that create the extension context once (calling "ffiInit" right
// after) and call its native functions by name, turning the status events
// that come back into callbacks. Each checkUpdate or signup call listens on
// the context on its own until its answer ends it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::nativeext {
class ExtensionContext;
}

namespace quorvel::aneext {

class AneExt {
 public:
  AneExt() = delete;

  static constexpr const char* DefaultExtId = "com.tembrisks.aneext";

  // Creates the context when none exists; null when the runtime has no
  // extension of that id.
  static void initContext(const std::string& extId = DefaultExtId);
  static platform::nativeext::ExtensionContext* extContext();

  // The completion may run more than once: while an update is needed the
  // call keeps listening, so a later download failure is passed on too.
  // Without the extension it answers at once that no update is needed.
  static void checkUpdate(
      std::function<void(bool needUpdate, bool doUpdate, bool downloadError)> onComplete,
      bool onlyWifi = false);
  static void stat(const std::string& userid, const std::string& username, const std::string& mac,
                   int64_t game, int64_t server);
  // onComplete(success, reason): reason is the answer's level on failure.
  static void signup(const std::string& name, const std::string& passwd,
                     std::function<void(bool success, const std::string& reason)> onComplete);
  static void feedback(const std::string& account, const std::string& player,
                       const std::string& game, int64_t serverid, const std::string& content);

  // Forgets the context (tests start afresh).
  static void resetForTests();

  // The pieces of a "checkUpdateResult" level: exactly "true" before and after ";".
  static void parseCheckUpdateLevel(const std::string& level, bool& needUpdate, bool& doUpdate);
};

}  // namespace quorvel::aneext
