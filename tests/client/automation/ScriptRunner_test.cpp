// The automation script on a stage of its own: views found by key through a
// screen manager, controls by name, taps that go through the stage's hit
// test, typing into a text input, and every way a step fails.
#include "client/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/automation/LayoutCheck.h"
#include "client/view/PaidMark.h"
#include "client/view/RedactedMark.h"
#include "client/view/ViewManager.h"
#include "client/view/ViewTestSupport.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace {
using quorvel::automation::Script;
using quorvel::automation::ScriptError;
using quorvel::automation::ScriptRunner;
using quorvel::view::View;
using quorvel::view::ViewManager;
using quorvel::view::ViewType;

// A screen on the fixture "automation_view" that notes which of its buttons fired.
class AutoView : public View {
 public:
  AutoView() : View("Auto", "automation_view") {}
  std::vector<std::string> pressed;

 protected:
  // The name is noted before the base handler runs, so a press is recorded whatever that handler
  // then does. The tests read this list to prove that a tap arrived as a real button event, not
  // merely that the runner reported one.
  void onBtnTriggered(platform::display::DisplayObject& target) override {
    pressed.push_back(target.name);
    View::onBtnTriggered(target);
  }
};

// A modal box over everything, on a higher layer.
class BoxView : public view_test::TestView {
 public:
  // The higher layer and the modal flag together make the box swallow touches aimed at the screen
  // below: the tap test expects a touch meant for Btn_Go to reach a Quad of this view.
  BoxView() : TestView("Box", "test_view") {
    mLayer = 6;
    setModal(true);
  }
};

// Holds one stage on the manual clock and turns a script text into recorded effects. run() wires a
// new ScriptRunner to the members below, and the tests then compare what it printed, the codes it
// asked to exit with and the buttons that fired. Tests open views through the manager, before the
// run or from a timer during it.
class ScriptRunnerTest : public view_test::ViewFixture {
 protected:
  // The factory for "Auto" also stores the view in auto_, so tests can reach its controls. Until a
  // script or test has that screen opened, auto_ is null, and input() and addRowWithLabel() must
  // not be called.
  ScriptRunnerTest()
      : registry{{"Auto", {[this] { return auto_ = std::make_shared<AutoView>(); }, std::nullopt}},
                 {"Box", {[] { return std::make_shared<BoxView>(); }, std::nullopt}},
                 {"Other",
                  {[] { return std::make_shared<view_test::TestView>("Other"); }, std::nullopt}}},
        manager(registry) {}

  // Runs the script until it finishes, for at most 20 s of real time (on the
  // manual clock a wait lasts its timeout of real time as well).
  void run(const std::string& text) {
    // The links write into the fixture, and nothing here empties lines, exits or entered. A test
    // that runs a second script clears what it wants to compare first, or it sees the results of
    // both runs.
    ScriptRunner::Links links;
    links.views = [this] { return &manager; };
    links.display = [this] { return &framework; };
    links.registry = &registry;
    links.print = [this](const std::string& line) { lines.push_back(line); };
    links.exit = [this](int code) { exits.push_back(code); };
    links.enter = [this](const std::string& what) {
      entered.push_back(what);
      return canEnter;
    };
    // Copied when the run starts, so a test has to set checkLayout before it calls run().
    // canEnter, in contrast, is read through the fixture at the moment of an enter step.
    links.checkLayout = checkLayout;
    // A script that does not parse throws here, before the runner of an earlier run is replaced.
    runner = std::make_unique<ScriptRunner>(runtime, Script::parse(text, "t.txt"), links);
    // The limit is in wall time because a waiting step holds the manual clock back. A script that
    // hangs makes run() return with finished() still false, and the test then fails on its missing
    // exit code instead of blocking the suite.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!runner->finished() && std::chrono::steady_clock::now() < end) advance(10);
  }
  std::shared_ptr<platform::ui::TextInput> input(const char* name) {
    return auto_->findChild<platform::ui::TextInput>(name);
  }
  // Gives an empty string when nothing was printed, so a comparison fails with a readable message
  // instead of calling back() on an empty vector.
  std::string last() const { return lines.empty() ? "" : lines.back(); }

  std::shared_ptr<AutoView> auto_;
  // Must stay declared before manager, which is built from it, and before runner, whose links
  // point at it. Members are destroyed in reverse order, so the runner goes before both.
  std::map<std::string, ViewType> registry;
  ViewManager manager;
  std::unique_ptr<ScriptRunner> runner;
  std::vector<std::string> lines;
  std::vector<int> exits;
  std::vector<std::string> entered;
  // What the enter link answers: false plays a client that has no game to enter, which makes the
  // step fail.
  bool canEnter = true;
  std::function<std::vector<std::string>()> checkLayout;

  // A row (a button) on the Auto screen with a label that takes no touches
  // of its own, as a list row holds a tile's parts; counts its taps.
  std::shared_ptr<platform::ui::Button> addRowWithLabel(int& taps) {
    auto row = std::make_shared<platform::ui::Button>();
    row->setSize(200, 60);
    row->setPosition(300, 300);
    // The counter is held by reference and the row stays on the screen after this returns, so the
    // caller's int has to outlive every tap.
    row->onTriggered = [&taps](platform::ui::Button&) { ++taps; };
    auto label = std::make_shared<platform::display::Quad>(80, 20);
    label->name = "Lab_OnRow";
    // With the label out of the hit test, a touch at its centre lands on the row behind it. That
    // is what lets a script name the label and still trigger the row.
    label->touchable = false;
    label->setPosition(10, 10);
    row->addChild(label);
    auto_->control()->addChild(row);
    return row;
  }
};

TEST_F(ScriptRunnerTest, WaitsForAViewThenTapsItsButtonAndTypesIntoItsInput) {
  // The screen appears 700 ms of client time into the run, so the first step really has to wait
  // and cannot pass on its first look.
  auto later = runtime.timers().setTimeout(700, [this] { manager.openView("Auto"); });
  run("# the road through one screen\n"
      "wait-view Auto\n"
      "tap Auto Btn_Go\n"
      "type Auto TextInputName 张三丰\n"
      "\n"
      "type Auto TextInputName ABCDEFGHIJ\n"
      "print all done\n"
      "quit 7\n");
  ASSERT_TRUE(runner->finished());
  EXPECT_EQ(exits, (std::vector<int>{7}));
  EXPECT_EQ(runner->exitCode(), 7);
  EXPECT_EQ(auto_->pressed, (std::vector<std::string>{"Btn_Go"}));
  // The second typing replaced the first, cut to the input's 8 characters.
  EXPECT_EQ(input("TextInputName")->text(), "ABCDEFGH");
  // One line for each of the six steps; the comment and the blank line print nothing.
  ASSERT_EQ(lines.size(), 6u);
  // These are the starts of the lines. The first stops at "after" because the waiting time that
  // follows depends on the run.
  const char* expected[] = {"t.txt:2: wait-view Auto: \"Auto\" is on the stage after",
                            "t.txt:3: tap Auto Btn_Go: tapped at (180, 144)",
                            "t.txt:4: type Auto TextInputName: typed \"张三丰\"",
                            "t.txt:6: type Auto TextInputName: typed \"ABCDEFGHIJ\"; it holds "
                            "\"ABCDEFGH\"",
                            "t.txt:7: print: all done",
                            "t.txt:8: quit 7: exiting with 7"};
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
  // and anything else is npos.
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
}

// What a script types into an input that the trace redacts (a password, a
// gift code, a phone number) is never printed, neither as typed nor as held.
TEST_F(ScriptRunnerTest, WhatIsTypedIntoARedactedInputIsNotPrinted) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*redact)(platform::ui::TextInput&);
  } cases[] = {
      {"a password", [](platform::ui::TextInput& in) { in.setDisplayAsPassword(true); }},
      {"marked redacted", [](platform::ui::TextInput& in) { quorvel::view::markRedacted(in); }},
  };
  manager.openView("Auto");
  run("wait-view Auto\n");
  ASSERT_TRUE(input("TextInputName"));
  // The reference stays good through the loop, since both cases type into the one input of the
  // screen that is already open.
  auto& in = *input("TextInputName");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ways of redacting are undone and the input is checked to be plain again. Without this
    // the second case could pass on the password flag left by the first.
    in.setDisplayAsPassword(false);
    in.extraData.erase(std::string(quorvel::view::RedactedKey));
    EXPECT_FALSE(quorvel::view::isRedacted(in));
    c.redact(in);
    EXPECT_TRUE(quorvel::view::isRedacted(in));
    lines.clear();
    // The second is cut to the input's 8 characters: what it holds differs.
    run("type Auto TextInputName s3cr\ntype Auto TextInputName C0DE5678XYZ\nquit 0\n");
    // Redaction concerns the printing alone: the input still receives the real text, 11 characters
    // cut to 8.
    EXPECT_EQ(in.text(), "C0DE5678");
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
      // "C0DE" begins both the typed text C0DE5678XYZ and the held text C0DE5678, so one search
      // catches either of them in a line.
      EXPECT_EQ(line.find("s3cr"), std::string::npos) << line;
      EXPECT_EQ(line.find("C0DE"), std::string::npos) << line;
    }
    // Shows that the script got past both typings to its quit, so the secrets are absent because
    // they were left out and not because a step failed early.
    EXPECT_NE(last().find("exiting with 0"), std::string::npos);
  }
}

TEST_F(ScriptRunnerTest, AFailedStepSaysWhereAndWhyAndExitsWithItsCode) {
  struct Case {
    const char* name;
    const char* script;
    const char* says;  // the start of the last line
  };
  // "Other" is registered but not open, so its steps pass the check of the keys and fail on the
  // stage. The waits are cut to 300 ms since they cost real time; a type step takes no timeout, as
  // everything after the control name is its text.
  const Case cases[] = {
      {"never shown", "wait-view Other 300\n",
       "t.txt:1: wait-view Other: FAILED: not on the stage within 300 ms (on the stage: Auto)"},
      {"missing control", "wait-view Auto\ntap Auto Btn_Missing 300\n",
       "t.txt:2: tap Auto Btn_Missing: FAILED: no control \"Btn_Missing\" within 300 ms"},
      {"disabled", "tap Auto Btn_Off 300\n",
       "t.txt:1: tap Auto Btn_Off: FAILED: control \"Btn_Off\" is disabled within 300 ms"},
      {"hidden", "tap Auto Btn_Hidden 300\n",
       "t.txt:1: tap Auto Btn_Hidden: FAILED: a touch at (360, 344) on control \"Btn_Hidden\" "
       "reaches Stage instead within 300 ms"},
      {"not an input", "type Auto Btn_Go x\n",
       "t.txt:1: type Auto Btn_Go: FAILED: control \"Btn_Go\" is not a text input"},
      {"not editable", "type Auto TextInputFixed x\n",
       "t.txt:1: type Auto TextInputFixed: FAILED: control \"TextInputFixed\" is not editable"},
      {"view gone", "tap Other Btn_Ok 300\n",
       "t.txt:1: tap Other Btn_Ok: FAILED: view \"Other\" is not on the stage within 300 ms"},
      {"no display to draw", "screenshot out.png\n",
       "t.txt:1: screenshot out.png: FAILED: could not write out.png"},
  };
  // The screen is opened once for all the cases, so pressed adds up over the loop and a stray tap
  // in one case also shows in the later ones.
  manager.openView("Auto");
  advance(1000);
  for (const auto& c : cases) {
    lines.clear();
    exits.clear();
    // The added "quit 0" is the trap: if the failing step were passed over, the run would exit
    // with 0 instead of the failure code.
    run(std::string(c.script) + "quit 0\n");
    // Comparing the whole list also proves that the exit was asked for exactly once.
    EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode})) << c.name;
    EXPECT_EQ(last().rfind(c.says, 0), 0u) << c.name << ": " << last();
    EXPECT_TRUE(auto_->pressed.empty()) << c.name;
  }
}

TEST_F(ScriptRunnerTest, AScreenshotOfAnUnfinishedScreenFailsNamingEachFault) {
  manager.openView("Auto");
  advance(1000);
  // Two texts laid over each other on the screen, as the layout check sees them.
  for (const char* name : {"Lab_One", "Lab_Two"}) {
    // Both labels have the same text at the same place. The pair counts as one fault, and it is
    // reported under the first label's name.
    auto label = std::make_shared<platform::ui::Label>();
    label->name = name;
    label->setText("重叠");
    label->setPosition(600, 600);
    auto_->control()->addChild(label);
  }
  // Checks the live screen when the screenshot step calls it, with the labels added above already
  // in place.
  checkLayout = [this] {
    return quorvel::automation::checkLayout(*auto_, "Auto", {0, 0, 1280, 720});
  };
  run("screenshot out.png\nquit 0\n");
  EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode}));
  // The fault has a line of its own just before the failure line, so the last two lines are the
  // ones of interest.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find("does not look finished: \"重叠\" (Lab_One"),
            std::string::npos)
      << lines[lines.size() - 2];
  // The step gathers its reasons: the fault in the picture does not stop the attempt to write the
  // file, and both appear in one message.
  EXPECT_EQ(last(),
            "t.txt:1: screenshot out.png: FAILED: 1 fault(s) in the picture; could not "
            "write out.png");
  // Without a check the same screen fails only for want of a display.
  checkLayout = nullptr;
  lines.clear();
  exits.clear();
  run("screenshot out.png\nquit 0\n");
  EXPECT_EQ(last(), "t.txt:1: screenshot out.png: FAILED: could not write out.png");
}

TEST_F(ScriptRunnerTest, EveryKeyThatNoViewHasIsNamedBeforeTheFirstStep) {
  run("print before\nwait-view Auto|Nope\nif-view Gone\ntap Nada Btn_Go\nend\n");
  // Three bad keys give three lines but a single exit.
  EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode}));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "t.txt:2: wait-view Auto|Nope: FAILED: no view of the key \"Nope\" is registered",
                "t.txt:3: if-view Gone: FAILED: no view of the key \"Gone\" is registered",
                "t.txt:4: tap Nada Btn_Go: FAILED: no view of the key \"Nada\" is registered"}));
}

TEST_F(ScriptRunnerTest, AModalBoxOnTopTakesTheTapUntilItCloses) {
  manager.openView("Auto");
  manager.openView("Box");
  advance(1000);
  // The short timeout ends the wait while the box is still up; nothing closes it during this first
  // run.
  run("tap Auto Btn_Go 300\n");
  EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode}));
  EXPECT_NE(last().find("reaches Quad of view \"Box\" instead"), std::string::npos) << last();
  EXPECT_TRUE(auto_->pressed.empty());

  // The same tap waits while the box is up and lands once it has closed.
  lines.clear();
  exits.clear();
  // Set on the client's clock before the run, so the box closes while the tap is already waiting.
  // The tap names no timeout and relies on the default being longer than these 500 ms.
  auto later = runtime.timers().setTimeout(500, [this] { manager.closeView("Box"); });
  run("tap Auto Btn_Go\nquit\n");
  // A quit without a code exits with 0.
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_EQ(auto_->pressed, (std::vector<std::string>{"Btn_Go"}));
}

TEST_F(ScriptRunnerTest, OfTwoControlsOfOneNameTheOneShownIsTappedAndALabelThroughItsRow) {
  manager.openView("Auto");
  advance(1000);
  int rowTaps = 0;
  addRowWithLabel(rowTaps);
  run("tap Auto Btn_Twin\ntap Auto Lab_OnRow\nquit\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  // The row reports to its own callback and not to this list, which is why its tap is counted in
  // rowTaps.
  EXPECT_EQ(auto_->pressed, (std::vector<std::string>{"Btn_Twin"}));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("t.txt:1: tap Auto Btn_Twin: tapped at (550, 200)", 0), 0u) << lines[0];
  // The label's centre is at (10 + 40, 10 + 10) in the row, so at (350, 320) with the row's
  // position of (300, 300). The screen's content starts at (100, 100) on the stage, which gives
  // (450, 420).
  EXPECT_EQ(lines[1].rfind("t.txt:2: tap Auto Lab_OnRow: tapped at (450, 420)", 0), 0u) << lines[1];
  EXPECT_EQ(rowTaps, 1);
}

// A control that spends real money or gold is never tapped by a script, nor
// through a part of it: the step fails at once, as other failed steps do.
TEST_F(ScriptRunnerTest, AControlMarkedPaidIsNeverTapped) {
  manager.openView("Auto");
  advance(1000);
  int rowTaps = 0;
  auto row = addRowWithLabel(rowTaps);
  // The mark goes on the row and not on the label, so a tap on the label is refused only if the
  // runner also looks at what the touch would trigger.
  quorvel::view::markPaid(*row);
  quorvel::view::markPaid(*auto_->findChild<platform::ui::Button>("Btn_Go"));
  EXPECT_FALSE(quorvel::view::isPaid(*row->getChildByName("Lab_OnRow")));  // the row's own
  // A panel of no mark whose centre is a paid button.
  auto panel = std::make_shared<platform::ui::Panel>();
  panel->name = "Pan_Pay";
  panel->setSize(100, 100);
  panel->setPosition(20, 280);
  // The button fills the panel from corner to corner, so the panel's centre (50, 50) is on it. The
  // named control carries no mark, nor does anything above it; the mark is below, on what the
  // touch would hit.
  auto pay = std::make_shared<platform::ui::Button>();
  pay->setSize(100, 100);
  // Shares the counter with the row, so one check for zero covers both.
  pay->onTriggered = [&](platform::ui::Button&) { ++rowTaps; };
  quorvel::view::markPaid(*pay);
  panel->addChild(pay);
  auto_->control()->addChild(panel);

  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"tap Auto Btn_Go\n",
       "t.txt:1: tap Auto Btn_Go: FAILED: control \"Btn_Go\" spends real money or gold"},
      {"tap Auto Lab_OnRow\n",
       "t.txt:1: tap Auto Lab_OnRow: FAILED: control \"Lab_OnRow\" spends real money or gold"},
      {"tap Auto Pan_Pay\n",
       "t.txt:1: tap Auto Pan_Pay: FAILED: control \"Pan_Pay\" spends real money or gold"},
  };
  for (const auto& c : cases) {
    lines.clear();
    exits.clear();
    run(std::string(c.script) + "quit 0\n");
    EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode})) << c.script;
    EXPECT_EQ(last().rfind(c.says, 0), 0u) << last();
  }
  // Checked after all three cases, as a tap in any of them would have left its trace in one of the
  // two counts.
  EXPECT_TRUE(auto_->pressed.empty());
  EXPECT_EQ(rowTaps, 0);

  // An unmarked control of the same screen is still tapped.
  lines.clear();
  exits.clear();
  // The counter-check: the same screen still takes taps, so the refusals above came from the marks
  // and not from something covering the controls.
  run("tap Auto Btn_Twin\nquit 0\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_EQ(auto_->pressed, (std::vector<std::string>{"Btn_Twin"}));
}

// A point of the stage, for what has no control name: a touch there taps
// what it lands on, never a paid control; a drag ends where it was led.
TEST_F(ScriptRunnerTest, ATouchAtAPointTapsWhatItLandsOnAndADragEndsWhereItWasLed) {
  manager.openView("Auto");
  advance(1000);
  int rowTaps = 0;
  auto row = addRowWithLabel(rowTaps);
  // Bounds in stage coordinates, which is what touch and drag take. The row's corner is at (400,
  // 400), so the point 100 right and 30 down is its middle, (500, 430), and 700 right is (1100,
  // 430), well past its width of 200.
  const auto b = row->getBounds(&stage());
  // Cut to whole numbers because the script accepts no fractions in a coordinate.
  const std::string x = std::to_string(static_cast<int>(b.x + 100));
  const std::string y = std::to_string(static_cast<int>(b.y + 30));
  const std::string far = std::to_string(static_cast<int>(b.x + 700));
  const std::string at = x + " " + y;
  run("touch " + at + "\ndrag " + at + " " + far + " " + y + "\nquit 0\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  // One tap from the touch and none from the drag, although the drag starts on the same row.
  EXPECT_EQ(rowTaps, 1) << "the drag leaves the row before it lifts";
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "t.txt:1: touch " + at + ": touched at (" + x + ", " + y + ")");
  EXPECT_EQ(lines[1],
            "t.txt:2: drag " + at + " " + far + " " + y + ": dragged to (" + far + ", " + y + ")");

  // A slow drag lasts its time, so that the map it drags never flings.
  lines.clear();
  exits.clear();
  // Read on the client's clock, the one the drag's 800 ms are measured on. The check is "at
  // least", since the turns around the drag add some time.
  const int64_t before = runtime.clock().nowMs();
  run("drag " + at + " " + far + " " + y + " 800\nquit 0\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_GE(runtime.clock().nowMs() - before, 800);
  EXPECT_EQ(lines[0], "t.txt:1: drag " + at + " " + far + " " + y + " 800: dragged to (" + far +
                          ", " + y + ")");
  EXPECT_EQ(rowTaps, 1);

  // Marked only now, since the touches before had to go through. The count must then stay at 1.
  quorvel::view::markPaid(*row);
  lines.clear();
  exits.clear();
  run("touch " + at + "\nquit 0\n");
  EXPECT_EQ(exits, (std::vector<int>{ScriptRunner::FailedExitCode}));
  EXPECT_EQ(
      last().rfind("t.txt:1: touch " + at + ": FAILED: the point is on a control that spends", 0),
      0u)
      << last();
  EXPECT_EQ(rowTaps, 1);
}

TEST_F(ScriptRunnerTest, IfViewRunsItsBlockOnlyWhenTheViewIsThere) {
  manager.openView("Auto");
  advance(1000);
  // An if-view looks once and does not wait, so the wait-view comes first. With "Other|Auto"
  // whichever of the views is on the stage satisfies the step.
  run("wait-view Other|Auto\n"
      "if-view Other\n"
      "  tap Other Btn_Ok\n"
      "end\n"
      "if-view Box|Auto\n"
      "  tap Auto Btn_Go\n"
      "end\n"
      "advance 1500\n"
      "quit\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_EQ(auto_->pressed, (std::vector<std::string>{"Btn_Go"}));
  const std::vector<std::string> starts = {
      "t.txt:1: wait-view Other|Auto: \"Auto\" is on the stage",
      "t.txt:2: if-view Other: not on the stage: on after line 4",
      "t.txt:5: if-view Box|Auto: \"Auto\" is on the stage: running the block",
      "t.txt:6: tap Auto Btn_Go: tapped",
      "t.txt:7: end: end of the block",
      "t.txt:8: advance 1500: 15",
      "t.txt:9: quit 0: exiting with 0"};
  ASSERT_EQ(lines.size(), starts.size());
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
}

TEST_F(ScriptRunnerTest, WhileAStepWaitsTheManualClockKeepsPaceWithTheWallClock) {
  // Something outside the client (a server across a socket) shows the view
  // after 100 ms of real time; the client would give up after 1000 ms of its
  // own time, as a session gives up a handshake.
  const auto shows = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // gaveUp can still turn true later in the run, so gaveUpFirst keeps its value from the moment
  // the view was opened. That order is what the test is about.
  bool gaveUp = false, gaveUpFirst = false, opened = false;
  // At full speed a hundred turns of 10 ms would fire this timer almost at once, long before 100
  // ms of wall time had passed.
  auto giveUp = runtime.timers().setTimeout(1000, [&] { gaveUp = true; });
  auto outside = runtime.addPoller(platform::runtime::Phase::Network, [&] {
    if (opened || std::chrono::steady_clock::now() < shows) return;
    opened = true;
    gaveUpFirst = gaveUp;
    manager.openView("Auto");
  });
  // The step's own timeout is set far above both times, so it cannot be what ends the wait.
  run("wait-view Auto 60000\nquit\n");
  EXPECT_EQ(exits, (std::vector<int>{0}));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(gaveUpFirst);
}

// A pause keeps that pace too: something outside that comes after 100 ms of
// real time comes before a pause of 2000 ms of client time ends, where an
// advance of as much runs at full speed and is over first.
TEST_F(ScriptRunnerTest, APauseKeepsPaceWithTheWallClockAndAnAdvanceDoesNot) {
  struct Case {
    const char* script;
    bool outsideFirst;
  } cases[] = {{"pause 2000\nquit\n", true}, {"advance 2000\nquit\n", false}};
  for (const auto& c : cases) {
    exits.clear();
    lines.clear();
    const auto comes = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    bool came = false;
    // The number of lines already printed when the outside event came. The step prints its line
    // when it ends, so 0 means that the event fell within the step.
    size_t linesBefore = 0;
    auto outside = runtime.addPoller(platform::runtime::Phase::Network, [&] {
      if (came || std::chrono::steady_clock::now() < comes) return;
      came = true;
      linesBefore = lines.size();
    });
    run(c.script);
    EXPECT_EQ(exits, (std::vector<int>{0})) << c.script;
    // For the advance, two outcomes count as "not first": the event came after the step's line, or
    // the run was over before it came at all.
    EXPECT_EQ(came && linesBefore == 0, c.outsideFirst) << c.script;
  }
}

TEST_F(ScriptRunnerTest, AClientThatStopsFirstLeavesTheScriptFailedAtItsStep) {
  // Wired by hand because run() would keep turning until the wait ends. The enter and layout links
  // stay unset, as this script has no step that uses them.
  ScriptRunner::Links links;
  links.views = [this] { return &manager; };
  links.display = [this] { return &framework; };
  links.registry = &registry;
  links.print = [this](const std::string& line) { lines.push_back(line); };
  links.exit = [this](int code) { exits.push_back(code); };
  runner = std::make_unique<ScriptRunner>(
      runtime, Script::parse("print on\nwait-view Other 60000\nquit\n", "t.txt"), links);
  advance(500);
  runner->interrupted();
  // The second call must change nothing: the exact list below has just one failure line.
  runner->interrupted();
  EXPECT_TRUE(runner->finished());
  EXPECT_EQ(runner->exitCode(), ScriptRunner::FailedExitCode);
  // The client is already stopping, so the runner does not ask it to exit; the failure can be read
  // from exitCode() alone.
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "t.txt:1: print: on",
                "t.txt:2: wait-view Other: FAILED: the client stopped before the step ended"}));
}

TEST_F(ScriptRunnerTest, EnterStandsInForTheActivityHubAndFailsWithoutAGame) {
  run("enter arena\nenter rob\nprint done\n");
  EXPECT_EQ(entered, (std::vector<std::string>{"arena", "rob"}));
  // No quit was reached and nothing failed, so there is no code to report and it stays -1.
  EXPECT_EQ(runner->exitCode(), -1);
  canEnter = false;
  run("enter rob\nprint never\n");
  EXPECT_EQ(runner->exitCode(), ScriptRunner::FailedExitCode);
}

TEST_F(ScriptRunnerTest, AScriptThatRunsOutLeavesTheClientGoing) {
  run("print hello\n");
  EXPECT_TRUE(runner->finished());
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(runner->exitCode(), -1);
  // This line names the script without a line number, since it belongs to no step.
  EXPECT_EQ(last(), "t.txt: end of the script; the client goes on");
}

TEST(Script, ABadLineIsRefusedWithItsNumberBeforeAnythingRuns) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"print ok\njump Auto\n", "t.txt:2: unknown step \"jump\""},
      {"wait-view\n", "t.txt:1: wait-view wants KEY[|KEY...] [TIMEOUT_MS]"},
      {"wait-view A 10s\n", "t.txt:1: the timeout \"10s\" is not a whole number from 1 to 3600000"},
      {"wait-view A|\n", "t.txt:1: an empty view key in \"A|\""},
      {"tap Auto\n", "t.txt:1: tap wants KEY CONTROL [TIMEOUT_MS]"},
      {"tap Auto Btn 0\n", "t.txt:1: the timeout \"0\" is not a whole number from 1 to 3600000"},
      {"type Auto\n", "t.txt:1: type wants KEY CONTROL TEXT"},
      {"advance -5\n", "t.txt:1: the time \"-5\" is not a whole number from 0 to 3600000"},
      {"screenshot\n", "t.txt:1: screenshot wants FILE"},
      {"quit 256\n", "t.txt:1: the exit code \"256\" is not a whole number from 0 to 255"},
      {"quit 1 2\n", "t.txt:1: quit wants [CODE]"},
      {"# c\nend\n", "t.txt:2: end without an if-view"},
      {"if-view A\nif-view B\nend\n", "t.txt:1: if-view without its end"},
      {"end now\n", "t.txt:1: end wants nothing after it"},
      {"touch 5\n", "t.txt:1: touch wants X Y"},
      {"drag 1 2 3\n", "t.txt:1: drag wants X Y TO_X TO_Y [MS]"},
      {"drag 1 2 3 4 0\n", "t.txt:1: the time \"0\" is not a whole number from 1 to 60000"},
      {"touch -1 2\n", "t.txt:1: the coordinate \"-1\" is not a whole number from 0 to 100000"},
      {"enter\n", "t.txt:1: enter wants arena|rob"},
      {"enter hub\n", "t.txt:1: enter wants arena or rob"},
  };
  for (const auto& c : cases) {
    try {
      Script::parse(c.text, "t.txt");
      // Reached only when parse() accepted the text; without it a bad line that is let through
      // would pass unnoticed.
      ADD_FAILURE() << c.text << " was read";
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
  // A file that cannot be read raises the same type as a bad line, so a caller needs one handler
  // for both.
  EXPECT_THROW(Script::fromFile("/nonexistent/road.txt"), ScriptError);
}

TEST(Script, TextsRunToTheEndOfTheLineAndDefaultsFillIn) {
  // The text's two leading spaces, its trailing space and the carriage return are dropped, while
  // the two spaces between the words stay.
  const Script s = Script::parse(
      "type ChuangJian TextInputName  two  words \r\nprint\nquit\nwait-view A|B\ntap A B 5\n");
  ASSERT_EQ(s.steps().size(), 5u);
  EXPECT_EQ(s.steps()[0].text, "two  words");
  EXPECT_EQ(s.steps()[1].text, "");
  EXPECT_EQ(s.steps()[2].number, 0);
  EXPECT_EQ(s.steps()[3].views, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.steps()[3].number, Script::DefaultTimeoutMs);
  // A number after the control name is the timeout. The step before it gave none and got the
  // default.
  EXPECT_EQ(s.steps()[4].number, 5);
  EXPECT_EQ(s.steps()[4].line, 5);
}

}  // namespace
