/*
 * Runs the sign-up of a new account across its screen, the agreement screen and the message box.
 * show opens the screen with callbacks that wire its buttons and keep hold of it; a press on
 * register sends the typed values to the sign-up, whose answer comes back to onSignup. The
 * callbacks pass through mScope.guard, as they can fire after show has returned. mZhuCeView ties
 * the steps together: it is set on showing and cleared on closing, and while it is null signup
 * does nothing.
 */
#include "client/view/account/AccountRegistration.h"

#include "client/Constants.h"
#include "client/Context.h"
#include "client/aneext/AneExt.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/account/XieYiView.h"
#include "client/view/account/ZhuCeView.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

AccountRegistration::AccountRegistration(Context& context, Signup signup)
    : mContext(context), mSignup(std::move(signup)) {
  if (!mSignup)
    mSignup = [](const std::string& name, const std::string& passwd, SignupDone done) {
      aneext::AneExt::signup(name, passwd, std::move(done));
    };
}

AccountRegistration::~AccountRegistration() = default;

const char* AccountRegistration::failureTextKey(const std::string& reason) {
  if (reason == "network-error") return "SignupNetworkErr";
  if (reason == "wrong-name") return "SignupNameErr";
  return "SignupOtherErr";
}

std::string AccountRegistration::text(const std::string& key) const {
  // Without a text table the key itself is displayed.
  return mContext.textsPtr ? mContext.texts().getText(key) : key;
}

void AccountRegistration::show() {
  if (!mContext.hasScreens()) {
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
      auto& screens = mContext.screens();
      // getView makes or finds the same cached screen that openView then opens, so the text is set
      // before it shows.
      if (auto agreement = std::dynamic_pointer_cast<XieYiView>(screens.getView(XieYiView::Key)))
        agreement->setText(text(XieYiView::TextKey));
      screens.openView(XieYiView::Key);
    });
  });
  auto onClosed = mScope.guard([this](View& closed) {
    // Only the held screen's own closing clears the pointer.
    if (mZhuCeView.get() == &closed) mZhuCeView.reset();
  });
  mContext.screens().openView(ZhuCeView::Key, std::move(onShown), std::move(onBuilt),
                              std::move(onClosed));
}

void AccountRegistration::signup() {
  if (!mZhuCeView) return;
  auto done =
      mScope.guard([this](bool success, const std::string& reason) { onSignup(success, reason); });
  mSignup(mZhuCeView->userName(), mZhuCeView->password(), std::move(done));
}

void AccountRegistration::onSignup(bool success, const std::string& reason) {
  auto box = mContext.controllersPtr ? mContext.controllers().messageController() : nullptr;
  // Without a box neither outcome is shown, and the screen stays open even after a success.
  if (!box) {
    platform::runtime::trace("registration: no message box for the sign-up's answer");
    return;
  }
  // A failure leaves the screen open, so the input can be changed and sent again.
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
