#pragma once
// The restart's last step: every screen on the stage is closed at once,
// whatever its flags, and once the last has closed the login screen opens.
#include <functional>

#include "client/view/RestartViews.h"

namespace quorvel::view {
class ViewManager;
}

namespace quorvel::view::login {

class RestartToLogin final : public RestartViews {
 public:
  // Both are asked at the moment of the restart: the screen manager may be
  // made after this object.
  RestartToLogin(std::function<ViewManager*()> views, std::function<void()> showLoginView);
  void forceCloseAllThenShowLogin() override;

 private:
  std::function<ViewManager*()> mViews;
  std::function<void()> mShowLoginView;
};

}  // namespace quorvel::view::login
