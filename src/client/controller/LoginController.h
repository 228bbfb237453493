#pragma once
// Carries the player from the end of start-up into the city: the channel
// SDK's initialisation, the prologue, the login screen and the server
// choice, the channel login and the session opened with its session id, the
// server's login result (enter the game, create a lord, or a box), character
// creation, what the next start needs, and the login statistics. All game
// long it watches for a kick and a refused client version, and reports a
// failed or dropped connection.
//
// The screens it holds follow them: set on opening (the login screen's when
// it shows) and dropped by their close callbacks, which outlive the
// controller's resets, so a restart's forced close still clears them.
#include <functional>
#include <memory>
#include <string>

#include "client/Constants.h"
#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class User;
}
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
namespace quorvel::net {
class XNet;
}
namespace quorvel::view {
class AccountRegistration;
class RestartViews;
class ViewManager;
namespace login {
class PrologueView;
class Login2View;
class XuanZeQuFuView;
class ChuangJianView;
}  // namespace login
}  // namespace quorvel::view

namespace quorvel::controller {

class LoginController : public Controller {
 public:
  // Message box styles: OK and close, OK only.
  static constexpr int BoxOkClose = Constants::MsgBox_YesNo;
  static constexpr int BoxOkOnly = Constants::MsgBox_Yes;
  static constexpr const char* LoginFailedText = "登录失败";

  // What the flow reaches in other rooms; an empty function falls back to
  // the game root's controllers.
  struct Links {
    std::function<void(const std::string& text, std::function<void()> onOk,
                       std::function<void()> onClose, bool modal, int style)>
        showMessageBox;
    std::function<void(const ::xp::data::User*)> updateJunZhuModel;
    std::function<void(std::function<void()> onReady)> showMainScene;
  };

  explicit LoginController(std::string name = "Login");
  ~LoginController() override;

  void setLinks(Links links) { mLinks = std::move(links); }

  void showPrologueView();
  void showLoginView();
  void showXuanZeQuFuView();
  void showChuangJianView();
  void onBtnRandName();
  void onCreatingUser();
  // Registration of an own account: opens "ZhuCe" wired to the native
  // extension's sign-up. No step of the channel's road leads to it.
  void showZhuCeView();
  view::AccountRegistration& accountRegistration() { return *mRegistration; }

  // The restart's last step, for SystemController::setRestartViews: the
  // forced close of every screen, then the login screen.
  view::RestartViews* restartViews() const { return mRestartViews.get(); }

  // The screens held now.
  const std::shared_ptr<view::login::PrologueView>& prologueView() const { return mPrologueView; }
  const std::shared_ptr<view::login::Login2View>& loginView() const { return mLoginView; }
  const std::shared_ptr<view::login::XuanZeQuFuView>& xuanZeQuFuView() const {
    return mXuanZeQuFuView;
  }
  const std::shared_ptr<view::login::ChuangJianView>& chuangJianView() const {
    return mChuangJianView;
  }

 protected:
  void initEventWatcher() override;

 private:
  void onPrologueComplete();
  void login();
  void openSession();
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

  static std::string text(const std::string& key);
  static view::ViewManager* viewManager();
  static net::XNet* session();
  static std::shared_ptr<model::ServerModel> currentServer();

  Links mLinks;
  std::shared_ptr<view::login::PrologueView> mPrologueView;
  std::shared_ptr<view::login::Login2View> mLoginView;
  std::shared_ptr<view::login::XuanZeQuFuView> mXuanZeQuFuView;
  std::shared_ptr<view::login::ChuangJianView> mChuangJianView;
  platform::runtime::Subscription mPrologueListener;
  std::unique_ptr<view::RestartViews> mRestartViews;
  std::unique_ptr<view::AccountRegistration> mRegistration;
  // The screens' callbacks and the pending boxes: they live as long as the
  // controller, through its resets (the session's callbacks go with the
  // session's own reset).
  platform::runtime::Scope mScreens;
};

}  // namespace quorvel::controller
