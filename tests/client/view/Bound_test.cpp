// A screen's declared controls: bound by name and type, reporting taps and
// changes through the screen's callbacks, stand-ins for what the layout
// lacks, and found again by member name.
#include "client/view/Bound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/ViewBindings.h"
#include "client/view/ViewTestSupport.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Check.h"

namespace view_test {
namespace {

using platform::display::TouchPhase;
using quorvel::view::Bound;
using quorvel::view::View;
using quorvel::view::WireButtons;
namespace ui = platform::ui;

// Declares one control for each way of binding: to a callback field, to a method, to nothing,
// inside a wired and an unwired panel, absent, and with a mismatched type. Declaration order
// matters, because checkBindings lists its problems in that order.
class DeclaringView : public View {
 public:
  DeclaringView() : View("bound_view") {
    mTransitionIn = TRANSITION_NONE;
    mTransitionOut = TRANSITION_NONE;
    // A name for a member that is no Bound field. The function runs at each look-up, not here,
    // where nothing is bound yet, so it answers with the control of the current build.
    registerMember("mFirstRow", [this] { return mLabel_Name.ptr(); });
  }
  std::function<void()> onBtnRoot, onBtnInWired, onBtnInPlain, onChkFlagChange;
  int methodCalls = 0;
  void countCall() { ++methodCalls; }
  void setFlag(bool on) {
    // Setting the box from code would otherwise count as a change and call onChkFlagChange.
    silently([&] { mChk_Flag->setSelected(on); });
  }

  // The binding names the field, not its present content: tests fill or empty the callback after
  // the view is open and the next tap follows it.
  Bound<ui::Button> mBtn_Root{this, "Btn_Root", &DeclaringView::onBtnRoot};
  Bound<ui::Check> mChk_Flag{this, "Chk_Flag", &DeclaringView::onChkFlagChange};
  // WireButtons lets the buttons inside this panel report taps; Panel_Plain lacks it, which
  // silences mBtn_InPlain.
  Bound<ui::Panel> mPanel_Wired{this, "Panel_Wired", WireButtons};
  Bound<ui::Button> mBtn_InWired{this, "Btn_InWired", &DeclaringView::countCall};
  Bound<ui::Panel> mPanel_Plain{this, "Panel_Plain"};
  Bound<ui::Button> mBtn_InPlain{this, "Btn_InPlain", &DeclaringView::onBtnInPlain};
  Bound<ui::Label> mLabel_Name{this, "Label_Name"};
  // Not in the layout, and in it with another type.
  Bound<ui::Label> mLabel_Missing{this, "Label_Missing"};
  // Shares its name with mBtn_Root on purpose: the mismatch must leave this field unbound without
  // harming the other.
  Bound<ui::Label> mBtn_RootAsLabel{this, "Btn_Root"};
  // Any control passes as a display object.
  Bound<platform::display::DisplayObject> mBtn_RootAsAny{this, "Btn_Root"};
};

class BoundTest : public ViewFixture {
 protected:
  // Opening takes time, so the controls are bound only after the clock has moved. The trace
  // capture is a member and exists before this, so it holds what the binding reports.
  void SetUp() override {
    view->open();
    advance(300);
    ASSERT_TRUE(view->isOpen());
  }
  void tap(const platform::display::DisplayObject& target) {
    // Bounds are taken in stage coordinates because the touch goes in at the stage, and the hit
    // test picks the target. A control covered at its centre would not get the tap.
    const auto b = target.getBounds(&stage());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // Touch times come from a counter of their own that rises by 10 ms, separate from the clock
    // that advance moves.
    stage().processTouch(1, TouchPhase::Began, x, y, now += 10);
    stage().processTouch(1, TouchPhase::Ended, x, y, now += 10);
    advance(200);
  }
  platform::runtime::TraceCapture traces;
  std::shared_ptr<DeclaringView> view = std::make_shared<DeclaringView>();
  int64_t now = 0;
};

TEST_F(BoundTest, TapsReportOnlyFromTheRootAndFromWiredPanels) {
  std::vector<std::string> log;
  view->onBtnRoot = [&] { log.push_back("root"); };
  view->onBtnInPlain = [&] { log.push_back("plain"); };
  tap(*view->mBtn_Root);
  tap(*view->mBtn_InWired);
  tap(*view->mBtn_InPlain);
  // Three taps, one entry: the wired panel's button went to countCall, and the plain panel's
  // button reached nobody.
  EXPECT_EQ(log, std::vector<std::string>{"root"});
  EXPECT_EQ(view->methodCalls, 1);
  EXPECT_TRUE(traces.contains("button \"Btn_InPlain\" reports taps but its panel is not wired"));
  // An unset callback field is no error.
  view->onBtnRoot = nullptr;
  tap(*view->mBtn_Root);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BoundTest, TheCloseButtonClosesWhereverTheLayoutPutsIt) {
  ASSERT_TRUE(view->btnClose());
  // The button sits in a panel that the view does not declare, so the view itself must find and
  // wire it.
  EXPECT_EQ(view->btnClose()->parent()->name, "Panel_Deep");
  tap(*view->btnClose());
  advance(300);
  EXPECT_FALSE(view->isOpen());
}

TEST_F(BoundTest, ChangesReportWhenThePlayerMakesThemNotWhenTheScreenDoes) {
  int changes = 0;
  view->onChkFlagChange = [&] { ++changes; };
  // The box goes on silently, the tap turns it off with one report, and the last setFlag leaves
  // the count at 1.
  view->setFlag(true);
  EXPECT_TRUE(view->mChk_Flag->isSelected());
  EXPECT_EQ(changes, 0);
  tap(*view->mChk_Flag);
  EXPECT_FALSE(view->mChk_Flag->isSelected());
  EXPECT_EQ(changes, 1);
  view->setFlag(true);
  EXPECT_EQ(changes, 1);
}

TEST_F(BoundTest, AMissingOrMistypedControlIsTracedAndAnswersWithAStandIn) {
  EXPECT_TRUE(traces.contains("view bound_view: control \"Label_Missing\" is missing"));
  EXPECT_TRUE(traces.contains("view bound_view: control \"Btn_Root\" is a Button, not a Label"));
  EXPECT_FALSE(view->mLabel_Missing.bound());
  EXPECT_FALSE(view->mBtn_RootAsLabel.bound());
  view->mLabel_Missing->setText("anything");
  EXPECT_EQ(view->mLabel_Missing->text(), "anything");
  EXPECT_EQ(view->mLabel_Missing->parent(), nullptr);
  // The rest binds all the same.
  EXPECT_TRUE(view->mBtn_Root.bound());
  EXPECT_EQ(view->mBtn_Root->name, "Btn_Root");
  ASSERT_TRUE(view->mBtn_RootAsAny.bound());
  EXPECT_EQ(&*view->mBtn_RootAsAny, &*view->mBtn_Root);

  std::vector<std::string> problems;
  for (const auto& p : view->checkBindings(*view->control())) problems.push_back(p.describe());
  EXPECT_EQ(problems, (std::vector<std::string>{"control \"Label_Missing\" is missing",
                                                "control \"Btn_Root\" is a Button, not a Label"}));
}

TEST_F(BoundTest, AReleasedTreeLeavesStandInsAndTheNextBuildBindsAgain) {
  // Holding the old label keeps its memory in use, so the new one cannot get the same address and
  // the EXPECT_NE below is meaningful.
  auto first = view->mLabel_Name.ptr();
  view->close();
  advance(300);
  ASSERT_FALSE(view->control());
  EXPECT_FALSE(view->mLabel_Name.bound());
  view->mLabel_Name->setText("closed");  // reaches the stand-in
  view->open();
  advance(300);
  ASSERT_TRUE(view->mLabel_Name.bound());
  EXPECT_NE(view->mLabel_Name.ptr(), first);
  EXPECT_EQ(view->mLabel_Name->text(), "name");
}

TEST_F(BoundTest, TheGuideFindsDeclaredAndRegisteredMembersByName) {
  EXPECT_EQ(view->findMember("mBtn_Root"), view->mBtn_Root.ptr());
  EXPECT_EQ(view->findMember("mBtn_InWired"), view->mBtn_InWired.ptr());
  EXPECT_EQ(view->findMember("mBtn_Close"), view->btnClose());
  EXPECT_EQ(view->findMember("mFirstRow"), view->mLabel_Name.ptr());
  EXPECT_EQ(view->findMember("mLabel_Missing"), nullptr);
  EXPECT_EQ(view->findMember("Btn_Root"), nullptr);
  EXPECT_EQ(view->findMember("mNothing"), nullptr);
}

}  // namespace
}  // namespace view_test
