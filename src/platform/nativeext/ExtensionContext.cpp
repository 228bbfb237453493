/*
 * Runs native functions by name and gives their answers to the status listeners. call first
 * records the call and then picks the function by its name; unknown names are just traced. Answers
 * come in two ways: a sign-up is answered from a timer, while an update check may be answered
 * before call returns, so listeners should be added before the call.
 */
#include "platform/nativeext/ExtensionContext.h"

#include <cstdlib>

#include "platform/nativeext/UpdateService.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::nativeext {
namespace {
// One path for the whole process: a change reaches the contexts that run "ffiInit" after it, not
// settings already loaded.
std::string& settingsFile() {
  static std::string path;
  return path;
}
}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extId,
                                                                           const std::string&) {
  if (extId != ExtensionId) return nullptr;
  return std::make_shared<ExtensionContext>();
}

void ExtensionContext::setSettingsFile(std::string path) { settingsFile() = std::move(path); }

runtime::Subscription ExtensionContext::addStatusListener(
    std::function<void(const StatusEvent&)> fn) {
  return mListeners.add(std::move(fn));
}

void ExtensionContext::dispatchStatus(const std::string& code, const std::string& level) {
  mListeners.dispatch("nativeext status", code, StatusEvent{code, level});
}

void ExtensionContext::answerLater(std::string code, std::string level) {
  // Goes through a timer so that the caller is done with call before the listeners run; the guard
  // ties the callback to this context's mPending, as it captures this.
  mPending += runtime::Runtime::current().timers().setTimeout(
      0, mPending.guard([this, code, level] { dispatchStatus(code, level); }));
}

void ExtensionContext::call(const std::string& name, const std::vector<ExtArg>& args) {
  mCalls.push_back({name, name == "ffiSignup" ? std::vector<ExtArg>{} : args});
  if (name == "ffiInit") {
    std::string path = settingsFile();
    // A path that was set wins; the environment is used just when that path is empty.
    if (const char* env = std::getenv("QUORVEL_EXTENSION_SETTINGS"); path.empty() && env)
      path = env;
    mSettings = ExtensionSettings::load(path);
  } else if (name == "ffiCheckUpdate") {
    // The answer of a build with no update, or what a test scripted.
    UpdateService::checkUpdate(mPending.guard([this](bool need, bool accepted, bool failed) {
      // A failed download hides the two flags. Otherwise they are joined in the order need,
      // accepted: an update that was refused gives "true;false".
      if (failed)
        dispatchStatus("checkUpdateDownloadError", "");
      else
        dispatchStatus("checkUpdateResult",
                       std::string(need ? "true" : "false") + ";" + (accepted ? "true" : "false"));
    }));
  } else if (name == "ffiSignup") {
    answerLater("SignupResult", "network-error");
  } else if (name == "ffiStat" || name == "ffiFeedback") {
    runtime::trace("nativeext: " + name + " recorded; nothing is sent");
  } else {
    runtime::trace("nativeext: no native function " + name);
  }
}

}  // namespace platform::nativeext
