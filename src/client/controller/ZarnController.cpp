/*
 * Passes the game's calls to the channel SDK and turns its answers back into game state. Answers
 * arrive in onSdkCallback, which sorts them by type and runs the completion stored by initSDK or
 * login. Initialisation has to succeed before login reaches the SDK. A payment is held by one
 * in-flight flag from the player's confirmation until endPayment, which either the channel's
 * answer or the timeout calls.
 */
#include "client/controller/ZarnController.h"

#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/model/ModelManager.h"
#include "client/net/XNet.h"
#include "client/view/ViewManager.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {
using platform::channel::ChannelCallback;
using platform::channel::ChannelSdk;
using platform::runtime::trace;

ZarnController::ZarnController(std::string name) : Controller(std::move(name)) {}

ZarnController::~ZarnController() = default;

std::string ZarnController::payCustomInfo(int companyId, int gameId, int serverId) {
  return "company:" + std::to_string(companyId) + ",game:" + std::to_string(gameId) +
         ",server:" + std::to_string(serverId);
}

void ZarnController::initSDK(std::function<void()> onComplete) {
  mIsInitSucceeded = false;
  onInitComplete = std::move(onComplete);
  // The SDK object and its listener are created once. A retry reuses them, so an answer is not
  // handled twice.
  if (!mSdk) {
    mSdk = std::make_shared<ChannelSdk>();
    // The SDK is ours for the run; its answers reach this controller only.
    mSdkListener =
        mSdk->addCallbackListener([this](const ChannelCallback& c) { onSdkCallback(c); });
  }
  mSdk->setLogLevel(2);
  mSdk->setOrientation(0);
  mSdk->initSDK(DebugMode, 2, GameId, CpId, ServerId, ServerName, true, false);
  showFlotButton();
}

bool ZarnController::ownAccounts() const { return platform::channel::ChannelSdk::ownAccounts(); }

void ZarnController::login(std::function<void(bool)> onComplete) {
  // The old login state is cleared before anything else, so that a previous session id cannot be
  // read while the new login is pending.
  mIsLogined = false;
  mSid.clear();
  onLoginComplete = std::move(onComplete);
  if (!mIsInitSucceeded || !mSdk) return;  // stays pending: the login screen waits for the init
  mSdk->login(false, "", {});
}

void ZarnController::onSdkCallback(const ChannelCallback& c) {
  if (c.type == "InitSDK") {
    if (c.code == 0) {
      mIsInitSucceeded = true;
      mSdk->createFloatButton();
      // The completion is moved out and cleared before it runs, so it runs once and may itself
      // call initSDK without its new completion being wiped.
      if (auto done = std::move(onInitComplete)) {
        onInitComplete = nullptr;
        done();
      }
      return;
    }
    // A failure leaves onInitComplete in place, and the retry hands it to initSDK again, so the
    // first caller is still told when a later attempt succeeds.
    auto retry = scope().guard([this] { initSDK(onInitComplete); });
    auto close = [] { platform::runtime::Runtime::current().exit(0); };
    trace("channel: initialisation failed (code " + std::to_string(c.code) + ")");
    if (showRetryBox) {
      showRetryBox(InitFailedText, retry, close);
    } else if (auto boxes = gameMessageController()) {
      boxes->showMessageBox(InitFailedText, retry, close, true, Constants::MsgBox_YesNo);
    }
    return;
  }
  // Code 0 merely records the session; the completion waits for the login window to close. Code 0
  // followed by LoginClosedCode reports true, and LoginClosedCode alone reports false.
  if (c.type == "Login") {
    if (c.code == 0) {
      mSid = mSdk->getSid();
      mIsLogined = true;
    } else if (c.code == ChannelSdk::LoginClosedCode) {
      if (auto done = std::move(onLoginComplete)) {
        onLoginComplete = nullptr;
        done(mIsLogined);
      }
    }
  }
  if (c.type == "Pay") {
    trace("channel: payment answered (code " + std::to_string(c.code) + ")");
    // An answer that comes after the timeout finds no payment in flight and is traced without
    // reaching the listeners.
    if (mPayInFlight) endPayment(PayEvent::Answered, c.code);
  }
  // "Logout", "ShowFloatButton", "EnterUserCenter", "EnterUI": nothing.
}

std::shared_ptr<MessageController> ZarnController::gameMessageController() const {
  if (!hasContext() || !ctx().controllersPtr) return nullptr;
  return ctx().controllers().messageController();
}

bool ZarnController::gameHasFullScreenView() const {
  return hasContext() && ctx().hasScreens() && ctx().screens().hasFullScreenViewInStage();
}

// A payContext hook replaces the whole lookup. Otherwise each part that is unavailable keeps its
// default: no network leaves the ids at -1, no JunZhu model leaves lord id and level at "0".
ZarnController::PayContext ZarnController::currentPayContext() const {
  if (payContext) return payContext();
  PayContext pay;
  if (!hasContext()) return pay;
  if (auto* net = ctx().netPtr) {
    pay.companyId = net->companyid();
    pay.gameId = net->gameid();
    pay.serverId = net->serverid();
  }
  if (auto* models = ctx().modelsPtr; models && models->hasModel("JunZhu")) {
    auto lord = models->getModel("JunZhu");
    pay.lordId = std::to_string(lord->getValue("id").asInt());
    pay.lordName = lord->getValue("kingName").asText();
    pay.lordLevel = std::to_string(lord->getValue("level").asInt());
  }
  return pay;
}

void ZarnController::pay(int rmb) {
  if (rmb <= 0 || !mSdk) return;
  if (!confirmPayment) {
    trace("channel: payment of " + std::to_string(rmb) +
          " refused: no confirmation box to ask the player");
    return;
  }
  if (mPayInFlight) {
    trace("channel: payment of " + std::to_string(rmb) + " refused: another is in flight");
    return;
  }
  // The confirmation may be answered much later, so it holds the SDK weakly and gives up if the
  // object is gone.
  std::weak_ptr<ChannelSdk> sdk = mSdk;
  confirmPayment(rmb, scope().guard([this, sdk, rmb] {
    auto s = sdk.lock();
    if (!s) return;
    // Checked again because two confirmations can be open before either is accepted; the second
    // one accepted is refused here.
    if (mPayInFlight) {
      trace("channel: payment of " + std::to_string(rmb) + " refused: another is in flight");
      return;
    }
    // The flag and the timeout are set before the SDK is called, so an answer given during that
    // call already counts as ending this payment.
    mPayInFlight = true;
    // A member's subscription: the wait outlives a restart, as the payment does.
    mPayTimeout = platform::runtime::Runtime::current().timers().setTimeout(
        PayTimeoutMs, [this] { endPayment(PayEvent::TimedOut, 0); });
    mPayListeners.dispatch("channel", "pay", PayEvent::Started, 0);
    // The lord and session values are read on confirmation, not when the box opened.
    const PayContext pay = currentPayContext();
    s->pay(true, rmb, ServerId, pay.lordId, pay.lordName, pay.lordLevel,
           payCustomInfo(pay.companyId, pay.gameId, pay.serverId));
  }));
}

// State is reset before the listeners are told, so a listener may start another payment at once.
// Dropping the timeout keeps it from ending that later payment.
void ZarnController::endPayment(PayEvent event, int code) {
  mPayInFlight = false;
  mPayTimeout = {};
  mPayListeners.dispatch("channel", "pay", event, code);
}

platform::runtime::Subscription ZarnController::addPayListener(
    std::function<void(PayEvent, int)> fn) {
  return mPayListeners.add(std::move(fn));
}

void ZarnController::enterUserCenter() {
  if (mSdk) mSdk->enterUserCenter();
}

void ZarnController::showFlotButton() {
  if (mIsFloatBtnShow || !mSdk) return;
  // Returning here leaves the flag false, so a later call can still show the button once no
  // full-screen view is on stage.
  if (hasFullScreenViewInStage ? hasFullScreenViewInStage() : gameHasFullScreenView()) return;
  mSdk->showFloatButton(100, 1.7, true);
  mIsFloatBtnShow = true;
}

void ZarnController::hideFlotButton() {
  if (!mIsFloatBtnShow || !mSdk) return;
  mSdk->hideFloatButton();
  mIsFloatBtnShow = false;
}

void ZarnController::exitSDK() {
  if (!mSdk) return;
  mSdk->destroyFloatButton();
  mSdk->exitSDK();
}

}  // namespace quorvel::controller
