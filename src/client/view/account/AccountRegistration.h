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

#include "platform/runtime/Scope.h"

namespace quorvel {
class Context;
}

namespace quorvel::view {

class ZhuCeView;

class AccountRegistration {
 public:
  using SignupDone = std::function<void(bool success, const std::string& reason)>;
  using Signup =
      std::function<void(const std::string& name, const std::string& passwd, SignupDone done)>;

  // The screens, the message boxes and the texts come from the context; the
  // sign-up is the native extension's (AneExt::signup) unless given.
  explicit AccountRegistration(Context& context, Signup signup = nullptr);
  ~AccountRegistration();
  AccountRegistration(const AccountRegistration&) = delete;
  AccountRegistration& operator=(const AccountRegistration&) = delete;

  // Opens "ZhuCe": once built, its agreement button opens "XieYi"; each
  // showing wires its register button to the sign-up; its closing forgets it.
  void show();
  // The registration screen while it is held; null otherwise.
  const std::shared_ptr<ZhuCeView>& zhuCeView() const { return mZhuCeView; }

  // The text key of a failed sign-up's reason.
  static const char* failureTextKey(const std::string& reason);

 private:
  void signup();
  void onSignup(bool success, const std::string& reason);
  std::string text(const std::string& key) const;

  Context& mContext;
  Signup mSignup;
  std::shared_ptr<ZhuCeView> mZhuCeView;
  // The screens' and the sign-up's callbacks; gone with the road.
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::view
