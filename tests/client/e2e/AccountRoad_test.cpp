// The own-account screens in the running game: the login flow's
// registration routine opens the screen from the real registry and pack, and
// a channel whose players hold accounts of the game's own logs in through the
// own-account login screen.
#include <gtest/gtest.h>
#include <nettle/md5.h>

#include <string>
#include <vector>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/LoginController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/controller/login/AccountRegistration.h"
#include "client/e2e/GameRoot.h"
#include "client/e2e/KnownLord.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/view/ViewManager.h"
#include "client/view/account/LoginView.h"
#include "client/view/account/ZhuCeView.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "client/xp/Messages.h"
#include "platform/channel/ChannelSdk.h"

namespace e2e {
namespace {

using quorvel::view::LoginView;

// What the server checks under its challenge: the digest of name and password.
std::string digest(const std::string& text) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t out[MD5_DIGEST_SIZE];
  md5_digest(&ctx, MD5_DIGEST_SIZE, out);
  return std::string(reinterpret_cast<const char*>(out), MD5_DIGEST_SIZE);
}

class AccountRoad : public GameRoot {};

TEST_F(AccountRoad, TheRegistrationRoutineOpensTheRegistrationScreenAndItsAgreement) {
  startClient();
  login().showZhuCeView();
  ASSERT_TRUE(waitForView("ZhuCe"));
  EXPECT_TRUE(login().accountRegistration().zhuCeView());
  tapControl("ZhuCe", "Btn_XieYi");
  EXPECT_TRUE(waitForView("XieYi"));
}

class OwnAccountRoad : public GameRoot {
 protected:
  OwnAccountRoad() { platform::channel::ChannelSdk::setOwnAccounts(true); }
  ~OwnAccountRoad() override { platform::channel::ChannelSdk::setOwnAccounts(false); }

  void toLoginScreen() {
    startClient();
    showPrologue();
    ASSERT_TRUE(waitForView("Prologue"));
    tap(*views().getInStageView("Prologue"));
    ASSERT_TRUE(waitForView("Login"));
  }
  void fill(const std::string& name, const std::string& password) {
    auto* v = screen<LoginView>();
    ASSERT_NE(v, nullptr);
    v->mTextInputName->setText(name);
    v->mTextInputPassword->setText(password);
  }
  quorvel::controller::SystemController& settingsOf() const {
    return *game().controllerManager()->systemController();
  }
  int channelLogins() const {
    auto* sdk = game().controllerManager()->zarnController()->sdk();
    return sdk ? sdk->loginCalls() : 0;
  }
};

TEST_F(OwnAccountRoad, TheTypedAccountOpensTheSessionAndOnlyATickedNameIsKept) {
  peer::PeerOptions options;
  options.account = "lord7";
  options.passwordBytes = digest("lord7secret7");
  startServer(kKnownLord, options);
  toLoginScreen();
  EXPECT_FALSE(inStage("Login2"));
  auto* v = screen<LoginView>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->mTextInputFuWuQi->text(), systemModel().currentServer()->serverName());

  // A missing name or password asks nothing of the server.
  struct Missing {
    const char* name;
    const char* password;
  } missing[] = {{"", "secret7"}, {"lord7", ""}, {"", ""}};
  for (const auto& m : missing) {
    SCOPED_TRACE(std::string(m.name) + "/" + m.password);
    fill(m.name, m.password);
    tapControl("Login", "BtnOK");
    run(200);
    EXPECT_EQ(openBox(), text("ErrNamePwd"));
    pressOk();
  }
  EXPECT_EQ(server->peer().last("xp.login.Login"), nullptr);

  fill("lord7", "secret7");
  screen<LoginView>()->setRememberUserName(true);
  tapControl("Login", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return !inStage("Login"); }));
  ASSERT_TRUE(runUntil([&] { return inStage("MainHead"); }));
  EXPECT_EQ(channelLogins(), 0);  // the channel's own login is never asked
  EXPECT_EQ(settingsOf().getLocalInfo(quorvel::controller::LoginController::RememberedNameKey),
            "lord7");

  // Back at the screen, the name is there and the password is not; with the
  // box cleared, the next login forgets the name.
  settingsOf().restart();
  ASSERT_TRUE(waitForView("Login"));
  v = screen<LoginView>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->textInputNameValue(), "lord7");
  EXPECT_TRUE(v->rememberUserName());
  EXPECT_EQ(v->textInputPasswordValue(), "");
  EXPECT_TRUE(v->btnOkEnabled());
  fill("lord7", "secret7");
  v->setRememberUserName(false);
  tapControl("Login", "BtnOK");
  ASSERT_TRUE(runUntil([&] { return !inStage("Login"); }));
  EXPECT_EQ(settingsOf().getLocalInfo(quorvel::controller::LoginController::RememberedNameKey),
            std::nullopt);
}

TEST_F(OwnAccountRoad, TheScreensButtonsLeadToTheServerChoiceAndTheRegistration) {
  startServer(kKnownLord);
  toLoginScreen();
  tapControl("Login", "Btn_Server");
  ASSERT_TRUE(waitForView("XuanZeQuFu"));
  auto* choice = screen<quorvel::view::login::XuanZeQuFuView>();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->selectedIndex(), 0);
  tapControl("XuanZeQuFu", "Btn_JueDing");
  ASSERT_TRUE(runUntil([&] { return !inStage("XuanZeQuFu"); }));
  EXPECT_EQ(screen<LoginView>()->mTextInputFuWuQi->text(),
            systemModel().currentServer()->serverName());

  tapControl("Login", "Btn_Reg");
  ASSERT_TRUE(waitForView("ZhuCe"));
  tapControl("ZhuCe", "Btn_XieYi");
  EXPECT_TRUE(waitForView("XieYi"));
}

}  // namespace
}  // namespace e2e
