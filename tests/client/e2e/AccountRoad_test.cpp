// The own-account registration in the running game: the login flow's
// registration routine opens the screen from the real registry and pack.
#include <gtest/gtest.h>

#include "client/controller/LoginController.h"
#include "client/controller/login/AccountRegistration.h"
#include "client/e2e/GameRoot.h"
#include "client/view/ViewManager.h"
#include "client/view/account/ZhuCeView.h"

namespace e2e {
namespace {

class AccountRoad : public GameRoot {};

TEST_F(AccountRoad, TheRegistrationRoutineOpensTheRegistrationScreenAndItsAgreement) {
  startClient();
  login().showZhuCeView();
  ASSERT_TRUE(waitForView("ZhuCe"));
  EXPECT_TRUE(login().accountRegistration().zhuCeView());
  tapControl("ZhuCe", "Btn_XieYi");
  EXPECT_TRUE(waitForView("XieYi"));
}

}  // namespace
}  // namespace e2e
