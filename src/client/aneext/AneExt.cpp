/*
 * Wraps one native extension context, kept in state shared by the whole class and created by the
 * first call that needs it. Answers come back as status events with a code and a level, so a
 * request that expects one adds its listener first and calls the native function after. Without a
 * context, requests with a callback are answered at once and the others do nothing.
 */
#include "client/aneext/AneExt.h"

#include "platform/nativeext/ExtensionContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::aneext {
using platform::nativeext::ExtensionContext;
using platform::nativeext::StatusEvent;
using platform::runtime::Subscription;
using platform::runtime::trace;

namespace {
struct State {
  bool created = false;  // tried once: a missing extension is not asked for again
  std::shared_ptr<ExtensionContext> context;
};
State& state() {
  static State s;
  return s;
}

// Adds a listener that can end itself: it owns its own subscription and
// lives with the context until it resets it.
void listen(std::function<bool(const StatusEvent&)> handle) {
  auto* context = AneExt::extContext();
  if (!context) return;
  auto self = std::make_shared<Subscription>();
  *self = context->addStatusListener([self, handle](const StatusEvent& e) {
    // The handler returns true once it has its final answer; false keeps it listening, as for
    // events that belong to other requests.
    if (handle(e)) self->reset();
  });
}
}  // namespace

// Only the first call's extId counts. extContext calls this with the default id, so another id has
// to be passed before any request is made.
void AneExt::initContext(const std::string& extId) {
  State& s = state();
  if (s.created) return;
  s.created = true;
  s.context = ExtensionContext::createExtensionContext(extId, "");
  if (!s.context) {
    trace("aneext: no native extension " + extId);
    return;
  }
  s.context->call("ffiInit");
}

ExtensionContext* AneExt::extContext() {
  initContext();
  return state().context.get();
}

void AneExt::resetForTests() { state() = State{}; }

void AneExt::parseCheckUpdateLevel(const std::string& level, bool& needUpdate, bool& doUpdate) {
  // For "true;false;x" the separators are at 4 and 10, so the second piece is 10 - 4 - 1 = 5
  // characters from position 5, "false"; further pieces are ignored. Without ";" the whole text is
  // the first piece and doUpdate is false. The comparison is exact, so "True" counts as false.
  const size_t semi = level.find(';');
  const std::string first = level.substr(0, semi);
  std::string second;
  if (semi != std::string::npos) {
    const size_t next = level.find(';', semi + 1);
    second =
        level.substr(semi + 1, next == std::string::npos ? std::string::npos : next - semi - 1);
  }
  needUpdate = first == "true";
  doUpdate = second == "true";
}

void AneExt::checkUpdate(std::function<void(bool, bool, bool)> onComplete, bool onlyWifi) {
  auto* context = extContext();
  if (!context) {
    // Nothing can update this build: start-up goes on.
    if (onComplete) onComplete(false, false, false);
    return;
  }
  // Added before the native call, so that an answer raised during that call still finds its
  // listener.
  listen([onComplete](const StatusEvent& e) {
    if (e.code == "checkUpdateResult") {
      bool need = false, doUpdate = false;
      parseCheckUpdateLevel(e.level, need, doUpdate);
      if (onComplete) onComplete(need, doUpdate, false);
      return !need;  // while an update is needed the call keeps listening
    }
    if (e.code == "checkUpdateDownloadError") {
      // A failed download is passed on as needed and accepted with the error flag set, which sets
      // it apart from a refusal (true, false, false).
      if (onComplete) onComplete(true, true, true);
    }
    return false;
  });
  const std::string version = platform::runtime::Runtime::current().descriptor().versionNumber;
  context->call("ffiCheckUpdate", {version, onlyWifi});
}

void AneExt::stat(const std::string& userid, const std::string& username, const std::string& mac,
                  int64_t game, int64_t server) {
  if (auto* context = extContext()) context->call("ffiStat", {userid, username, mac, game, server});
}

void AneExt::signup(const std::string& name, const std::string& passwd,
                    std::function<void(bool, const std::string&)> onComplete) {
  auto* context = extContext();
  if (!context) {
    // The failure is reported before signup returns, through the same callback as a real answer.
    if (onComplete) onComplete(false, "network-error");
    return;
  }
  listen([onComplete](const StatusEvent& e) {
    // Other codes share this context and are left alone; the first "SignupResult" ends the
    // listening, whether it succeeded or not.
    if (e.code != "SignupResult") return false;
    if (onComplete) {
      if (e.level == "success")
        onComplete(true, "");
      else
        onComplete(false, e.level);
    }
    return true;
  });
  context->call("ffiSignup", {name, passwd});
}

void AneExt::feedback(const std::string& account, const std::string& player,
                      const std::string& game, int64_t serverid, const std::string& content) {
  if (auto* context = extContext())
    context->call("ffiFeedback", {account, player, game, serverid, content});
}

}  // namespace quorvel::aneext
