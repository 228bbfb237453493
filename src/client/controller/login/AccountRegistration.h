#pragma once
// The registration road of an own account: opens the registration screen,
// hands a press that passes its checks to the sign-up with the typed number
// and password, and answers with a box. The login flow's controller holds
// one and calls show() from its registration routine; nothing else opens
// the screen.
//
// The number and the password go from the screen's inputs straight into the
// sign-up call; this class keeps neither and writes neither to the trace.
#include <functional>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/view/account/ZhuCeView.h"

namespace quorvel::controller {

// A controller of the login flow's own, not of the registry: it lives as
// long as the login controller that made it.
class AccountRegistration : public Controller {
 public:
  using SignupDone = std::function<void(bool success, const std::string& reason)>;
  using Signup =
      std::function<void(const std::string& name, const std::string& passwd, SignupDone done)>;

  // The screens, the message boxes and the texts come from the context; the
  // sign-up is the native extension's (AneExt::signup) unless given.
  explicit AccountRegistration(Context& context, Signup signup = nullptr);
  ~AccountRegistration() override;

  // Opens "ZhuCe": once built, its agreement button opens "XieYi"; each
  // showing wires its register button to the sign-up; its closing forgets it.
  void show();
  // The registration screen while it is on the stage; null otherwise.
  view::ZhuCeView* zhuCeView() const { return inStage<view::ZhuCeView>(); }

  // The text key of a failed sign-up's reason.
  static const char* failureTextKey(const std::string& reason);

 private:
  void signup();
  void onSignup(bool success, const std::string& reason);
  std::string text(const std::string& key) const;

  Signup mSignup;
};

}  // namespace quorvel::controller
