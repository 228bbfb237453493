#include "client/view/account/AccountRegistration.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/aneext/AneExt.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/account/ZhuCeView.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

AccountRegistration::AccountRegistration() = default;

AccountRegistration::~AccountRegistration() = default;

const char* AccountRegistration::failureTextKey(const std::string& reason) {
  if (reason == "network-error") return "SignupNetworkErr";
  if (reason == "wrong-name") return "SignupNameErr";
  return "SignupOtherErr";
}

ViewManager* AccountRegistration::views() const {
  if (mLinks.views) return mLinks.views;
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

controller::MessageController* AccountRegistration::boxes() const {
  if (mLinks.boxes) return mLinks.boxes;
  auto* game = Game::instance();
  auto* controllers = game ? game->controllerManager() : nullptr;
  return controllers ? controllers->messageController().get() : nullptr;
}

std::string AccountRegistration::text(const std::string& key) const {
  const utils::TextTable* texts = mLinks.texts;
  if (!texts) {
    auto* game = Game::instance();
    texts = game ? game->textTable() : nullptr;
  }
  return texts ? texts->getText(key) : key;
}

void AccountRegistration::show() {
  auto* manager = views();
  if (!manager) {
    platform::runtime::trace("registration: no screen manager");
    return;
  }
  auto onShown = mScope.guard([this](View& shown) {
    mZhuCeView = std::dynamic_pointer_cast<ZhuCeView>(shown.shared_from_this());
    if (mZhuCeView) mZhuCeView->onBtnZhuCe = mScope.guard([this] { signup(); });
  });
  auto onBuilt = mScope.guard([this](View& built) {
    auto* screen = dynamic_cast<ZhuCeView*>(&built);
    if (!screen) return;
    screen->onBtnXieYi = mScope.guard([this] {
      if (auto* manager = views()) manager->openView("XieYi");
    });
  });
  auto onClosed = mScope.guard([this](View& closed) {
    if (mZhuCeView.get() == &closed) mZhuCeView.reset();
  });
  manager->openView("ZhuCe", std::move(onShown), std::move(onBuilt), std::move(onClosed));
}

void AccountRegistration::signup() {
  if (!mZhuCeView) return;
  auto done =
      mScope.guard([this](bool success, const std::string& reason) { onSignup(success, reason); });
  if (mLinks.signup)
    mLinks.signup(mZhuCeView->userName(), mZhuCeView->password(), std::move(done));
  else
    aneext::AneExt::signup(mZhuCeView->userName(), mZhuCeView->password(), std::move(done));
}

void AccountRegistration::onSignup(bool success, const std::string& reason) {
  auto* box = boxes();
  if (!box) {
    platform::runtime::trace("registration: no message box for the sign-up's answer");
    return;
  }
  if (!success) {
    box->showSimpleMsg(text(failureTextKey(reason)));
    return;
  }
  // The screen closes at OK, when it is still held by then.
  auto closeScreen = mScope.guard([this] {
    if (mZhuCeView) mZhuCeView->close();
  });
  box->showMessageBox(text("SignupSuccessTip"), std::move(closeScreen), nullptr, true,
                      Constants::MsgBox_Yes);
}

}  // namespace quorvel::view
