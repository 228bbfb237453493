#include "platform/channel/ChannelSdk.h"

#include <cstdlib>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::channel {
namespace {
struct Settings {
  std::string sid;
  bool initFails = false;
  bool loginFails = false;
  bool ownAccounts = false;
  ChannelSdk::PayAnswer pay = ChannelSdk::PayAnswer::Success;
};
Settings& settings() {
  static Settings s;
  return s;
}
}  // namespace

void ChannelSdk::setSessionId(std::string sid) { settings().sid = std::move(sid); }

std::string ChannelSdk::sessionId() {
  if (!settings().sid.empty()) return settings().sid;
  if (const char* env = std::getenv("QUORVEL_CHANNEL_SID"); env && *env) return env;
  return DevelopmentSessionId;
}

void ChannelSdk::setInitFails(bool fails) { settings().initFails = fails; }
void ChannelSdk::setLoginFails(bool fails) { settings().loginFails = fails; }
void ChannelSdk::setPayAnswer(PayAnswer answer) { settings().pay = answer; }
void ChannelSdk::setOwnAccounts(bool own) { settings().ownAccounts = own; }
bool ChannelSdk::ownAccounts() { return settings().ownAccounts; }

ChannelSdk::ChannelSdk() = default;
ChannelSdk::~ChannelSdk() = default;

runtime::Subscription ChannelSdk::addCallbackListener(
    std::function<void(const ChannelCallback&)> fn) {
  return mListeners.add(std::move(fn));
}

void ChannelSdk::answer(ChannelCallback callback) {
  mPending += runtime::Runtime::current().timers().setTimeout(0, mPending.guard([this, callback] {
    mListeners.dispatch("channel", callback.type, callback);
  }));
}

void ChannelSdk::initSDK(bool, int, int, int, int, const std::string&, bool, bool) {
  ++mInitCalls;
  const bool fails = settings().initFails;
  runtime::trace(std::string("channel: initialisation ") +
                 (fails ? "fails (as asked)" : "succeeds"));
  answer({"InitSDK", fails ? InitFailureCode : 0, {}});
}

void ChannelSdk::login(bool, const std::string&, const std::map<std::string, std::string>&) {
  ++mLoginCalls;
  if (settings().loginFails) {
    runtime::trace("channel: login fails (as asked)");
    answer({"Login", LoginClosedCode, {}});
    return;
  }
  // The session id is a credential: never traced.
  mSid = sessionId();
  runtime::trace("channel: login succeeds with the development session id");
  answer({"Login", 0, {}});
  answer({"Login", LoginClosedCode, {}});
}

void ChannelSdk::pay(bool flag, int rmb, int serverId, const std::string& roleId,
                     const std::string& roleName, const std::string& grade,
                     const std::string& customInfo) {
  mPayments.push_back({flag, rmb, serverId, roleId, roleName, grade, customInfo});
  runtime::trace("channel: payment of " + std::to_string(rmb) +
                 " recorded and not charged (stand-in SDK); " + customInfo);
  switch (settings().pay) {
    case PayAnswer::Success:
      answer({"Pay", 0, {}});
      break;
    case PayAnswer::Failure:
      answer({"Pay", PayFailedCode, {}});
      break;
    case PayAnswer::Cancel:
      answer({"Pay", PayCancelledCode, {}});
      break;
    case PayAnswer::None:
      break;
  }
}

void ChannelSdk::enterUserCenter() {
  ++mUserCenter;
  runtime::trace("channel: user centre (stand-in: nothing to show)");
}

void ChannelSdk::createFloatButton() { mFloatCreated = true; }

void ChannelSdk::showFloatButton(double, double, bool visible) {
  ++mFloatShows;
  mFloatShown = visible && mFloatCreated;
}

void ChannelSdk::hideFloatButton() {
  ++mFloatHides;
  mFloatShown = false;
}

void ChannelSdk::destroyFloatButton() {
  mFloatCreated = false;
  mFloatShown = false;
}

void ChannelSdk::exitSDK() {
  mExited = true;
  runtime::trace("channel: exit");
}

}  // namespace platform::channel
