#pragma once
// Stand-in for the distribution channel's SDK. It owns no account and takes
// no money: initialisation succeeds (or fails, when a test says so), a login
// answers with a development session id (the executable's --channel-sid, else
// QUORVEL_CHANNEL_SID, else a fixed one), a payment is traced and recorded,
// never charged, and the floating button, the user centre and exit only
// change state that tests can read. Answers come, like the real SDK's, as
// callbacks on a later turn of the main loop. It can also stand in for a
// channel whose players hold accounts of the game's own (ownAccounts): the
// game then asks for the account itself and logs in with it, not with a
// session id of the channel's.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Scope.h"

namespace platform::channel {

struct ChannelCallback {
  std::string type;  // "InitSDK", "Login", "Pay", ...
  int code = 0;
  std::map<std::string, std::string> data;
};

struct ChannelPayment {
  bool flag = false;
  int rmb = 0;
  int serverId = 0;
  std::string roleId, roleName, grade, customInfo;
};

class ChannelSdk {
 public:
  static constexpr const char* DevelopmentSessionId = "zarn-dev-session";
  static constexpr int InitFailureCode = -100;
  static constexpr int LoginClosedCode = -600;
  static constexpr int PayFailedCode = -200;
  static constexpr int PayCancelledCode = -300;
  // How the stand-in answers a payment: paid (code 0), failed, cancelled by
  // the player, or not at all.
  enum class PayAnswer { Success, Failure, Cancel, None };

  // Process-wide settings of the stand-in.
  static void setSessionId(std::string sid);  // empty: back to the environment or the default
  static std::string sessionId();
  static void setInitFails(bool fails);        // for tests
  static void setLoginFails(bool fails);       // for tests: -600 without a 0 before it
  static void setPayAnswer(PayAnswer answer);  // for tests; Success by default
  static void setOwnAccounts(bool own);        // false by default
  static bool ownAccounts();

  ChannelSdk();
  ~ChannelSdk();
  ChannelSdk(const ChannelSdk&) = delete;
  ChannelSdk& operator=(const ChannelSdk&) = delete;

  runtime::Subscription addCallbackListener(std::function<void(const ChannelCallback&)> fn);

  void setLogLevel(int level) { mLogLevel = level; }
  void setOrientation(int orientation) { mOrientation = orientation; }
  void initSDK(bool debugMode, int logLevel, int gameId, int cpId, int serverId,
               const std::string& serverName, bool a, bool b);
  void login(bool a, const std::string& text, const std::map<std::string, std::string>& extra);
  std::string getSid() const { return mSid; }
  void pay(bool a, int rmb, int serverId, const std::string& roleId, const std::string& roleName,
           const std::string& grade, const std::string& customInfo);
  void enterUserCenter();
  void createFloatButton();
  void showFloatButton(double x, double y, bool visible);
  void hideFloatButton();
  void destroyFloatButton();
  void exitSDK();

  // What the client has asked of it, for tests.
  int logLevel() const { return mLogLevel; }
  int orientation() const { return mOrientation; }
  int initCalls() const { return mInitCalls; }
  int loginCalls() const { return mLoginCalls; }
  bool floatButtonCreated() const { return mFloatCreated; }
  bool floatButtonShown() const { return mFloatShown; }
  int floatButtonShows() const { return mFloatShows; }
  int floatButtonHides() const { return mFloatHides; }
  int userCenterOpened() const { return mUserCenter; }
  bool exited() const { return mExited; }
  const std::vector<ChannelPayment>& payments() const { return mPayments; }

 private:
  void answer(ChannelCallback callback);

  runtime::ListenerList<const ChannelCallback&> mListeners;
  runtime::Scope mPending;
  std::string mSid;
  int mLogLevel = 0, mOrientation = 0, mInitCalls = 0, mLoginCalls = 0;
  bool mFloatCreated = false, mFloatShown = false, mExited = false;
  int mFloatShows = 0, mFloatHides = 0, mUserCenter = 0;
  std::vector<ChannelPayment> mPayments;
};

}  // namespace platform::channel
