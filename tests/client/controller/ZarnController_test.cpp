#include "client/controller/ZarnController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/channel/ChannelSdk.h"
#include "support/ManualRuntime.h"

namespace quorvel {
namespace {
using controller::ZarnController;
using platform::channel::ChannelSdk;

struct ZarnTest : peertest::ManualRuntime {
  ZarnTest() { zarn = controller::Controller::create<ZarnController>(); }
  ~ZarnTest() override {
    ChannelSdk::setInitFails(false);
    ChannelSdk::setLoginFails(false);
    ChannelSdk::setSessionId("");
  }
  void turn() { runtime.advance(1); }
  std::shared_ptr<ZarnController> zarn;
};

TEST_F(ZarnTest, InitialisationCallsBackOnceOnSuccessAndRetriesThroughTheBox) {
  struct Box {
    std::string text;
    std::function<void()> ok, close;
  };
  std::vector<Box> boxes;
  zarn->showRetryBox = [&](const std::string& text, std::function<void()> ok,
                           std::function<void()> close) {
    boxes.push_back({text, ok, close});
  };
  int inited = 0;
  ChannelSdk::setInitFails(true);
  zarn->initSDK([&] { ++inited; });
  ASSERT_NE(zarn->sdk(), nullptr);
  EXPECT_EQ(zarn->sdk()->logLevel(), 2);
  EXPECT_EQ(zarn->sdk()->orientation(), 0);
  turn();
  EXPECT_EQ(inited, 0);
  EXPECT_FALSE(zarn->isInitSucceeded());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ZarnSDK初始化失败，是否重试？");

  // A failed retry shows the box again; the first request stays pending.
  boxes[0].ok();
  turn();
  ASSERT_EQ(boxes.size(), 2u);
  ChannelSdk::setInitFails(false);
  boxes[1].ok();
  turn();
  EXPECT_EQ(inited, 1);
  EXPECT_TRUE(zarn->isInitSucceeded());
  EXPECT_TRUE(zarn->sdk()->floatButtonCreated());
  EXPECT_EQ(zarn->sdk()->initCalls(), 3);
  turn();
  EXPECT_EQ(inited, 1);

  // The close button exits the application.
  boxes[0].close();
  EXPECT_TRUE(runtime.exitRequested());
}

TEST_F(ZarnTest, ALoginSucceedsOnlyWithACodeZeroBeforeTheClosingCode) {
  std::vector<bool> results;
  auto onLogin = [&](bool ok) { results.push_back(ok); };
  zarn->login(onLogin);  // before the initialisation: pending, never called
  EXPECT_EQ(zarn->sdk(), nullptr);
  zarn->initSDK(nullptr);
  turn();
  EXPECT_TRUE(results.empty());

  ChannelSdk::setSessionId("sid-from-option");
  zarn->login(onLogin);
  EXPECT_EQ(zarn->sid(), "");
  turn();
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(zarn->sid(), "sid-from-option");
  EXPECT_TRUE(zarn->isLogined());

  ChannelSdk::setLoginFails(true);
  zarn->login(onLogin);
  turn();
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(zarn->sid(), "");
  turn();
  EXPECT_EQ(results.size(), 2u);  // nothing more after the closing code
  EXPECT_FALSE(traces.contains("sid-from-option"));
}

TEST_F(ZarnTest, TheSessionIdComesFromTheOptionTheEnvironmentOrTheDefault) {
  ChannelSdk::setSessionId("");
  ::unsetenv("QUORVEL_CHANNEL_SID");
  EXPECT_EQ(ChannelSdk::sessionId(), ChannelSdk::DevelopmentSessionId);
  ::setenv("QUORVEL_CHANNEL_SID", "from-env", 1);
  EXPECT_EQ(ChannelSdk::sessionId(), "from-env");
  ChannelSdk::setSessionId("from-option");
  EXPECT_EQ(ChannelSdk::sessionId(), "from-option");
  ::unsetenv("QUORVEL_CHANNEL_SID");
}

TEST_F(ZarnTest, TheFloatingButtonIsAskedForOnceAndNotOverAFullScreen) {
  bool fullScreen = true;
  zarn->hasFullScreenViewInStage = [&] { return fullScreen; };
  zarn->initSDK(nullptr);  // shows the button, unless a full-screen screen is up
  turn();
  EXPECT_FALSE(zarn->isFloatBtnShow());
  EXPECT_EQ(zarn->sdk()->floatButtonShows(), 0);
  fullScreen = false;
  zarn->showFlotButton();
  zarn->showFlotButton();
  EXPECT_EQ(zarn->sdk()->floatButtonShows(), 1);
  EXPECT_TRUE(zarn->sdk()->floatButtonShown());
  zarn->hideFlotButton();
  zarn->hideFlotButton();
  EXPECT_EQ(zarn->sdk()->floatButtonHides(), 1);
  EXPECT_FALSE(zarn->isFloatBtnShow());
  zarn->reset();  // a restart does not touch the SDK
  zarn->showFlotButton();
  EXPECT_TRUE(zarn->isFloatBtnShow());
  zarn->enterUserCenter();
  EXPECT_EQ(zarn->sdk()->userCenterOpened(), 1);
  zarn->exitSDK();
  EXPECT_FALSE(zarn->sdk()->floatButtonCreated());
  EXPECT_TRUE(zarn->sdk()->exited());
}

TEST_F(ZarnTest, APaymentNeedsAConfirmationAndCarriesTheSessionIds) {
  zarn->initSDK(nullptr);
  turn();
  zarn->pay(30);  // no confirmation box yet: refused
  EXPECT_TRUE(zarn->sdk()->payments().empty());
  EXPECT_TRUE(traces.contains("payment of 30 refused"));

  std::vector<std::pair<int, std::function<void()>>> asked;
  zarn->confirmPayment = [&](int rmb, std::function<void()> confirm) {
    asked.emplace_back(rmb, confirm);
  };
  zarn->payContext = [] {
    ZarnController::PayContext c;
    c.lordId = "9007199254740993";
    c.lordName = "曹操";
    c.lordLevel = "12";
    c.companyId = 1;
    c.gameId = 2;
    c.serverId = 3;
    return c;
  };
  zarn->pay(0);
  zarn->pay(30);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, 30);
  EXPECT_TRUE(zarn->sdk()->payments().empty());  // not before the player says yes
  asked[0].second();
  ASSERT_EQ(zarn->sdk()->payments().size(), 1u);
  const auto& p = zarn->sdk()->payments()[0];
  EXPECT_EQ(p.rmb, 30);
  EXPECT_EQ(p.serverId, ZarnController::ServerId);
  EXPECT_EQ(p.roleId, "9007199254740993");
  EXPECT_EQ(p.roleName, "曹操");
  EXPECT_EQ(p.grade, "12");
  EXPECT_EQ(p.customInfo, "company:1,game:2,server:3");
  EXPECT_EQ(ZarnController::payCustomInfo(-1, -1, -1), "company:-1,game:-1,server:-1");
}

}  // namespace
}  // namespace quorvel
