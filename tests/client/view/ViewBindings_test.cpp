/*
 * Checks the table that ties a view's fields to named controls, using BagView as the sample
 * screen. bagLayout builds a matching tree, which a test can spoil before the table is checked or
 * the view is opened. Some tests call check on a bare tree; the others open the view on a stage,
 * where binding also fills fields and writes traces. The last two show that closing or dropping
 * the view ends its listeners and timers.
 */
#include "client/view/ViewBindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/objects/StageFixture.h"
#include "client/view/BagView.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using quorvel::view::BindingProblem;
using quorvel::view::ViewBindings;
using view_test::BagView;
using Kind = BindingProblem::Kind;

namespace {

// Makes a display object from its constructor arguments and names it, since binding goes by name.
template <typename T, typename... Args>
std::shared_ptr<T> named(const std::string& name, Args&&... args) {
  auto o = std::make_shared<T>(std::forward<Args>(args)...);
  o->name = name;
  return o;
}

// The bag's layout as the layout builder would make it; `change` spoils it.
std::shared_ptr<Sprite> bagLayout(const std::function<void(Sprite& root)>& change = nullptr) {
  // Nesting matters as much as names: the label and the slot lie in Panel_Main and the icon in
  // Panel_Slot, which is how the table expects to reach them.
  auto root = std::make_shared<Sprite>();
  root->addChild(named<Quad>("Btn_Close", 40, 40));
  root->addChild(named<Quad>("Btn_Use", 80, 30));
  root->addChild(named<Quad>("", 10, 10));  // unnamed decoration
  auto main = named<Sprite>("Panel_Main");
  root->addChild(main);
  main->addChild(named<Quad>("Lab_Count", 60, 20));
  auto slot = named<Sprite>("Panel_Slot");
  main->addChild(slot);
  slot->addChild(named<Quad>("Img_Icon", 32, 32));
  // Runs last, on the complete tree, so a change may rely on every control being there.
  if (change) change(*root);
  return root;
}

// Dereferences the result without a test, so the name must belong to a Sprite in the tree.
Sprite& panel(Sprite& root, const char* name) { return *root.findChild<Sprite>(name); }

class ViewBindingsTest : public motion_test::StageFixture {};

}  // namespace

TEST(ViewBindings, CheckFindsRootAndPanelControlsAndReportsMissingAndWrongTypes) {
  struct Case {
    const char* what;
    std::function<void(Sprite&)> change;
    std::vector<BindingProblem> problems;
  };
  // Problems are compared in order, and that order is the table's, not the tree's: Panel_Main
  // comes before Lab_Count, then Panel_Slot and Img_Icon.
  const Case cases[] = {
      {"the layout as the view expects it", nullptr, {}},
      {"a control missing",
       [](Sprite& root) { root.removeChild(root.getChildByName("Btn_Use")); },
       {{Kind::Missing, "Btn_Use", "Quad", ""}}},
      {"a control of another kind",
       [](Sprite& root) {
         root.removeChild(root.getChildByName("Btn_Use"));
         root.addChild(named<Sprite>("Btn_Use"));
       },
       {{Kind::WrongType, "Btn_Use", "Quad", "Sprite"}}},
      {"a panel of another kind hides its controls too",
       [](Sprite& root) {
         // The real panel stays in the tree under a name the view does not know, and a Quad takes
         // its name at the front. The search does not enter Panel_Old, so the three controls below
         // it count as missing although they exist.
         root.getChildByName("Panel_Main")->name = "Panel_Old";
         root.addChildAt(named<Quad>("Panel_Main", 1, 1), 0);
       },
       {{Kind::WrongType, "Panel_Main", "Sprite", "Quad"},
        {Kind::Missing, "Lab_Count", "Quad", ""},
        {Kind::Missing, "Panel_Slot", "Sprite", ""},
        {Kind::Missing, "Img_Icon", "Quad", ""}}},
      {"a control deeper than the panels the view names",
       [](Sprite& root) {
         auto& main = panel(root, "Panel_Main");
         auto label = main.getChildByName("Lab_Count");
         // The label moves one level down into a group without a name. Only panels named in the
         // table are searched, so it is no longer found.
         auto group = std::make_shared<Sprite>();  // an unnamed group
         main.addChild(group);
         group->addChild(label);
       },
       {{Kind::Missing, "Lab_Count", "Quad", ""}}},
      {"the first control of a name binds, a later one is ignored",
       [](Sprite& root) { root.addChild(named<Sprite>("Btn_Close")); },
       {}},
  };
  for (const auto& c : cases) {
    auto tree = bagLayout(c.change);
    // The table is static and shared by the cases; check takes just the tree and needs no view.
    EXPECT_EQ(BagView::bindings().check(*tree), c.problems) << c.what;
  }
}

TEST(ViewBindings, EveryRegisteredViewResolvesAgainstItsLayout) {
  // What a screen test does for the whole registry: each view's table
  // against the tree its layout builds, through the untyped table.
  struct Registered {
    const char* key;
    // A reference to the base type, so tables of different view classes could stand in one list.
    const ViewBindings& table;
    std::function<std::shared_ptr<Sprite>()> layout;
  };
  const Registered registry[] = {{BagView::Name, BagView::bindings(), [] { return bagLayout(); }}};
  for (const auto& view : registry) {
    std::vector<std::string> lines;
    // Descriptions rather than bare counts, so that a failure prints which controls are at fault.
    for (const auto& p : view.table.check(*view.layout())) lines.push_back(p.describe());
    EXPECT_TRUE(lines.empty()) << view.key << ": " << ::testing::PrintToString(lines);
  }
  // The fields are the kind, the control's name, the type wanted and the type found; the last
  // stays empty when nothing was found.
  EXPECT_EQ(BindingProblem({Kind::Missing, "Btn_Ok", "Quad", ""}).describe(),
            "control \"Btn_Ok\" is missing");
  EXPECT_EQ(BindingProblem({Kind::WrongType, "Btn_Ok", "Quad", "Sprite"}).describe(),
            "control \"Btn_Ok\" is a Sprite, not a Quad");
}

TEST_F(ViewBindingsTest, OpeningBindsTheFieldsAndTracesEachProblemOnceNamingTheView) {
  platform::runtime::TraceCapture traces;
  auto view = std::make_shared<BagView>();
  stage().addChild(view);
  // Spoils three of six controls in different ways: one removed, one renamed, and one replaced by
  // another type two panels down.
  auto tree = bagLayout([](Sprite& root) {
    root.removeChild(root.getChildByName("Btn_Use"));
    panel(root, "Panel_Main").getChildByName("Lab_Count")->name = "Lab_Total";
    auto& slot = panel(panel(root, "Panel_Main"), "Panel_Slot");
    slot.removeChildren();
    slot.addChild(named<Sprite>("Img_Icon"));
  });
  auto problems = view->open(tree);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(view->mBtn_Close, tree->getChildByName("Btn_Close"));
  // The slot binds although its only child is of the wrong type; a problem with one control does
  // not undo its panel.
  EXPECT_EQ(view->mPanel_Slot, tree->findChild<Sprite>("Panel_Slot"));
  EXPECT_EQ(view->mBtn_Use, nullptr);
  EXPECT_EQ(view->mLab_Count, nullptr);
  EXPECT_EQ(view->mImg_Icon, nullptr);  // found, but not a Quad
  // Three problems and three lines, so nothing is traced twice.
  EXPECT_EQ(traces.lines().size(), 3u);
  EXPECT_TRUE(traces.contains("view BagView: control \"Btn_Use\" is missing"));
  EXPECT_TRUE(traces.contains("view BagView: control \"Lab_Count\" is missing"));
  EXPECT_TRUE(traces.contains("view BagView: control \"Img_Icon\" is a Sprite, not a Quad"));
  // The table serves look-ups by name, typed.
  EXPECT_EQ(BagView::bindings().control<Quad>(*view, "Btn_Close"), view->mBtn_Close);
  // Asking for the wrong type answers null, just as an unknown name does, and does not throw.
  EXPECT_EQ(BagView::bindings().control<Sprite>(*view, "Btn_Close"), nullptr);
  EXPECT_EQ(BagView::bindings().control(*view, "Btn_Nothing"), nullptr);
}

TEST_F(ViewBindingsTest, ClosingEmptiesTheFieldsAndEndsEverythingTheViewStarted) {
  std::vector<std::function<void()>> pendingLoads;  // outlives the view's opening
  auto view = std::make_shared<BagView>();
  // Plays the part of an asset loader that keeps the callback and calls it when it likes, even
  // after the view has closed.
  view->requestAsset = [&](std::function<void()> done) { pendingLoads.push_back(done); };
  stage().addChild(view);
  // Counts from before the opening, so that the end of the test can show that nothing was left
  // behind.
  const size_t timersBefore = runtime.timers().pending();
  const size_t framesBefore = scheduler().size();

  ASSERT_TRUE(view->open(bagLayout()).empty());
  // A reference of the test's own: closing empties the field, and the button is still needed to
  // send it another event.
  auto use = view->mBtn_Use;
  use->dispatchEventWith(view_test::EVENT_TRIGGERED);
  // One second covers one tick of the 1000 ms interval and the single call delayed by half a
  // second.
  advance(1000);
  EXPECT_EQ(view->uses, 1);
  EXPECT_EQ(view->ticks, 1);
  EXPECT_EQ(view->delayed, 1);

  // The close button closes the view from inside its own listener.
  view->mBtn_Close->dispatchEventWith(view_test::EVENT_TRIGGERED);
  EXPECT_EQ(view->closes, 1);
  // Goes through the table's own rows, so a control added to it later is covered without a change
  // here.
  for (size_t i = 0; i < BagView::bindings().size(); ++i)
    EXPECT_EQ(BagView::bindings().control(*view, BagView::bindings().nameAt(i)), nullptr)
        << BagView::bindings().nameAt(i);
  EXPECT_EQ(view->control(), nullptr);

  // Nothing it started reaches it any more.
  use->dispatchEventWith(view_test::EVENT_TRIGGERED);
  // The callback was wrapped by the scope's guard; once the scope is cleared, calling it does
  // nothing and assetsArrived stays 0.
  for (auto& load : pendingLoads) load();
  advance(3000);
  EXPECT_EQ(view->uses, 1);
  EXPECT_EQ(view->ticks, 1);
  EXPECT_EQ(view->assetsArrived, 0);
  EXPECT_FALSE(use->hasEventListener(view_test::EVENT_TRIGGERED));
  EXPECT_EQ(runtime.timers().pending(), timersBefore);
  EXPECT_EQ(scheduler().size(), framesBefore);

  // A second opening starts afresh, and a delayed call cut by a close
  // never comes.
  ASSERT_TRUE(view->open(bagLayout()).empty());
  EXPECT_NE(view->mImg_Icon, nullptr);
  // The close comes at 100 ms, before the delayed call at 500 and the first tick at 1000, so both
  // counts keep the values of the first opening.
  advance(100);
  view->close();
  advance(1000);
  EXPECT_EQ(view->delayed, 1);
  EXPECT_EQ(view->ticks, 1);
}

TEST_F(ViewBindingsTest, AViewDroppedWithoutClosingTakesItsListenersWithIt) {
  auto view = std::make_shared<BagView>();
  stage().addChild(view);
  ASSERT_TRUE(view->open(bagLayout()).empty());
  // With the tree held here, the button outlives the view. Its listener captured the view's
  // address, so it must go when the view does.
  auto tree = view->control();  // someone else still holds the tree
  auto use = view->mBtn_Use;
  // The stage holds a reference too; the reset destroys the view only after this one is gone. No
  // close is called, so its scope's destruction has to do the clearing.
  view->removeFromParent();
  view.reset();
  use->dispatchEventWith(view_test::EVENT_TRIGGERED);  // would reach a freed view
  advance(2000);
  EXPECT_FALSE(use->hasEventListener(view_test::EVENT_TRIGGERED));
  // The interval would have fired twice in these two seconds; none is pending.
  EXPECT_EQ(runtime.timers().pending(), 0u);
}
