#pragma once
// The one part of the client that talks to the distribution channel's SDK:
// initialisation before the prologue, the channel login and its session id,
// payments handed over by the recharge screens, the user centre, the floating
// button and the SDK's exit. It watches no wire message; the SDK object and
// the button's state live for the whole run, through restarts.
//
// A payment goes to the SDK only through confirmPayment, which the screen
// layer sets to a box naming the amount; without it a payment is refused and
// traced, so no automatic tap and no test can ever pay.
#include <functional>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Subscription.h"

namespace platform::channel {
class ChannelSdk;
struct ChannelCallback;
}  // namespace platform::channel

namespace quorvel::controller {

class MessageController;

class ZarnController : public Controller {
 public:
  // The channel's values for this game.
  static constexpr int GameId = 1001;
  static constexpr int CpId = 2001;
  static constexpr int ServerId = 3001;
  static constexpr const char* ServerName = "Quorvel";
  static constexpr bool DebugMode = false;
  static constexpr const char* InitFailedText = "ZarnSDK初始化失败，是否重试？";

  struct PayContext {
    std::string lordId = "0", lordName, lordLevel = "0";
    int companyId = -1, gameId = -1, serverId = -1;  // the session's; -1 before it has them
  };

  explicit ZarnController(std::string name = "Zarn");
  ~ZarnController() override;

  void initSDK(std::function<void()> onComplete);
  void login(std::function<void(bool success)> onComplete);
  const std::string& sid() const { return mSid; }
  // Whether the channel's players hold accounts of the game's own, so that
  // the game asks for the account itself instead of the channel's login.
  bool ownAccounts() const;
  // Hands a payment of rmb (above 0) to the confirmation, then to the SDK.
  // One payment in flight: until the channel answers "Pay" or PayTimeoutMs
  // pass, every further payment is refused.
  void pay(int rmb);
  static constexpr int64_t PayTimeoutMs = 60000;
  bool payInFlight() const { return mPayInFlight; }
  // What ends a payment in flight: the channel's code (0 paid), or nothing
  // when the wait ran out. Also called, with nothing, when one starts.
  enum class PayEvent { Started, Answered, TimedOut };
  platform::runtime::Subscription addPayListener(std::function<void(PayEvent, int code)> fn);
  void enterUserCenter();
  void showFlotButton();
  void hideFlotButton();
  void exitSDK();

  // "company:<id>,game:<id>,server:<id>", as the payment's custom text.
  static std::string payCustomInfo(int companyId, int gameId, int serverId);

  bool isInitSucceeded() const { return mIsInitSucceeded; }
  bool isLogined() const { return mIsLogined; }
  bool isFloatBtnShow() const { return mIsFloatBtnShow; }
  // Null until the first initSDK.
  platform::channel::ChannelSdk* sdk() const { return mSdk.get(); }

  // ---- Hooks of the screen layer (each has a safe default) ----
  // The retry box after a failed initialisation (OK and close); by default
  // the game's message box (dropped, leaving the initialisation pending, when
  // another box is open).
  std::function<void(const std::string& text, std::function<void()> ok,
                     std::function<void()> close)>
      showRetryBox;
  // Asks the player to confirm a payment of rmb; calls confirm only on yes.
  std::function<void(int rmb, std::function<void()> confirm)> confirmPayment;
  // Whether a full-screen screen is on stage; by default the context's screen manager's answer.
  std::function<bool()> hasFullScreenViewInStage;
  // The lord's and the session's values for a payment; by default from the context.
  std::function<PayContext()> payContext;

 private:
  void onSdkCallback(const platform::channel::ChannelCallback& callback);
  PayContext currentPayContext() const;
  // The context's answers when no hook is set.
  std::shared_ptr<MessageController> gameMessageController() const;
  bool gameHasFullScreenView() const;

  std::shared_ptr<platform::channel::ChannelSdk> mSdk;
  platform::runtime::Subscription mSdkListener;
  bool mIsInitSucceeded = false;
  bool mIsLogined = false;
  bool mIsFloatBtnShow = false;
  std::string mSid;
  std::function<void()> onInitComplete;
  std::function<void(bool)> onLoginComplete;
  void endPayment(PayEvent event, int code);
  bool mPayInFlight = false;
  platform::runtime::Subscription mPayTimeout;
  platform::runtime::ListenerList<PayEvent, int> mPayListeners;
};

}  // namespace quorvel::controller
