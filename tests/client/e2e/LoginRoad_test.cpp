// The login road end to end, in process: the client's start-up on the
// sample pack, the stand-in server on loopback, the manual clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/Game.h"
#include "client/aneext/AneExt.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/LoginController.h"
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/e2e/GameRoot.h"
#include "client/e2e/KnownLord.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/DeviceUtil.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "client/view/login/ChuangJianView.h"
#include "client/view/login/Login2View.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "client/xp/Messages.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/nativeext/ExtensionContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace e2e {
namespace {

using quorvel::view::login::ChuangJianView;
using quorvel::view::login::Login2View;
using quorvel::view::login::XuanZeQuFuView;

constexpr const char* kNewAccount = R"(
user_id: "20001"
game_id: 1
server_id: 1
company_id: 1
at_login { [type.googleapis.com/xp.login.Result] { errcode: 1 } }
rule {
  on: "xp.login.CreateUser"
  answer { send { [type.googleapis.com/xp.login.Result] { errcode: 30 } } }
  answer { send { [type.googleapis.com/xp.login.Result] { errcode: 0 user { } } } }
}
)";

class LoginRoad : public GameRoot {
 protected:
  // From the start to the login screen through the prologue, ended by a touch.
  void toLoginScreen() {
    startClient();
    showPrologue();
    ASSERT_TRUE(waitForView("Prologue"));
    tap(*views().getInStageView("Prologue"));
    ASSERT_TRUE(waitForView("Login2"));
  }
  quorvel::model::JunZhuModel& lord() { return *game().modelManager()->junZhuModel(); }
  int enterGames() const {
    int n = 0;
    for (const auto& name : server->peer().received()) n += name == "xp.req.EnterGame";
    return n;
  }
  int createUsers() const {
    int n = 0;
    for (const auto& name : server->peer().received()) n += name == "xp.login.CreateUser";
    return n;
  }
  bool okEnabled(const std::string& viewKey) {
    auto ok = std::dynamic_pointer_cast<platform::ui::Button>(control(viewKey, "BtnOK"));
    return ok && ok->isEnabled();
  }
};

TEST_F(LoginRoad, ANewAccountGoesThroughThePrologueServerChoiceAndCreationIntoTheGame) {
  startServer(kNewAccount);
  toLoginScreen();
  EXPECT_FALSE(inStage("Prologue"));
  const std::string serverName = systemModel().currentServer()->serverName();
  auto field =
      std::dynamic_pointer_cast<platform::ui::TextInput>(control("Login2", "TextInputFuWuQi"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), serverName);

  // The server choice preselects the default server and confirms it.
  tapControl("Login2", "Btn_Server");
  ASSERT_TRUE(waitForView("XuanZeQuFu"));
  EXPECT_EQ(screen<XuanZeQuFuView>()->selectedIndex(), 0);
  tapControl("XuanZeQuFu", "Btn_JueDing");
  ASSERT_TRUE(runUntil([&] { return screen<XuanZeQuFuView>() == nullptr; }));

  // Login: the session opens to the server, which finds no lord.
  tapControl("Login2", "BtnOK");
  EXPECT_TRUE(runUntil([&] { return !okEnabled("Login2") || inStage("ChuangJian"); }));
  ASSERT_TRUE(waitForView("ChuangJian"));
  EXPECT_TRUE(runUntil([&] { return !inStage("Login2"); }));
  auto* create = screen<ChuangJianView>();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->currentHead(), 1);
  EXPECT_FALSE(create->roleName().empty());
  EXPECT_TRUE(okEnabled("ChuangJian"));

  // A name with a filtered word never leaves the client.
  create->setRoleName("坏人将军");
  tapControl("ChuangJian", "BtnOK");
  run(100);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("IllegalName")});
  EXPECT_EQ(boxes.back().style, 2);
  EXPECT_EQ(server->peer().last("xp.login.CreateUser"), nullptr);
  pressOk();

  // The server refuses the first good name; the screen stays for another.
  // Quick taps before its answer create one lord only.
  create->setRoleName("林远");
  tapControl("ChuangJian", "Radio_Shu");
  for (int press = 0; press < 15; ++press) tapControl("ChuangJian", "BtnOK");
  auto sent = server->waitFor<xp::login::CreateUser>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->name(), "林远");
  EXPECT_EQ(sent->head(), 2);
  ASSERT_TRUE(runUntil([&] { return boxes.size() == 2; }));
  EXPECT_EQ(boxes[1].text, text("DuplicateName"));
  EXPECT_EQ(createUsers(), 1);
  EXPECT_TRUE(okEnabled("ChuangJian"));  // the answer lets the next try go
  EXPECT_TRUE(inStage("ChuangJian"));
  EXPECT_EQ(create->roleName(), "林远");
  pressOk();

  // The second try enters the game: the creation screen closes.
  tapControl("ChuangJian", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::CreateUser>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return screen<ChuangJianView>() == nullptr; }));
  EXPECT_TRUE(runUntil([&] { return !inStage("ChuangJian"); }));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(game().controllerManager()->systemController()->getLocalInfo("lastHostName"),
            serverName);
  // The city and its bars: the head bar's first showing enters the game, once.
  ASSERT_NE(server->waitFor<xp::req::EnterGame>(), nullptr);
  EXPECT_TRUE(inStage("MainHead"));
  EXPECT_TRUE(systemModel().hasEnterGame());
  run(3000);
  EXPECT_EQ(enterGames(), 1);
}

TEST_F(LoginRoad, AKickInTheGameRestartsToTheLoginScreenWithoutThePrologue) {
  startServer(kKnownLord);
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return screen<Login2View>() == nullptr; }));
  EXPECT_EQ(lord().kingName(), "赵守城");
  EXPECT_EQ(lord().level(), 7);
  ASSERT_TRUE(runUntil([&] { return enterGames() == 1; }));
  // The login statistics: the user id, the channel account, the hardware
  // address, the game and the server.
  auto* extension = quorvel::aneext::AneExt::extContext();
  ASSERT_NE(extension, nullptr);
  std::vector<platform::nativeext::ExtArg> stat;
  for (const auto& call : extension->calls())
    if (call.name == "ffiStat") stat = call.args;
  ASSERT_EQ(stat.size(), 5u);
  EXPECT_EQ(std::get<std::string>(stat[0]), "10001");
  EXPECT_EQ(std::get<std::string>(stat[1]), game().controllerManager()->zarnController()->sid());
  EXPECT_EQ(std::get<std::string>(stat[2]), quorvel::utils::DeviceUtil::macAddress());
  EXPECT_EQ(std::get<int64_t>(stat[3]), 4);
  EXPECT_EQ(std::get<int64_t>(stat[4]), 5);

  server->peer().kickAll(xp::xNet::ERR_NAME_PWD);
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  run(500);
  ASSERT_EQ(boxTexts(), std::vector<std::string>{text("ErrNamePwd")});
  EXPECT_EQ(dropped, std::vector<std::string>{text("Disconnect")});  // the connection's end
  EXPECT_EQ(boxes[0].style, 2);
  pressOk();
  ASSERT_TRUE(waitForView("Login2"));
  EXPECT_FALSE(inStage("Prologue"));
  EXPECT_TRUE(traces.contains("system: restart"));
  EXPECT_TRUE(okEnabled("Login2"));
  EXPECT_EQ(lord().kingName(), "");                   // the models were reset
  EXPECT_NE(systemModel().currentServer(), nullptr);  // the server list was kept
}

TEST_F(LoginRoad, AKickAtTheLoginScreenOnlyClosesItsBox) {
  startServer(kKnownLord);
  toLoginScreen();
  // The server answers the login, but the screen is held until the city opens:
  // kick before that by making the city wait.
  holdTheCity();
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  run(200);
  EXPECT_FALSE(okEnabled("Login2"));  // a login under way
  server->peer().kickAll(99);
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0].text, text("UnkonwErr"));
  pressOk();
  run(1000);
  EXPECT_FALSE(traces.contains("system: restart"));
  EXPECT_TRUE(inStage("Login2"));
  EXPECT_TRUE(okEnabled("Login2"));
}

TEST_F(LoginRoad, ARefusedClientVersionShowsItsBox) {
  peer::PeerOptions options;
  options.keyExchangeError = xp::xNet::ERR_VERSION;
  startServer(kKnownLord, options);
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0].text, text("ErrVersion"));
  EXPECT_EQ(boxes[0].style, 2);
  EXPECT_TRUE(inStage("Login2"));
}

TEST_F(LoginRoad, ADropAfterLoginShowsDisconnectThenConnectFailAndNothingMore) {
  startServer(kKnownLord);
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return !inStage("Login2"); }));
  server->peer().stop();
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("Disconnect")});
  EXPECT_EQ(boxes[0].style, 1);
  pressOk();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{text("Disconnect"), text("ConnectFail")}));
  run(10000);  // no reconnection after the key exchange
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(server->peer().accepted(), 1u);
}

// The session drops while the lord's creation waits for its answer: the
// creation is released, its button given back, and the player is told of
// the drop alone; a press after it puts nothing more on the wire.
TEST_F(LoginRoad, ADropWhileTheLordIsCreatedGivesTheButtonBackAndSendsNoSecondLord) {
  startServer(R"(
at_login { [type.googleapis.com/xp.login.Result] { errcode: 1 } }
rule { on: "xp.login.CreateUser" }
)");
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_TRUE(waitForView("ChuangJian"));
  screen<ChuangJianView>()->setRoleName("林远");
  tapControl("ChuangJian", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::CreateUser>(), nullptr);
  run(100);
  EXPECT_FALSE(okEnabled("ChuangJian"));  // waiting for the answer

  server->peer().stop();
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  EXPECT_TRUE(traces.contains("create the lord: the session ended before its answer"));
  EXPECT_TRUE(okEnabled("ChuangJian"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("Disconnect")});
  pressOk();
  EXPECT_EQ(openBox(), text("ConnectFail"));
  pressOk();

  tapControl("ChuangJian", "BtnOK");
  run(500);
  EXPECT_EQ(openBox(), text(quorvel::controller::CostlyRequest::CannotSendText));
  pressOk();
  run(quorvel::controller::CostlyRequest::TimeoutMs);
  EXPECT_EQ(openBox(), "");
  EXPECT_TRUE(okEnabled("ChuangJian"));
  EXPECT_EQ(createUsers(), 1);
}

TEST_F(LoginRoad, WithoutACurrentServerTheLoginIsRefusedWithABox) {
  startServer(kKnownLord);
  startClient();
  systemModel().setCurrentServer(nullptr);
  login().showLoginView();
  ASSERT_TRUE(waitForView("Login2"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("ServerListError")});
  pressOk();
  tapControl("Login2", "BtnOK");
  run(3000);
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{text("ServerListError"), text("ServerListError")}));
  EXPECT_EQ(server->peer().accepted(), 0u);
  EXPECT_TRUE(okEnabled("Login2"));
}

// A kick meeting an open box: the open box gives way, the kick's box shows
// and its OK still restarts the client.
TEST_F(LoginRoad, AKickThatMeetsAnOpenBoxIsStillShownAndStillRestarts) {
  startServer(kKnownLord);
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return screen<Login2View>() == nullptr; }));
  int otherActions = 0;
  game().controllerManager()->messageController()->showMessageBox(
      "别的提示", [&] { ++otherActions; }, [&] { ++otherActions; });
  ASSERT_TRUE(waitForView("TiShi"));

  server->peer().kickAll(xp::xNet::ERR_KICK_FORCE_LOGIN);
  ASSERT_TRUE(runUntil([&] { return openBox() == text("UnkonwErr"); }));
  ASSERT_TRUE(waitForView("TiShi"));
  pressOk();
  ASSERT_TRUE(waitForView("Login2"));
  EXPECT_TRUE(traces.contains("system: restart"));
  EXPECT_FALSE(inStage("Prologue"));
  EXPECT_EQ(otherActions, 0);  // the box that gave way answered nothing
}

TEST_F(LoginRoad, AFailedChannelLoginShowsItsBoxAndOpensNoSession) {
  startServer(kKnownLord);
  toLoginScreen();
  platform::channel::ChannelSdk::setLoginFails(true);
  tapControl("Login2", "BtnOK");
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0].text, "登录失败");
  EXPECT_EQ(boxes[0].style, 1);
  run(2000);
  EXPECT_EQ(server->peer().accepted(), 0u);
  EXPECT_TRUE(okEnabled("Login2"));
}

TEST_F(LoginRoad, AServerThatCannotBeReachedEndsInConnectFailAfterTheTries) {
  peer::PeerOptions options;
  options.refuse = true;
  startServer(kKnownLord, options);
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  run(100);
  EXPECT_FALSE(okEnabled("Login2"));
  // Ten more tries, 3 s apart, before the session gives up.
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }, 60000));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("ConnectFail")});
  EXPECT_TRUE(okEnabled("Login2"));
}

// A refused login: the code's box (none for a code the client does not
// know), the login screen stays and its OK button works again.
struct RefusalCase {
  int code;
  const char* textKey;  // empty: no box
};

class LoginRefusal : public LoginRoad, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusal, ShowsTheCodesBoxAndGivesTheOkButtonBack) {
  const RefusalCase c = GetParam();
  startServer("at_login { [type.googleapis.com/xp.login.Result] { errcode: " +
              std::to_string(c.code) + " } }");
  toLoginScreen();
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  run(500);
  if (*c.textKey) {
    ASSERT_EQ(boxTexts(), std::vector<std::string>{text(c.textKey)});
    EXPECT_EQ(boxes[0].style, 1);
  } else {
    EXPECT_TRUE(boxes.empty());
  }
  EXPECT_TRUE(inStage("Login2"));
  EXPECT_FALSE(inStage("ChuangJian"));
  EXPECT_TRUE(okEnabled("Login2"));
}

INSTANTIATE_TEST_SUITE_P(Codes, LoginRefusal,
                         ::testing::Values(RefusalCase{2, "SrvErr"}, RefusalCase{32, "SrvErr"},
                                           RefusalCase{30, "DuplicateName"},
                                           RefusalCase{31, "IllegalName"},
                                           RefusalCase{33, "UserInfoErr"}, RefusalCase{5, ""}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// After a login the token is written unless automatic login is stored as
// off; on this road the token is empty, so writing it removes the key.
TEST_F(LoginRoad, TheTokenIsWrittenOnlyWhileAutomaticLoginIsOn) {
  struct Case {
    std::optional<std::string> autoLogin;
    std::optional<std::string> tokenAfter;
  } cases[] = {{"false", "old"}, {std::nullopt, std::nullopt}, {"true", std::nullopt}};
  startServer(kKnownLord);
  toLoginScreen();
  auto& settings = *game().controllerManager()->systemController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoLogin.value_or("(absent)"));
    settings.saveLocalInfo("autoLogin", c.autoLogin);
    settings.saveLocalInfo("token", std::string("old"));
    tapControl("Login2", "BtnOK");
    ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
    ASSERT_TRUE(runUntil([&] { return screen<Login2View>() == nullptr; }));
    EXPECT_EQ(settings.getLocalInfo("token"), c.tokenAfter);
    EXPECT_EQ(settings.getLocalInfo("lastHostName"), systemModel().currentServer()->serverName());
    // Back to the login screen for the next case, as a kick would.
    settings.restart();
    ASSERT_TRUE(waitForView("Login2"));
    run(1000);
  }
  // The server's name comes from the fetched list: one past what the
  // settings keep leaves no last server, not a swollen settings file.
  systemModel().currentServer()->set(
      quorvel::model::ServerModel::ServerName,
      std::string(quorvel::controller::SystemController::MaxStoredServerNameBytes + 1, 'n'));
  tapControl("Login2", "BtnOK");
  ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return screen<Login2View>() == nullptr; }));
  EXPECT_EQ(settings.getLocalInfo("lastHostName"), std::nullopt);
}

}  // namespace
}  // namespace e2e
