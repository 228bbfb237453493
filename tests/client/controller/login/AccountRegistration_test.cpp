#include "client/controller/login/AccountRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/controller/ControllerManager.h"
#include "client/view/account/ZhuCeView.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/TiShiView.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Check.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "support/TestContext.h"

using quorvel::controller::AccountRegistration;
using quorvel::view::ZhuCeView;

namespace {

// The road on the real screen manager, screens and message box; the native
// sign-up is held until the test answers it.
class RegistrationRoad : public box_test::BoxFixture {
 protected:
  RegistrationRoad() {
    context.ctx.screensPtr = views.get();
    context.ctx.textsPtr = const_cast<quorvel::utils::TextTable*>(&box_test::packTexts());
    context.ctx.controllersPtr = &controllers;
  }
  ZhuCeView* openAndFill(const std::string& number, const std::string& password) {
    road.show();
    advance(300);
    ZhuCeView* screen = road.zhuCeView();
    if (!screen) return nullptr;
    screen->mText_YongHuMing->setText(number);
    screen->mText_MiMa->setText(password);
    screen->mText_MiMa2->setText(password);
    screen->mChk_JiZhu->setSelected(true);
    return screen;
  }
  std::string boxText() const {
    auto box = messages->tiShiView();
    return box ? box->text() : std::string("no box");
  }

  struct Call {
    std::string name, passwd;
  };
  std::vector<Call> calls;
  AccountRegistration::SignupDone pending;
  quorvel::testing::TestContext context;
  // The fixture's message controller is the context's.
  quorvel::controller::ControllerManager controllers{&context.ctx,
                                                     {{"Message", [this] { return messages; }}}};
  AccountRegistration road{context.ctx, [this](const std::string& name, const std::string& passwd,
                                               AccountRegistration::SignupDone done) {
                             calls.push_back({name, passwd});
                             pending = std::move(done);
                           }};
};

TEST_F(RegistrationRoad, APassingPressSignsUpWithTheTypedNumberAndPassword) {
  platform::runtime::TraceCapture trace;
  auto* screen = openAndFill("13812345678", "s3cret-pw");
  ASSERT_TRUE(screen);
  tap(*screen->mBtn_ZhuCe);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "13812345678");
  EXPECT_EQ(calls[0].passwd, "s3cret-pw");
  ASSERT_TRUE(pending);
  pending(true, "");
  advance(1000);
  EXPECT_EQ(boxText(), "注册成功");
  tap(*messages->tiShiView()->mBtn_Ok);
  advance(1000);  // the OK action follows the box's closing
  EXPECT_FALSE(road.zhuCeView());
  EXPECT_FALSE(views->isViewInStage("ZhuCe"));
  // Neither the number nor the password reached the trace on the way.
  for (const auto& line : trace.lines()) {
    EXPECT_EQ(line.find("13812345678"), std::string::npos) << line;
    EXPECT_EQ(line.find("s3cret-pw"), std::string::npos) << line;
  }
}

TEST_F(RegistrationRoad, AFailedSignUpNamesItsReasonAndLeavesTheScreenOpen) {
  struct Case {
    const char* reason;
    const char* text;
  } cases[] = {{"network-error", "网络错误，注册失败"},
               {"wrong-name", "用户名不合法"},
               {"no-such-reason", "注册失败"}};
  auto* screen = openAndFill("13812345678", "abcdef");
  ASSERT_TRUE(screen);
  for (const auto& c : cases) {
    pending = nullptr;
    tap(*screen->mBtn_ZhuCe);
    ASSERT_TRUE(pending) << c.reason;
    pending(false, c.reason);
    advance(1000);
    EXPECT_EQ(boxText(), c.text) << c.reason;
    tap(*messages->tiShiView()->mBtn_Ok);
    advance(1000);
    EXPECT_EQ(road.zhuCeView(), screen) << c.reason;
  }
}

TEST_F(RegistrationRoad, AFailingPressNeverSignsUp) {
  auto* screen = openAndFill("18512345678", "abcdef");
  ASSERT_TRUE(screen);
  tap(*screen->mBtn_ZhuCe);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(screen->mLabel_YongHuMing->visible);
}

TEST_F(RegistrationRoad, TheAgreementButtonOpensTheAgreement) {
  auto* screen = openAndFill("13812345678", "abcdef");
  ASSERT_TRUE(screen);
  tap(*screen->mBtn_XieYi);
  advance(300);
  EXPECT_TRUE(views->isViewInStage("XieYi"));
}

TEST_F(RegistrationRoad, AnAnswerAfterTheScreenClosedShowsItsBoxAndClosesNothing) {
  auto* screen = openAndFill("13812345678", "abcdef");
  ASSERT_TRUE(screen);
  tap(*screen->mBtn_ZhuCe);
  views->closeView("ZhuCe");
  advance(300);
  EXPECT_FALSE(road.zhuCeView());
  ASSERT_TRUE(pending);
  pending(true, "");
  advance(1000);
  EXPECT_EQ(boxText(), "注册成功");
  tap(*messages->tiShiView()->mBtn_Ok);
  advance(1000);
  EXPECT_FALSE(views->isViewInStage("ZhuCe"));
}

}  // namespace

namespace {

// A restart resets the road with the login flow: the sign-up answering
// late, and the register button of the screen left up, act no more.
TEST_F(RegistrationRoad, AResetEndsTheSignUpInFlightAndTheScreensPress) {
  auto* screen = openAndFill("13812345678", "abcdef");
  ASSERT_TRUE(screen);
  tap(*screen->mBtn_ZhuCe);
  ASSERT_TRUE(pending);
  road.reset();
  pending(true, "");
  advance(1000);
  EXPECT_EQ(boxText(), "no box");
  tap(*screen->mBtn_ZhuCe);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
