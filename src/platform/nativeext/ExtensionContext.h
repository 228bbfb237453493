#pragma once
// Stand-in for the maker's native extension, addressed by its id: native
// functions called by name with plain arguments, answers as status events
// (a code and a level text) on the context. It never downloads or installs
// anything and sends nothing anywhere:
// - "ffiInit" reads the settings file, when one is given (none is packaged);
// - "ffiCheckUpdate" answers as a build with no update would
//   ("checkUpdateResult", "false;false"), unless UpdateService is scripted;
// - "ffiStat" and "ffiFeedback" are recorded, nothing is sent;
// - "ffiSignup" answers "SignupResult" with "network-error" (there is no
//   account server to reach).
// Arguments are never traced: they carry account names and session ids. A
// sign-up is recorded without its arguments (a phone number and a password
// have no business staying in memory after the call).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/nativeext/ExtensionSettings.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Scope.h"

namespace platform::nativeext {

using ExtArg = std::variant<std::string, bool, int64_t>;

struct StatusEvent {
  std::string code;
  std::string level;
};

class ExtensionContext {
 public:
  static constexpr const char* ExtensionId = "com.tembrisks.aneext";

  // Null when no extension of that id is present.
  static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extId,
                                                                  const std::string& contextType);
  // The settings file ffiInit reads; empty (the default) means the file
  // QUORVEL_EXTENSION_SETTINGS names, if any.
  static void setSettingsFile(std::string path);

  ExtensionContext() = default;
  ExtensionContext(const ExtensionContext&) = delete;
  ExtensionContext& operator=(const ExtensionContext&) = delete;

  void call(const std::string& functionName, const std::vector<ExtArg>& args = {});
  runtime::Subscription addStatusListener(std::function<void(const StatusEvent&)> fn);
  size_t statusListeners() const { return mListeners.size(); }
  // As if the native part sent it (tests).
  void dispatchStatus(const std::string& code, const std::string& level);

  struct Call {
    std::string name;
    std::vector<ExtArg> args;
  };
  const std::vector<Call>& calls() const { return mCalls; }
  const ExtensionSettings& settings() const { return mSettings; }

 private:
  void answerLater(std::string code, std::string level);

  runtime::ListenerList<const StatusEvent&> mListeners;
  std::vector<Call> mCalls;
  ExtensionSettings mSettings;
  // Late answers and update reports; last, so it is disarmed first.
  runtime::Scope mPending;
};

}  // namespace platform::nativeext
