/*
 * Runs a registration from the opened screen to the answer box. A press of the register button
 * reads the inputs and calls the sign-up, whose answer comes back through a callback to
 * onSignup(). A failure shows its reason and leaves the screen open for another try; a success
 * closes the screen once the box is confirmed.
 */
#include "client/controller/login/AccountRegistration.h"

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

namespace quorvel::controller {

AccountRegistration::AccountRegistration(Context& context, Signup signup)
    : Controller("AccountRegistration"), mSignup(std::move(signup)) {
  // Calling an empty std::function throws, so a missing sign-up is replaced here, before a press
  // can reach it.
  if (!mSignup)
    mSignup = [](const std::string& name, const std::string& passwd, SignupDone done) {
      aneext::AneExt::signup(name, passwd, std::move(done));
    };
  // The context is set first so that it is in place when init() runs.
  setContext(&context);
  init();
}

AccountRegistration::~AccountRegistration() = default;

// A reason not listed here, an empty one included, gets the general error text.
const char* AccountRegistration::failureTextKey(const std::string& reason) {
  if (reason == "network-error") return "SignupNetworkErr";
  if (reason == "wrong-name") return "SignupNameErr";
  return "SignupOtherErr";
}

// Without a text table the key itself is shown, so a box still says something.
std::string AccountRegistration::text(const std::string& key) const {
  return ctx().textsPtr ? ctx().texts().getText(key) : key;
}

void AccountRegistration::show() {
  if (!ctx().hasScreens()) {
    platform::runtime::trace("registration: no screen manager");
    return;
  }
  openView<view::ZhuCeView>(
      {.shown = [this](view::ZhuCeView& v) { connect(v.onBtnZhuCe, [this] { signup(); }); },
       .built =
           [this](view::ZhuCeView& v) {
             connect(v.onBtnXieYi, [this] {
               if (auto* agreement = getView<view::XieYiView>())
                 agreement->setText(text(view::XieYiView::TextKey));
               openView<view::XieYiView>();
             });
           }});
}

void AccountRegistration::signup() {
  // Null when the screen has left the stage; the press is then dropped, as there are no inputs to
  // read.
  auto* screen = zhuCeView();
  if (!screen) return;
  // The callback captures this and may be called long after the press, so it goes through the
  // controller's scope.
  auto done =
      scope().guard([this](bool success, const std::string& reason) { onSignup(success, reason); });
  mSignup(screen->userName(), screen->password(), std::move(done));
}

void AccountRegistration::onSignup(bool success, const std::string& reason) {
  auto box = ctx().controllersPtr ? ctx().controllers().messageController() : nullptr;
  // Without a box even a successful answer ends in the trace, and the screen stays open.
  if (!box) {
    platform::runtime::trace("registration: no message box for the sign-up's answer");
    return;
  }
  if (!success) {
    box->showSimpleMsg(text(failureTextKey(reason)));
    return;
  }
  // The screen closes at OK, when it is still there by then.
  box->showMessageBox(text("SignupSuccessTip"),
                      scope().guard([this] { closeView<view::ZhuCeView>(); }), nullptr, true,
                      Constants::MsgBox_Yes);
}

}  // namespace quorvel::controller
