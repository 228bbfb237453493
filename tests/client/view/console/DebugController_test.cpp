#include "client/controller/DebugController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "client/view/console/ConsoleView.h"
#include "client/xp/MessageContract.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TextInput.h"
#include "support/TestContext.h"
#include "xp/debug.pb.h"

using quorvel::controller::DebugController;
using quorvel::view::ConsoleView;
using Words = std::vector<std::string>;

namespace {

TEST(DebugCommand, SplitsAtEverySingleBlankAndPutsTheLastWordFirst) {
  struct Case {
    const char* text;
    Words args;
  } cases[] = {
      {"a b c", {"c", "b", "a"}},
      {"additem 3011 5", {"5", "3011", "additem"}},
      {"level", {"level"}},
      {"a  b", {"b", "", "a"}},  // two blanks: an empty word between
      {" a", {"a", ""}},         // a leading blank: an empty word last
      {"a ", {"", "a"}},
      {" ", {"", ""}},
      {"金币 100", {"100", "金币"}},
      {"a\tb", {"a\tb"}},  // only the blank splits
  };
  for (const auto& c : cases) EXPECT_EQ(DebugController::commandArgs(c.text), c.args) << c.text;
}

// The console on its real layout, registered as the game registers it, and
// the requests it sends caught where the session would take them.
class DebugConsoleTest : public view_test::PackViewFixture {
 protected:
  DebugConsoleTest() {
    context.ctx.screensPtr = &views;
    context.ctx.send = [this](const google::protobuf::Message& m) {
      std::string bytes;
      EXPECT_TRUE(quorvel::xp::writeMessage(m, bytes));
      auto& cmd = sent.emplace_back();
      EXPECT_TRUE(cmd.ParseFromString(bytes));
      return true;
    };
    debug = context.make<DebugController>();
  }
  ConsoleView* onStage() {
    return dynamic_cast<ConsoleView*>(views.getInStageView(ConsoleView::Key).get());
  }
  // The console shown by the controller (null when none is).
  ConsoleView* open() {
    debug->showConsoleView();
    advance(1000);
    return onStage();
  }
  void type(ConsoleView& console, const std::string& text) {
    console.mInputText_Cmd->setText(text);
  }
  void pressOK(ConsoleView& console, int presses = 1) {
    auto ok = console.mBtn_OK.ptr();
    for (int i = 0; i < presses; ++i) ok->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
    advance(1000);
  }

  quorvel::testing::TestContext context;
  quorvel::view::ViewManager views;  // the game's registry
  std::shared_ptr<DebugController> debug;
  std::vector<xp::debug::Cmd> sent;
};

TEST_F(DebugConsoleTest, OpensOnTheScreenLayerWithoutABackground) {
  auto* console = open();
  ASSERT_TRUE(console);
  EXPECT_TRUE(console->isOpen());
  EXPECT_EQ(console->parent(), host.layers[4].get());
  EXPECT_FALSE(console->modalBackground());
}

TEST_F(DebugConsoleTest, OkSendsTheWordsLastFirstOnceAndCloses) {
  auto* console = open();
  ASSERT_TRUE(console);
  type(*console, "a b c");
  pressOK(*console, 2);  // the second press meets a console already let go
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), 0x700000);
  EXPECT_EQ(Words(sent[0].args().begin(), sent[0].args().end()), (Words{"c", "b", "a"}));
  EXPECT_FALSE(views.isViewInStage("Console"));
}

TEST_F(DebugConsoleTest, AnEmptyLineSendsNothingAndStillCloses) {
  auto* console = open();
  ASSERT_TRUE(console);
  pressOK(*console);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(views.isViewInStage("Console"));
  // A line of one blank is not empty: two empty words.
  auto* again = open();
  ASSERT_TRUE(again);
  type(*again, " ");
  pressOK(*again);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args_size(), 2);
}

TEST_F(DebugConsoleTest, OpeningAgainWhileOpenEmptiesTheLine) {
  auto* console = open();
  ASSERT_TRUE(console);
  type(*console, "half typed");
  EXPECT_EQ(open(), console);
  EXPECT_EQ(console->cmd(), "");
  pressOK(*console);
  EXPECT_TRUE(sent.empty());
}

TEST_F(DebugConsoleTest, ClosedByItsOwnCloseTheConsoleIsForgotten) {
  auto* console = open();
  ASSERT_TRUE(console);
  type(*console, "stale");
  console->close();
  advance(1000);
  EXPECT_FALSE(onStage());
  debug->closeConsoleView();  // nothing open: nothing happens
  // A late OK of the closed screen sends nothing.
  ASSERT_TRUE(console->onBtnOK);
  console->onBtnOK();
  EXPECT_TRUE(sent.empty());
}

// A restart resets the controller before the screens are force-closed: the
// console still on stage sends nothing more, and the next one works again.
TEST_F(DebugConsoleTest, AfterARestartTheOldConsoleSendsNothingAndANewOneSends) {
  auto* console = open();
  ASSERT_TRUE(console);
  type(*console, "before");
  debug->reset();
  pressOK(*console);
  EXPECT_TRUE(sent.empty());
  views.closeView(ConsoleView::Key);
  advance(1000);
  auto* again = open();
  ASSERT_TRUE(again);
  type(*again, "after");
  pressOK(*again);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Words(sent[0].args().begin(), sent[0].args().end()), Words{"after"});
  EXPECT_FALSE(onStage());
}

}  // namespace
