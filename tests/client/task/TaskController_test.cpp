// The task controller on the real screen manager and the pack's layouts, with
// the guide's world faked: a city that shows or not, a map with one building
// button, and the plain screen "Screen" whose Btn_Ok the guide points at.
// Time runs on the manual clock.
#include <gtest/gtest.h>

#include "TaskTables.h"
#include "client/controller/TaskController.h"
#include "client/model/ModelFactory.h"
#include "client/model/SystemModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/view/PaidMark.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/task/GuideArrow.h"
#include "client/view/task/RenWuView.h"
#include "client/view/task/RenWuWanChengView.h"
#include "client/view/task/XinShouYinDaoView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace task_test {
namespace {

using controller::TaskController;
using view::task::GuideArrow;
using view::task::RenWuView;
using view::task::RenWuWanChengView;
using view::task::XinShouYinDaoView;

// A screen that refuses every close, as a turning wheel does.
class StubbornView : public view_test::TestView {
 public:
  StubbornView() : TestView("Stubborn", "test_view") {}
  // The callback is dropped without being run, so a caller that waits for this close gets no
  // answer and needs a time limit of its own.
  void close(ViewCallback) override {}
};

// Joins real view and model managers to a faked guide world. The world's lambdas read the
// fixture's members, so a test steers the controller by changing city or level, and reads what it
// asked for in created and moved.
struct Tasks : box_test::BoxFixture, TaskTables {
  Tasks() {
    registry["Stubborn"] = {[] { return std::make_shared<StubbornView>(); }, "test_view"};
    views = std::make_unique<view::ViewManager>(registry);
    context.ctx.screensPtr = views.get();
    models = std::make_unique<model::ModelManager>(model::ModelRegistry{
        {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
        {"System", model::modelFactory<model::SystemModel>("System")},
        {"TaskSystem", model::modelFactory<model::TaskSystemModel>("TaskSystem")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    map = std::make_shared<platform::display::Sprite>();
    // The offset separates map coordinates from stage coordinates: an arrow placed in the map must
    // not include these 50.
    map->x = 50;
    host.layers[1]->addChild(map);
    building = std::make_shared<platform::ui::Button>();
    building->setSize(100, 80);
    building->x = 300;
    building->y = 200;
    map->addChild(building);
    tasks = context.make<TaskController>();
    TaskController::GuideWorld w;
    w.cityShown = [this] { return city; };
    // A view that is still moving in or waiting to open counts as absent, so the guide sees a
    // screen only once it has settled.
    w.screen = [this](const std::string& key) -> std::shared_ptr<view::View> {
      auto v = views->getInStageView(key);
      return v && !v->inTransition() && !v->waitingOpen() ? v : nullptr;
    };
    // Only building 6 has a button. It matches row 6 of the guideTarget table, whose view and
    // target are both empty.
    w.buildingButton = [this](int id) -> std::shared_ptr<platform::display::DisplayObject> {
      return id == 6 ? building : nullptr;
    };
    w.buildingLevel = [this](int) { return level; };
    w.createBuilding = [this](int id) { created.push_back(id); };
    w.moveToBuilding = [this](int id) { moved.push_back(id); };
    w.stage = [this] { return &stage(); };
    tasks->setGuideWorld(w);
    controller::task::TaskFacts facts;
    // The facts are left empty, so only conditions that need nothing from the city can be met in
    // these tests.
    tasks->setFacts(facts);
  }
  // The controller is released while the managers, the tables and the world that its lambdas point
  // into still exist.
  ~Tasks() override { tasks.reset(); }

  // Delivers a task state as a message from the source. Only the id is set by default, so a test
  // can send a partial state and see that the other fields keep their values.
  void push(int id, std::function<void(::xp::data::Task&)> more = nullptr) {
    ::xp::data::Task t;
    t.set_task(id);
    if (more) more(t);
    source.deliver("xp.data.Task", std::make_shared<::xp::data::Task>(t));
  }
  // Gives null while the view is in transition as well as when it is absent. Tests that need a
  // view to be gone altogether ask getInStageView directly.
  template <typename V>
  V* shown() {
    auto v = std::dynamic_pointer_cast<V>(views->getInStageView(V::Key));
    return v && !v->inTransition() ? v.get() : nullptr;
  }
  // The second of waiting lets the opening transition finish, since the guide ignores a screen
  // before that.
  view_test::TestView* openScreen() {
    views->openView("Screen");
    advance(1000);
    return dynamic_cast<view_test::TestView*>(views->getInStageView("Screen").get());
  }
  std::vector<int> dialogEnds() const {
    std::vector<int> out;
    for (const auto& m : context.sentOf<::xp::req::DialogEnd>()) out.push_back(m->task());
    return out;
  }
  std::shared_ptr<GuideArrow> arrow() const { return tasks->shownArrow(); }

  bool city = true;
  int level = 0;
  std::vector<int> created, moved;
  std::shared_ptr<platform::display::Sprite> map;
  std::shared_ptr<platform::ui::Button> building;
  std::shared_ptr<TaskController> tasks;
  platform::runtime::TraceCapture traces;
};

// ---- states, the check and the popup ----------------------------------------

TEST_F(Tasks, StatesFileTasksByKindAndTheCheckAsksOnlyAfterEnteringTheGame) {
  push(1);
  push(11);
  push(999);  // no record: kept under "ERROR", traced
  auto system = models->taskSystemModel();
  EXPECT_EQ(system->tasksOf("mainTask").size(), 1u);
  EXPECT_EQ(system->tasksOf("branchTask").size(), 1u);
  EXPECT_EQ(system->tasksOf("ERROR").size(), 1u);
  EXPECT_TRUE(traces.contains("999"));
  // Two partial states in a row: the second carries only the count, so the flag of the first must
  // survive it.
  push(1, [](auto& t) { t.set_flag(3); });
  push(1, [](auto& t) { t.set_count(4); });
  auto one = system->getTaskModel(1);
  EXPECT_EQ(one->flag(), 3);  // what a state does not carry stays
  EXPECT_EQ(one->count(), 4);
  // The conditions of tasks 1 and 11 are already met, so only the missing entry into the game
  // holds the check back.
  advance(5000);
  EXPECT_TRUE(context.sentOf<::xp::req::CheckTask>().empty());
  models->systemModel()->setHasEnterGame(true);
  advance(5000);
  advance(5000);
  const auto checks = context.sentOf<::xp::req::CheckTask>();
  ASSERT_EQ(checks.size(), 4u);  // tasks 1 and 11, at each of two ticks
  EXPECT_EQ(checks[0]->task(), 1);
  EXPECT_EQ(checks[1]->task(), 11);
  // A finished task is no longer asked about, so the count stays at 4 after another tick.
  push(1, [](auto& t) { t.set_finish(1); });
  push(11, [](auto& t) { t.set_finish(1); });
  advance(5000);
  EXPECT_EQ(context.sentOf<::xp::req::CheckTask>().size(), 4u);
  push(999, [](auto& t) { t.set_remove(1); });
  EXPECT_TRUE(system->tasksOf("ERROR").empty());
}

TEST_F(Tasks, TwoTasksEndingAwayFromTheCityGiveOnePopupOnTheReturn) {
  push(1);
  push(9);
  city = false;
  // Both tasks end with the same award, so the popup is told apart by its task name, that of the
  // first to end.
  auto end = [](auto& t) {
    t.set_remove(1);
    t.mutable_award()->set_exp(80);
    t.mutable_award()->set_money(500);
  };
  push(1, end);
  push(9, end);
  push(10, [](auto& t) { t.set_remove(1); });  // not held: nothing
  EXPECT_TRUE(models->taskSystemModel()->tasksOf("mainTask").empty());
  advance(1000);
  EXPECT_FALSE(shown<RenWuWanChengView>());
  city = true;
  advance(1000);
  auto* popup = shown<RenWuWanChengView>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->taskName(), "Enter");
  // The award lines are filled in order without gaps: experience, then money at index 1, then an
  // empty text at index 2.
  EXPECT_NE(popup->award(1).find("500"), std::string::npos);
  EXPECT_EQ(popup->award(2), "");
  advance(3000);
  EXPECT_FALSE(views->getInStageView(RenWuWanChengView::Key));  // and no second one
  // A popup waiting for the city is dropped by a restart.
  push(9);
  city = false;
  push(9, end);
  // The popup is still pending when the controller is reset, so the return to the city must bring
  // up nothing.
  tasks->reset();
  city = true;
  advance(1000);
  EXPECT_FALSE(views->getInStageView(RenWuWanChengView::Key));
}

// ---- the guide -------------------------------------------------------------------

TEST_F(Tasks, TheDialogTapsThroughItsLinesAndTheArrowsFollowTheirTargets) {
  push(100);
  advance(1000);
  auto* dialog = shown<XinShouYinDaoView>();
  ASSERT_TRUE(dialog);
  // The table holds "One/rstill one"; the /r is shown as a line break.
  EXPECT_EQ(dialog->dialogText(), "One\nstill one");
  tap(*dialog->control());
  EXPECT_EQ(dialog->dialogText(), "Two");
  tap(*dialog->control());
  EXPECT_EQ(dialog->dialogText(), "Three");
  // The tap on the last line closes the dialog, and that closing sends the one DialogEnd for task
  // 100.
  tap(*dialog->control());
  advance(1000);
  EXPECT_FALSE(views->getInStageView(XinShouYinDaoView::Key));
  EXPECT_EQ(dialogEnds(), std::vector<int>{100});
  // The screen is not open: no arrow until it is, then within 0.1 s.
  advance(2000);
  EXPECT_FALSE(arrow());
  auto* screen = openScreen();
  ASSERT_TRUE(screen);
  advance(100);
  ASSERT_TRUE(arrow());
  EXPECT_EQ(arrow()->parent(), screen);
  const auto b = screen->mBtn_Ok->getBounds(screen);
  EXPECT_EQ(arrow()->direction(), GuideArrow::DIRECTION_DOWN);
  // A downward arrow stands at the middle of the target's top edge, and its position is cut to
  // whole pixels.
  EXPECT_EQ(arrow()->x, std::trunc(b.x + b.width / 2));
  EXPECT_EQ(arrow()->y, std::trunc(b.y));
  // An arrow that took touches would swallow the tap meant for the button beneath it.
  EXPECT_FALSE(arrow()->touchable);
  tap(*screen->mBtn_Ok);
  EXPECT_FALSE(arrow());
  // Next: the building of level 0, offered once, pointed at once it stands.
  advance(900);
  // The next step begins one second after the tap: nothing at 0.9 s, the building offered by 1.1
  // s.
  EXPECT_TRUE(created.empty());
  advance(200);
  EXPECT_EQ(created, std::vector<int>{6});
  advance(1000);
  // The level is still 0 after another second, yet the building must not be offered again.
  EXPECT_EQ(created.size(), 1u);
  EXPECT_FALSE(arrow());
  level = 2;
  advance(150);
  ASSERT_TRUE(arrow());
  EXPECT_EQ(arrow()->parent(), map.get());
  EXPECT_EQ(arrow()->direction(), GuideArrow::DIRECTION_UP);
  // The arrow is a child of the map, so this is the button's lower edge in map coordinates: 200 +
  // 80.
  EXPECT_EQ(arrow()->y, 280);
  EXPECT_EQ(moved, std::vector<int>{6});
  tap(*building);
  advance(1100);
  EXPECT_EQ(tasks->currentGuideIndex(), -1);  // the last step was tapped
  // Finishing the arrow steps sends no second DialogEnd.
  EXPECT_EQ(dialogEnds().size(), 1u);
}

TEST_F(Tasks, EachGuideTypePlacesTheArrowOnItsSideAndFormationRowsAre125Wide) {
  auto* screen = openScreen();
  ASSERT_TRUE(screen);
  // A size of 300 by 60 gives centre offsets of 150 and 30, so each side yields a distinct
  // position.
  screen->mBtn_Ok->setSize(300, 60);
  const auto b = screen->mBtn_Ok->getBounds(screen);
  push(101);
  struct Want {
    double x, y;
    int direction;
  };
  // The rows follow guide types 1 to 4: below, above, right of and left of the target. The
  // expected direction equals the guide type.
  const Want wants[] = {
      {b.x + 150, b.y + 60, 1}, {b.x + 150, b.y, 2}, {b.x + 300, b.y + 30, 3}, {b.x, b.y + 30, 4}};
  advance(1100);
  for (const Want& w : wants) {
    ASSERT_TRUE(arrow());
    EXPECT_EQ(arrow()->x, std::trunc(w.x));
    EXPECT_EQ(arrow()->y, std::trunc(w.y));
    EXPECT_EQ(arrow()->direction(), w.direction);
    tap(*screen->mBtn_Ok);
    advance(1100);
  }
  EXPECT_FALSE(arrow());  // guide type 7: no arrow, the target still listened to
  // The index counts from 1, so the fifth and last step of task 101 reads 5. A tap still completes
  // it although no arrow was shown.
  EXPECT_EQ(tasks->currentGuideIndex(), 5);
  tap(*screen->mBtn_Ok);
  advance(1100);
  EXPECT_EQ(tasks->currentGuideIndex(), -1);
  push(104);
  advance(1100);
  ASSERT_TRUE(arrow());
  // Target 143 leads to the same button, but the arrow is centred on a row of 125, so the offset
  // is 62.5 and not half of the 300.
  EXPECT_EQ(arrow()->x, std::trunc(b.x + 62.5));
  EXPECT_EQ(arrow()->direction(), GuideArrow::DIRECTION_UP);
}

TEST_F(Tasks, TheAutomaticTapPressesOnlyWhatAFingerWouldReachAndNeverAPaidControl) {
  auto* screen = openScreen();
  ASSERT_TRUE(screen);
  int presses = 0;
  auto counting = screen->mBtn_Ok->addEventListener(
      "triggered", [&presses](platform::display::Event&) { ++presses; });
  // A box on top.
  messages->showSimpleMsg("hello");
  advance(1000);
  push(102);
  advance(1000 + 1100 + 300);
  EXPECT_EQ(presses, 0);
  // The covered button still gets its arrow; only the automatic tap is withheld, and a trace says
  // so.
  EXPECT_TRUE(arrow());
  EXPECT_TRUE(traces.contains("no automatic tap"));
  views->closeView("TiShi");
  advance(1000);
  // Paid.
  push(102, [](auto& t) { t.set_remove(1); });
  view::markPaid(*screen->mBtn_Ok);
  // Removing the task and sending it again starts its guide over from the first step, now with the
  // button marked as paid.
  push(102);
  advance(2500);
  EXPECT_EQ(presses, 0);
  screen->mBtn_Ok->extraData.erase(view::PaidKey);
  push(102, [](auto& t) { t.set_remove(1); });
  push(102);
  advance(3500);
  // With the mark gone the same guide does press, and just once in this time, because the second
  // step has only begun.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(tasks->currentGuideIndex(), 2);  // moved on to the second step
}

TEST_F(Tasks, AStepEndsAfter10sWithoutItsMemberAndTheDialogOpensWithin6s) {
  openScreen();
  push(106);
  // The step starts after 1 s and may wait 10 s for its member, so the guide still runs at 10.8 s
  // and is gone at 11.2 s. The screen itself is open; only Btn_Nowhere is missing.
  advance(1000 + 9800);
  EXPECT_EQ(tasks->currentGuideTask(), 106);
  advance(400);
  EXPECT_EQ(tasks->currentGuideTask(), 0);
  EXPECT_TRUE(traces.contains("never showed"));
  // This view never closes, so the dialog of task 100 has to wait for it until the time limit
  // forces it open.
  views->openView("Stubborn");
  advance(1000);
  push(100);
  advance(3000);
  EXPECT_TRUE(tasks->waitOpenGuide());
  push(109);  // no autoClick while a dialog waits: dropped
  // Seven seconds in all have passed since task 100 arrived: the 6 s limit plus time for the
  // dialog to move in.
  advance(4000);
  EXPECT_FALSE(tasks->waitOpenGuide());
  ASSERT_TRUE(shown<XinShouYinDaoView>());
  // Task 109 was dropped, not queued, so the dialog belongs to task 100.
  EXPECT_EQ(tasks->currentGuideTask(), 100);
}

TEST_F(Tasks, ADialogCloseBelongsToItsOwnGuideAndARestartLeavesNothingPending) {
  push(100);
  advance(1000);
  ASSERT_TRUE(shown<XinShouYinDaoView>());
  // Task 108 replaces the open dialog of task 100. That closing must be reported for 100, not for
  // the guide that is now current.
  push(108);  // one line, tapped by itself
  advance(2000);
  auto* dialog =
      dynamic_cast<XinShouYinDaoView*>(views->getInStageView(XinShouYinDaoView::Key).get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->dialogText(), "Only");
  EXPECT_EQ(dialogEnds(), std::vector<int>{100});
  advance(2200);  // closed 2 s after it was built
  // Each dialog is reported once and under its own task, in the order they closed.
  EXPECT_EQ(dialogEnds(), (std::vector<int>{100, 108}));
  auto* screen = openScreen();
  advance(200);
  ASSERT_TRUE(arrow());
  EXPECT_EQ(arrow()->parent(), screen);
  tasks->reset();
  EXPECT_FALSE(arrow());
  EXPECT_EQ(tasks->currentGuideIndex(), -1);
  EXPECT_EQ(tasks->currentGuideStep(), 0);
  // The number of sent messages is taken after the reset; any timer left running would raise it or
  // start a guide in the next five seconds.
  const size_t sent = context.sent.size();
  advance(5000);
  EXPECT_EQ(context.sent.size(), sent);
  EXPECT_EQ(tasks->currentGuideTask(), 0);
}

TEST_F(Tasks, AGuideWhoseStepClosesAnothersDialogGoesOnToItsArrow) {
  push(100);
  advance(1000);
  ASSERT_TRUE(shown<XinShouYinDaoView>());
  auto* screen = openScreen();
  ASSERT_TRUE(screen);
  // Task 101 has no dialog of its own, so its first step has to close the foreign one before it
  // can point at the button.
  push(101);  // arrows only: its first step closes the other guide's dialog
  advance(1100 + 1000);
  EXPECT_FALSE(views->getInStageView(XinShouYinDaoView::Key));
  // The closing is reported for task 100, whose dialog it was, although 101 is the current guide
  // by then.
  EXPECT_EQ(dialogEnds(), std::vector<int>{100});
  ASSERT_TRUE(arrow());
  EXPECT_EQ(arrow()->parent(), screen);
  EXPECT_EQ(tasks->currentGuideTask(), 101);
  EXPECT_EQ(tasks->currentGuideIndex(), 1);
  // Played once for that closing, not once more by a pending call.
  advance(3000);
  // If both the closing and a pending call had started the step, the index would have moved past
  // 1.
  EXPECT_EQ(tasks->currentGuideIndex(), 1);
}

// ---- the task screen ---------------------------------------------------------

TEST_F(Tasks, TheScreenListsMainBeforeBranchAndARemovedTaskIsNeverCompleted) {
  city = false;  // no guides here
  tasks->showRenWuView();
  advance(1000);
  auto* screen = shown<RenWuView>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->mRenWuMiaoShuBiaoTi->text(), box_test::packTexts().getText("EmptyTaskName"));
  EXPECT_FALSE(screen->mBtn_WanCheng->isEnabled());
  push(10);
  // Task 9 is finished but arrives in the same branch group, so there is still one group and the
  // selection stays on 10.
  push(9, [](auto& t) { t.set_finish(1); });
  ASSERT_EQ(screen->groupCount(), 1u);
  EXPECT_EQ(screen->groupHeader(0), RenWuView::HeaderBranch);
  EXPECT_EQ(screen->selectedItem()->task(), 10);
  // The main group goes in front, and the selection moves to its task.
  push(1);
  ASSERT_EQ(screen->groupCount(), 2u);
  EXPECT_EQ(screen->groupHeader(0), RenWuView::HeaderMain);
  EXPECT_EQ(screen->selectedItem()->task(), 1);
  EXPECT_EQ(screen->slotName(0), "Money");
  EXPECT_EQ(screen->slotCount(0), "100");
  EXPECT_EQ(screen->slotName(1), "");
  auto nine = models->taskSystemModel()->getTaskModel(9);
  screen->setSelectedItem(nine);
  // The button follows the selected task: it is enabled because task 9 is finished.
  EXPECT_TRUE(screen->mBtn_WanCheng->isEnabled());
  push(9, [](auto& t) { t.set_remove(1); });
  EXPECT_NE(screen->selectedItem(), nine);
  // The handler is called directly, so it does not matter whether the button is enabled. It must
  // use the present selection and not the removed task.
  screen->onBtnWanCheng();
  const auto completions = context.sentOf<::xp::req::CompleteTask>();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0]->task(), 1);  // the task chosen anew, not the removed one
}

}  // namespace
}  // namespace task_test
