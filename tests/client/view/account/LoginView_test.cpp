/*
 * Opens the login screen through a ViewManager on the pack's layout and drives it by setting text,
 * typing and dispatching button events. The tests then read the result back from the bound
 * controls and the view's own properties. Most of them begin with open(), which also lets the
 * opening run its course, so the control checks meet a finished screen. One test uses a bare
 * LoginView instead.
 */
#include "client/view/account/LoginView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/view/PackLayoutHost.h"
#include "client/view/RedactedMark.h"
#include "client/view/ViewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

using quorvel::view::LoginView;

namespace {

class LoginScreen : public view_test::PackViewFixture {
 protected:
  std::shared_ptr<LoginView> open() {
    // The cast gives null when the key yields another type of view, so callers assert the result
    // before using it.
    auto view = std::dynamic_pointer_cast<LoginView>(views.openView("Login"));
    advance(1000);
    return view;
  }
  quorvel::view::ViewManager views;
};

TEST_F(LoginScreen, BuiltFromItsLayoutTheServerFieldOnlyShows) {
  auto view = open();
  ASSERT_TRUE(view && view->isOpen());
  EXPECT_TRUE(view->autoDispose());
  // The login texture group is taken before the screen opens.
  ASSERT_FALSE(pack.loadRequests.empty());
  EXPECT_EQ(pack.loadRequests.front().front(), "login");
  EXPECT_EQ(view->mImgLogo->sourceName(), "Icon_Logo");
  EXPECT_TRUE(view->mTextInputPassword->displayAsPassword());
  // Both halves of the account are kept out of what a script prints.
  EXPECT_TRUE(quorvel::view::isRedacted(*view->mTextInputPassword));
  EXPECT_TRUE(quorvel::view::isRedacted(*view->mTextInputName));
  auto& server = *view->mTextInputFuWuQi;
  EXPECT_FALSE(server.isEnabled());
  view->setServerName("一区 桃园");
  EXPECT_EQ(server.text(), "一区 桃园");
  server.commitText("x");  // takes no typing
  EXPECT_EQ(server.text(), "一区 桃园");
}

TEST_F(LoginScreen, PropertiesReadAndWriteTheControls) {
  auto view = open();
  ASSERT_TRUE(view);
  view->setTextInputNameValue("player01");
  EXPECT_EQ(view->textInputNameValue(), "player01");
  view->mTextInputPassword->commitText("hunter22");
  EXPECT_EQ(view->textInputPasswordValue(), "hunter22");
  EXPECT_EQ(view->mTextInputPassword->shownText(), "********");
  // The setter clears the field whatever it is given. "hunter22" equals the text already there, so
  // even a matching value must not survive.
  for (const char* any : {"new one", "", "hunter22"}) {
    // Filled again on each pass, so the empty result comes from this pass's setter call and not
    // from the one before.
    view->mTextInputPassword->setText("hunter22");
    view->setTextInputPasswordValue(any);
    EXPECT_EQ(view->textInputPasswordValue(), "") << any;
  }
  view->setRememberUserName(true);
  EXPECT_TRUE(view->rememberUserName());
  EXPECT_TRUE(view->mChk_JiZhu->isSelected());
  view->setBtnOkEnabled(false);
  EXPECT_FALSE(view->mBtnOK->isEnabled());
  view->setBtnOkEnabled(true);
  EXPECT_TRUE(view->btnOkEnabled());
}

TEST_F(LoginScreen, EachButtonCallsItsOwnCallback) {
  auto view = open();
  ASSERT_TRUE(view);
  std::vector<std::string> pressed;
  view->onBtnOK = [&] { pressed.push_back("ok"); };
  view->onBtnReg = [&] { pressed.push_back("reg"); };
  view->onBtnServer = [&] { pressed.push_back("server"); };
  // Pressed in another order than the callbacks were assigned, so two swapped handlers would show
  // in the recorded sequence.
  for (auto* b :
       {view->mBtn_Server.ptr().get(), view->mBtnOK.ptr().get(), view->mBtn_Reg.ptr().get()})
    b->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(pressed, (std::vector<std::string>{"server", "ok", "reg"}));
}

TEST_F(LoginScreen, WithoutControlsThePropertiesAreHarmless) {
  // Never opened, so it has no controls to write to, and its getters must fall back to false or
  // empty.
  LoginView view;
  view.setBtnOkEnabled(false);
  view.setServerName("s");
  view.setTextInputPasswordValue("x");
  EXPECT_FALSE(view.btnOkEnabled());
  EXPECT_EQ(view.textInputPasswordValue(), "");
  EXPECT_FALSE(view.rememberUserName());
}

TEST_F(LoginScreen, ClosingDisposesTheScreenAndTheNextOpeningMakesANewOne) {
  auto first = open();
  ASSERT_TRUE(first);
  views.closeView("Login");
  advance(1000);
  EXPECT_TRUE(first->disposed());
  auto second = open();
  ASSERT_TRUE(second);
  // first still holds the closed view, so the new one cannot reuse its address and the comparison
  // is meaningful.
  EXPECT_NE(first, second);
  EXPECT_TRUE(second->isOpen());
}

}  // namespace
