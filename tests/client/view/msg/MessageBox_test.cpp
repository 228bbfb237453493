// The message box through the message controller, on the real screen
// manager, with presses made as touches through the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/TiShiView.h"
#include "platform/ui/Label.h"

using quorvel::view::msg::TiShiView;
namespace C = quorvel::Constants;

namespace {

class MessageBoxTest : public box_test::BoxFixture {
 protected:
  std::shared_ptr<TiShiView> box() {
    return std::static_pointer_cast<TiShiView>(views->getView("TiShi"));
  }
  std::function<void()> note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
  std::vector<std::string> log;
};

TEST_F(MessageBoxTest, OkPressedOverAScreenRunsTheActionOnlyAfterTheBoxHasClosed) {
  views->openView("Screen");
  advance(700);
  auto screen = views->getInStageView("Screen");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->parent(), host.layers[C::LayerUI2].get());

  messages->showMessageBox("确定要退出游戏吗？", note("ok"), note("close"));
  advance(700);  // shown, and its opening transition over
  auto b = box();
  ASSERT_TRUE(b->isOpen());
  EXPECT_EQ(b->parent(), host.layers[C::LayerMsg].get());
  EXPECT_EQ(b->mTextArea_WenBen->text(), "确定要退出游戏吗？");
  ASSERT_TRUE(b->mBtn_Ok.bound());

  b->onClose = [this, inner = b->onClose](quorvel::view::View& v) {
    log.push_back("closed");
    inner(v);
  };
  tap(*b->mBtn_Ok);
  for (int i = 0; i < 100 && log.empty(); ++i) advance(10);
  ASSERT_EQ(log, std::vector<std::string>{"closed"});
  EXPECT_FALSE(b->isOpen());
  EXPECT_FALSE(messages->tiShiView());  // free again as soon as the closing completed
  advance(140);
  EXPECT_EQ(log, std::vector<std::string>{"closed"});
  advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "ok"}));
  EXPECT_TRUE(screen->isOpen());
}

TEST_F(MessageBoxTest, ARequestWhileTheBoxIsInUseIsDroppedWithItsCallbacks) {
  messages->showMessageBox("first", note("ok 1"), note("close 1"));
  messages->showMessageBox("second", note("ok 2"), note("close 2"));
  advance(700);
  EXPECT_EQ(box()->text(), "first");
  // Still in use while it closes: a request now is dropped too.
  tap(*box()->mBtn_Ok);
  messages->showSimpleMsg("third");
  advance(2000);
  EXPECT_EQ(log, std::vector<std::string>{"ok 1"});
  EXPECT_FALSE(box()->isOpen());
  EXPECT_FALSE(messages->tiShiView());
}

TEST_F(MessageBoxTest, CloseCallsItsCallbackWhileTheBoxIsStillInUseAndOkOnlyAfter) {
  // A box asked for inside the close callback is dropped; inside OK, shown.
  messages->showMessageBox("a", nullptr, [this] {
    log.push_back(box()->isOpen() ? "close while open" : "close after");
    messages->showSimpleMsg("from close");
  });
  advance(700);
  tap(*box()->btnClose());
  advance(2000);
  EXPECT_EQ(log, std::vector<std::string>{"close while open"});
  EXPECT_FALSE(box()->isOpen());

  messages->showMessageBox("b", [this] { messages->showSimpleMsg("from ok"); });
  advance(700);
  tap(*box()->mBtn_Ok);
  advance(2000);
  ASSERT_TRUE(box()->isOpen());
  EXPECT_EQ(box()->text(), "from ok");
}

TEST_F(MessageBoxTest, AnswersOnceHoweverOftenItsButtonsArePressedWhileItCloses) {
  struct Case {
    const char* what;
    bool secondIsOk;
  } cases[] = {{"OK twice", true}, {"OK then close", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    messages->showMessageBox("pay 10 gold?", note("ok"), note("close"));
    advance(700);
    auto b = box();
    auto ok = b->mBtn_Ok.ptr(), close = b->btnClose();
    tap(*ok);
    advance(50);
    // Closing, it takes no touches; a tap that is not a touch (the guide's,
    // a script's) still reaches its buttons.
    ASSERT_TRUE(b->isOpen());
    (c.secondIsOk ? ok : close)->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
    advance(3000);
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
    EXPECT_FALSE(messages->tiShiView());
  }
}

TEST_F(MessageBoxTest, StyleOnePlacesOkAndCloseStyleTwoCentresOkAlone) {
  struct Case {
    int style;
    double okX;
    bool closeShown;
  } cases[] = {{C::MsgBox_YesNo, 69, true}, {C::MsgBox_Yes, 208, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    messages->showMessageBox("text", nullptr, nullptr, true, c.style);
    advance(700);
    auto b = box();
    EXPECT_EQ(b->mBtn_Ok->x, c.okX);
    EXPECT_EQ(b->mBtn_Ok->y, 235);
    EXPECT_EQ(b->btnClose()->visible, c.closeShown);
    if (c.closeShown) {
      EXPECT_EQ(b->btnClose()->x, 351);
    }
    tap(*b->mBtn_Ok);
    advance(2000);
  }
}

TEST_F(MessageBoxTest, NotEnoughMessagesFillTheAmountIntoAnOkOnlyModalBox) {
  using MC = quorvel::controller::MessageController;
  struct Case {
    void (MC::*show)(int);
    const char* text;
  } cases[] = {
      {&MC::showMsgNotEnoughGold, "元宝不足，还需要30元宝"},
      {&MC::showMsgNotEnoughMoney, "铜钱不足，还需要30铜钱"},
      {&MC::showMsgNotEnoughFood, "粮食不足，还需要30粮食"},
      {&MC::showMsgNotEnoughIron, "铁矿不足，还需要30铁矿"},
      {&MC::showMsgNotEnoughScore, "积分不足，还需要30积分"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ((*messages).*c.show)(30);
    advance(700);
    auto b = box();
    EXPECT_EQ(b->mTextArea_WenBen->text(), c.text);
    EXPECT_FALSE(b->btnClose()->visible);
    EXPECT_TRUE(b->modalBackground());
    tap(*b->mBtn_Ok);
    advance(2000);
  }
}

}  // namespace

namespace {

TEST_F(MessageBoxTest, ARestartDropsAPendingOkActionAndItsForcedCloseFreesTheBox) {
  messages->showMessageBox("before the restart", note("ok"));
  advance(700);
  tap(*box()->mBtn_Ok);
  for (int i = 0; i < 100 && messages->tiShiView(); ++i) advance(10);
  // The restart: every controller reset, then every screen closed.
  messages->reset();
  advance(1000);
  EXPECT_TRUE(log.empty());  // the action belonged to the last login

  // Pressed, and the restart comes while the box still closes.
  messages->showMessageBox("pressed at the restart", note("ok 1"));
  advance(700);
  tap(*box()->mBtn_Ok);
  advance(50);
  messages->reset();
  advance(2000);
  EXPECT_TRUE(log.empty());

  messages->showMessageBox("open at the restart", note("ok 2"), note("close 2"));
  advance(700);
  messages->reset();
  // The box of the last session is still up: a request now is dropped.
  messages->showSimpleMsg("during the restart");
  EXPECT_FALSE(messages->tiShiView());
  views->batchCloseView(C::ViewBatchClose_FORCE);
  advance(2000);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(messages->tiShiView());
  messages->showSimpleMsg("after the restart");
  advance(700);
  EXPECT_TRUE(box()->isOpen());
  EXPECT_EQ(box()->text(), "after the restart");
}

TEST_F(MessageBoxTest, ABoxThatCannotOpenDoesNotHoldItsKind) {
  quorvel::view::View::setHost(nullptr);  // no layers to open on
  messages->showSimpleMsg("lost");
  messages->showCountBox("x", "img", nullptr);
  EXPECT_FALSE(messages->tiShiView());
  EXPECT_FALSE(messages->shuMuView());
  quorvel::view::View::setHost(&host);
  messages->showSimpleMsg("shown");
  advance(700);
  EXPECT_TRUE(box()->isOpen());
  EXPECT_EQ(box()->text(), "shown");
}

}  // namespace
