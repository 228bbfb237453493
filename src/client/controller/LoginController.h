#pragma once
// Carries the player from the end of start-up into the city: the channel
// SDK's initialisation, the prologue, the login screen and the server
// choice, the channel login and the session opened with its session id, the
// server's login result (enter the game, create a lord, or a box), character
// creation, what the next start needs, and the login statistics. All game
// long it watches for a kick and a refused client version, and reports a
// failed or dropped connection.
//
// It holds no screen: it asks the stage which of its screens are there. Each
// box it asks for is traced, with whether it was shown or dropped because
// another box was open.
#include <functional>
#include <memory>
#include <string>

#include "client/Constants.h"
#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "platform/runtime/TimedWait.h"

namespace xp::login {
class Result;
}
namespace xp::xNet {
class Kick;
class KeyExchange;
}  // namespace xp::xNet
namespace quorvel::model {
class ServerModel;
}
namespace quorvel::view {
class RestartViews;
namespace login {
class ChuangJianView;
class XuanZeQuFuView;
}  // namespace login
}  // namespace quorvel::view

namespace quorvel::controller {

class AccountRegistration;

class LoginController : public Controller {
 public:
  // Message box styles: OK and close, OK only.
  static constexpr int BoxOkClose = Constants::MsgBox_YesNo;
  static constexpr int BoxOkOnly = Constants::MsgBox_Yes;
  static constexpr const char* LoginFailedText = "登录失败";
  // The local setting that keeps the own account's name while its box is ticked.
  static constexpr const char* RememberedNameKey = "userName";

  explicit LoginController(std::string name = "Login");
  ~LoginController() override;

  void showPrologueView();
  // The channel's login screen, or the own-account one when the channel's
  // players hold accounts of the game's own.
  void showLoginView();
  void showXuanZeQuFuView();
  void showChuangJianView();
  void onBtnRandName();
  void onCreatingUser();
  // Registration of an own account: opens "ZhuCe" wired to the native
  // extension's sign-up; the own-account login screen's register button
  // leads to it.
  void showZhuCeView();
  AccountRegistration& accountRegistration();

  // The restart's last step, for SystemController::setRestartViews: the
  // forced close of every screen, then the login screen.
  view::RestartViews* restartViews() const { return mRestartViews.get(); }

 protected:
  void initEventWatcher() override;
  // The registration road belongs to the session: it goes with it.
  void disposeEventWatcher() override;

 private:
  struct State {
    // The prologue has been asked for and has not completed.
    bool prologueAsked = false;
    // The channel's start, then the prologue's play, each named in the
    // trace with its time when it ends.
    platform::runtime::TimedWait channelStart, prologue;
  };

  void onPrologueComplete();
  void fillServerChoice(view::login::XuanZeQuFuView& view);
  void chooseServer(int row);
  void drawName(view::login::ChuangJianView& view);
  void login();
  void showOwnAccountLoginView();
  void ownAccountLogin();
  void openSession(const std::string& account, const std::string& password, bool crypto);
  bool atLoginScreen() const;
  void closeLoginScreen();
  void onLoginResult(const ::xp::login::Result& result);
  void onLoginSuccess();
  void onKeyExchange(const ::xp::xNet::KeyExchange& exchange);
  void onKick(const ::xp::xNet::Kick& kick);
  void setLoginOkEnabled(bool enabled);
  void showMessageBox(const std::string& text, std::function<void()> onOk = nullptr,
                      std::function<void()> onClose = nullptr, bool modal = true,
                      int style = BoxOkClose);
  void showSimpleMsg(const std::string& text) {
    showMessageBox(text, nullptr, nullptr, true, BoxOkOnly);
  }
  // A box that must be seen even when another box is open: the open one is
  // closed first (at most tries times, should others keep coming).
  void showMessageBoxOverAny(const std::string& text, std::function<void()> onOk, int style,
                             int tries);

  std::string text(const std::string& key) const;
  std::shared_ptr<model::ServerModel> currentServer() const;
  // The current server's name on a login screen; a list with none says so.
  template <typename Screen>
  void showCurrentServer(Screen& screen);

  PerSession<State> mState{this};
  // The lord's creation, answered by the next login result.
  CostlyRequest mCreateUser{this, "create the lord"};
  std::unique_ptr<view::RestartViews> mRestartViews;
  // Made at its first use, once the context is there.
  std::unique_ptr<AccountRegistration> mRegistration;
};

}  // namespace quorvel::controller
