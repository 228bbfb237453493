/*
 * Closes all screens by force and passes the login opener along as the callback of that closing.
 */
#include "client/view/login/RestartToLogin.h"

#include "client/Constants.h"
#include "client/view/ViewManager.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::login {

RestartToLogin::RestartToLogin(std::function<ViewManager*()> views,
                               std::function<void()> showLoginView)
    : mViews(std::move(views)), mShowLoginView(std::move(showLoginView)) {}

void RestartToLogin::forceCloseAllThenShowLogin() {
  ViewManager* views = mViews ? mViews() : nullptr;
  // An empty getter and a getter that returns null end up here alike.
  if (!views) {
    platform::runtime::trace("restart: no screen manager; the login screen opens at once");
    if (mShowLoginView) mShowLoginView();
    return;
  }
  // The callback is passed without being moved, so the member still holds it for another restart.
  views->batchCloseView(Constants::ViewBatchClose_FORCE, mShowLoginView);
}

}  // namespace quorvel::view::login
