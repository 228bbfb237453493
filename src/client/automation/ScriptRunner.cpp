/*
 * Carries out a parsed script from inside the client's own loop. A frame poller calls turn(),
 * which runs steps one after another until one has to wait; that step is then called again each
 * turn until it is done or fails. What a step must remember between turns is kept in members that
 * are reset when the next one begins. Taps, drags and typing go in through the stage's touch
 * handling and the input's own editing calls, and controls marked as paid are refused. A failure
 * is reported and asks the client to exit with the failure code.
 */
#include "client/automation/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/controller/ArenaController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/RobController.h"
#include "client/model/ModelManager.h"
#include "client/model/RobModel.h"
#include "client/view/ControlReach.h"
#include "client/view/PaidMark.h"
#include "client/view/RedactedMark.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Touch.h"
#include "platform/ui/TextInput.h"

namespace quorvel::automation {
using Kind = ScriptStep::Kind;
using platform::display::TouchPhase;

namespace {
// A part of a paid control (the label on a paid row) is as paid as it.
bool paidAbove(const platform::display::DisplayObject* o) {
  // Starts with o itself and goes up to the root; null gives false, so a touch that hits nothing
  // is not paid.
  for (; o; o = o->parent())
    if (view::isPaid(*o)) return true;
  return false;
}
}  // namespace

ScriptRunner::ScriptRunner(platform::runtime::Runtime& runtime, Script script)
    : ScriptRunner(runtime, std::move(script), Links()) {}

// Links left empty are filled with the running client's own parts, so a caller can replace just
// those it needs to.
ScriptRunner::ScriptRunner(platform::runtime::Runtime& runtime, Script script, Links links)
    : mRuntime(runtime), mScript(std::move(script)), mLinks(std::move(links)) {
  if (!mLinks.views)
    mLinks.views = []() -> view::ViewManager* {
      // Looked up at each call and not once here, so the runner may be built before the game
      // exists.
      auto* game = Game::instance();
      return game ? game->viewManager() : nullptr;
    };
  if (!mLinks.display)
    mLinks.display = [] { return platform::display::DisplayFramework::current(); };
  if (!mLinks.registry && mLinks.checkRegistry) mLinks.registry = &Constants::ViewTypes();
  // From here on a null registry means that view keys are not checked; unknownKeys() and
  // waitView() both test for it.
  if (!mLinks.checkRegistry) mLinks.registry = nullptr;
  if (!mLinks.print)
    mLinks.print = [](const std::string& line) {
      std::fputs((line + "\n").c_str(), stdout);
      // Flushed line by line so that the report keeps up with the run even when stdout is a pipe
      // or a file.
      std::fflush(stdout);
    };
  if (!mLinks.exit) mLinks.exit = [this](int code) { mRuntime.exit(code); };
  if (!mLinks.enter)
    mLinks.enter = [](const std::string& what) {
      auto* game = Game::instance();
      auto* controllers = game ? game->controllerManager() : nullptr;
      // False makes the enter step fail with a message instead of being passed over.
      if (!controllers) return false;
      // As the activity hub's tiles will: the raids joined, their screen; else the join.
      auto* models = game->modelManager();
      // parse() lets only "arena" and "rob" through, so both branches below are for "rob".
      if (what == "arena")
        controllers->arenaController()->showJingJiChangView();
      else if (models && models->robModel()->isActive())
        controllers->robController()->showXinGongChengLueDiView();
      else
        controllers->robController()->enterRob();
      return true;
    };
  mPoller = mRuntime.addPoller(platform::runtime::Phase::Frame, [this] { turn(); });
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::turn() {
  const auto& steps = mScript.steps();
  if (!mChecked) {
    // Every key at once, before the first step: a view that no build of the
    // client can show is one line each, not a wait that times out.
    mChecked = true;
    // The keys of all steps are reported before the run is given up, so one run shows every wrong
    // key.
    bool unknown = false;
    for (const auto& step : steps)
      for (const auto& key : unknownKeys(step)) {
        report(step, "FAILED: no view of the key \"" + key + "\" is registered");
        unknown = true;
      }
    if (unknown) {
      finish(FailedExitCode);
      return;
    }
  }
  // Steps that finish at once follow each other in the same turn; only a waiting one gives the
  // frame back. The test of mFinished stops the loop after a quit or a failure.
  while (!mFinished && mNext < steps.size()) {
    const ScriptStep& step = steps[mNext];
    // True only for the first turn of a step. Time, pace and touch state start afresh here, so
    // nothing carries over from the step before.
    if (!mStepBegun) {
      mStepBegun = true;
      mStepStartMs = mRuntime.clock().nowMs();
      mStepStartWall = std::chrono::steady_clock::now();
      mPace.start(mStepStartMs, mStepStartWall);
      mTouchDown = false;
      mMoves = 0;
      mTouched.reset();
      mWaitingFor.clear();
    }
    const Outcome outcome = runStep(step);
    // Advance is not slowed down: on a manual clock it passes as fast as the loop turns. Pause
    // waits the same client time but is paced.
    if (outcome == Outcome::Pending && step.kind != Kind::Advance) pace();
    // A pending step keeps mStepBegun and mNext and so resumes next turn. A failed one has already
    // set mFinished.
    if (outcome != Outcome::Done) return;
    mStepBegun = false;
    // After an if-view that was not met, mNext already points at the end, and this moves past it.
    ++mNext;
  }
  // Running out of steps does not exit the client; only quit or a failure does. mFinished keeps
  // the line from being printed again each turn.
  if (!mFinished) {
    mLinks.print(mScript.name() + ": end of the script; the client goes on");
    mFinished = true;
  }
}

ScriptRunner::Outcome ScriptRunner::runStep(const ScriptStep& step) {
  switch (step.kind) {
    case Kind::WaitView:
      return waitView(step);
    case Kind::IfView: {
      // The view need not have finished opening, unlike for wait-view and tap, since the answer is
      // wanted now and there is no waiting.
      if (auto v = viewOnStage(step, false)) {
        report(step, "\"" + v->name + "\" is on the stage: running the block");
        return Outcome::Done;
      }
      report(step,
             "not on the stage: on after line " + std::to_string(mScript.steps()[step.jump].line));
      mNext = step.jump;  // the end, which turn() steps over
      return Outcome::Done;
    }
    case Kind::End:
      report(step, "end of the block");
      return Outcome::Done;
    case Kind::Tap:
      return touchControl(step);
    case Kind::Type:
      return typeText(step);
    case Kind::Touch:
    case Kind::Drag:
      return touchPoint(step);
    case Kind::Advance:
      return advance(step);
    case Kind::Pause:
      if (elapsedMs() < step.number) return Outcome::Pending;
      report(step, std::to_string(elapsedMs()) + " ms passed");
      return Outcome::Done;
    case Kind::Screenshot:
      return screenshot(step);
    case Kind::Print:
      report(step, step.text);
      return Outcome::Done;
    case Kind::Quit:
      report(step, "exiting with " + std::to_string(step.number));
      // Done is returned as well, but mFinished is set by then, so no later step runs.
      finish(static_cast<int>(step.number));
      return Outcome::Done;
    case Kind::Enter:
      if (!mLinks.enter(step.text)) return fail(step, "no game to enter");
      report(step, "entered " + step.text);
      return Outcome::Done;
  }
  return fail(step, "unknown step");
}

ScriptRunner::Outcome ScriptRunner::waitView(const ScriptStep& step) {
  // Looked for before the timeout is tested, so a view that arrives on the last turn still counts.
  if (auto v = viewOnStage(step, true)) {
    report(step,
           "\"" + v->name + "\" is on the stage after " + std::to_string(elapsedMs()) + " ms");
    return Outcome::Done;
  }
  if (!timedOut(step)) return Outcome::Pending;
  std::string onStage;
  // Lists what is on the stage instead, to help whoever reads the failure. The registry is the
  // source of the keys to ask for, so without one the list is left out.
  if (auto* views = mLinks.views(); views && mLinks.registry)
    for (const auto& [key, type] : *mLinks.registry)
      if (views->isViewInStage(key)) onStage += (onStage.empty() ? "" : ", ") + key;
  return fail(
      step,
      "not on the stage within " + std::to_string(step.number) + " ms" +
          (mLinks.registry ? " (on the stage: " + (onStage.empty() ? "none" : onStage) + ")" : ""));
}

// Takes at least two turns: one finds the control and puts the touch down, the next lifts it.
// Until the control can be reached, each turn looks again and notes the obstacle in mWaitingFor
// for the timeout message.
ScriptRunner::Outcome ScriptRunner::touchControl(const ScriptStep& step) {
  auto* display = mLinks.display();
  if (mTouchDown) {
    // The touch ends a turn after it began, where it began, as a quick tap would.
    mTouchDown = false;
    if (display)
      display->stage().processTouch(TouchId, TouchPhase::Ended, mTouchAt.x, mTouchAt.y,
                                    mRuntime.clock().nowMs());
    // For a type step, typeText() goes on from here and reports for itself.
    if (step.kind == Kind::Tap) {
      char at[64];
      std::snprintf(at, sizeof at, "(%.0f, %.0f)", mTouchAt.x, mTouchAt.y);
      report(step,
             std::string("tapped at ") + at + " after " + std::to_string(elapsedMs()) + " ms");
    }
    return Outcome::Done;
  }
  if (!display) {
    mWaitingFor = "no display";
  } else if (auto v = viewOnStage(step, true); !v) {
    mWaitingFor = "view \"" + step.views.front() + "\" is not on the stage";
  } else {
    // Searched afresh each turn, since the control may appear, move or be uncovered while the step
    // waits.
    view::ControlReach r = view::ControlReach::find(display->stage(), *v, step.control);
    // The wrong kind of control fails at once, as waiting would not change it.
    if (step.kind == Kind::Type && r.control) {
      auto* input = dynamic_cast<platform::ui::TextInput*>(r.control.get());
      if (!input) return fail(step, "control \"" + step.control + "\" is not a text input");
      if (!input->isEditable) return fail(step, "control \"" + step.control + "\" is not editable");
    }
    // A paid control that the touch would land on inside a panel is as paid as the panel.
    if (paidAbove(r.control.get()) || paidAbove(r.hit))
      return fail(step, "control \"" + step.control +
                            "\" spends real money or gold (marked paid); a script never taps it");
    // Comes after the check for paid controls, so one of those fails the step even while it cannot
    // be reached.
    if (r.reachable()) {
      // The point is remembered so that the touch is lifted where it began, even if the control
      // moves in between.
      mTouchAt = r.at;
      mTouched = r.control;
      mTouchDown = true;
      display->stage().processTouch(TouchId, TouchPhase::Began, r.at.x, r.at.y,
                                    mRuntime.clock().nowMs());
      return Outcome::Pending;
    }
    mWaitingFor = r.problem;
  }
  if (!timedOut(step)) return Outcome::Pending;
  return fail(step, mWaitingFor + " within " + std::to_string(step.number) + " ms");
}

// A touch takes two turns. A drag without a time takes twelve: one to put the touch down, one for
// each of its ten moves and one to lift it. A missing display fails at once here, whereas a tap
// waits for it.
ScriptRunner::Outcome ScriptRunner::touchPoint(const ScriptStep& step) {
  auto* display = mLinks.display();
  if (!display) return fail(step, "no display");
  auto& stage = display->stage();
  const int64_t now = mRuntime.clock().nowMs();
  char at[64];
  if (!mTouchDown) {
    mTouchAt = {step.x, step.y};
    // Tested only where the touch begins, before anything is sent to the stage.
    if (paidAbove(stage.hitTest(mTouchAt)))
      return fail(step,
                  "the point is on a control that spends real money or gold (marked paid); "
                  "a script never touches it");
    mTouchDown = true;
    stage.processTouch(TouchId, TouchPhase::Began, mTouchAt.x, mTouchAt.y, now);
    return Outcome::Pending;
  }
  // A drag is lifted on the turn after its move reached the end.
  const bool atEnd = mMoves > 0 && mTouchAt.x == step.toX && mTouchAt.y == step.toY;
  if (step.kind == Kind::Drag && !atEnd) {
    // Over a time, the moves are spread evenly across it: each as long as in
    // a quick drag, so that a map that ignores small moves still follows.
    const int64_t due =
        step.number > 0
            ? std::min<int64_t>(Script::DragMoves, elapsedMs() * Script::DragMoves / step.number)
            : mMoves + 1;
    // With 500 ms, 130 ms in gives 130 * 10 / 500 = 2 moves due. If two are already made, this
    // turn sends none; if a long turn makes several due, they become a single move to the latest
    // point.
    if (due <= mMoves) return Outcome::Pending;
    mMoves = static_cast<int>(due);
    const double f = static_cast<double>(mMoves) / Script::DragMoves;
    // The last move takes the end point as it is and not a computed one, because the test for the
    // end compares coordinates exactly. Before that, move 4 of a drag from x 100 to 300 has f =
    // 0.4 and lands at 180.
    mTouchAt = f >= 1 ? platform::display::Point{step.toX, step.toY}
                      : platform::display::Point{step.x + (step.toX - step.x) * f,
                                                 step.y + (step.toY - step.y) * f};
    stage.processTouch(TouchId, TouchPhase::Moved, mTouchAt.x, mTouchAt.y, now);
    return Outcome::Pending;
  }
  mTouchDown = false;
  stage.processTouch(TouchId, TouchPhase::Ended, mTouchAt.x, mTouchAt.y, now);
  std::snprintf(at, sizeof at, "(%.0f, %.0f)", mTouchAt.x, mTouchAt.y);
  report(step, std::string(step.kind == Kind::Drag ? "dragged to " : "touched at ") + at);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::typeText(const ScriptStep& step) {
  // Read before the call, because touchControl() clears mTouchDown when it lifts the touch.
  const bool wasDown = mTouchDown;
  Outcome touched = touchControl(step);
  if (touched != Outcome::Done || !wasDown) return touched;
  // The runner does not keep the control alive, so the tap itself may have removed it, for
  // instance by closing its view.
  auto control = mTouched.lock();
  auto* input = dynamic_cast<platform::ui::TextInput*>(control.get());
  if (!input || input->disposed())
    return fail(step, "control \"" + step.control + "\" went away while it was tapped");
  // Without the focus a player's typing would not arrive here, so the text must not be forced in.
  if (!input->hasFocus())
    return fail(step, "control \"" + step.control + "\" did not take the focus when tapped");
  // As a player would: delete what is there, then type.
  for (size_t guard = input->text().size(); !input->text().empty() && guard > 0; --guard)
    input->deleteBackward();
  // The deletions above are limited to the number of bytes the text had, so an input that refuses
  // to delete cannot hold up the loop. Anything left over shows in the comparison below.
  input->commitText(step.text);
  if (view::isRedacted(*input)) {
    // What the trace leaves out (a password, a gift code, a phone number) is
    // never written out here either, neither what was typed nor what it holds.
    report(step, std::string("typed a redacted text (not shown); it holds what was typed: ") +
                     (input->text() == step.text ? "yes" : "no"));
  } else if (input->text() == step.text) {
    report(step, "typed \"" + step.text + "\"");
  } else {
    // An input may change or cut what it is given. That is reported with both texts but does not
    // fail the step.
    report(step, "typed \"" + step.text + "\"; it holds \"" + input->text() + "\"");
  }
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::advance(const ScriptStep& step) {
  if (elapsedMs() < step.number) return Outcome::Pending;
  report(step, std::to_string(elapsedMs()) + " ms passed");
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::screenshot(const ScriptStep& step) {
  auto* display = mLinks.display();
  const bool written = display && display->screenshot(step.text);
  // Checked as just drawn (lists make their rows as they draw); a faulty
  // picture is written all the same, to be looked at.
  const auto faults = mLinks.checkLayout ? mLinks.checkLayout() : std::vector<std::string>();
  // The path is made absolute for the report only; if that fails, the name is given as written in
  // the script.
  if (written) {
    std::error_code error;
    auto where = std::filesystem::absolute(step.text, error);
    report(step, "written to " + (error ? step.text : where.lexically_normal().string()));
  }
  // Each fault gets its own line first, then the step fails once with their number.
  for (const auto& fault : faults) report(step, "does not look finished: " + fault);
  if (!faults.empty())
    return fail(step, std::to_string(faults.size()) + " fault(s) in the picture" +
                          (written ? "" : "; could not write " + step.text));
  if (!written) return fail(step, "could not write " + step.text);
  return Outcome::Done;
}

// The keys are tried in the order written and the first match is returned. With settled, the view
// must also be open, out of its transition and have its control, so that it can be touched.
std::shared_ptr<view::View> ScriptRunner::viewOnStage(const ScriptStep& step, bool settled) const {
  auto* views = mLinks.views();
  if (!views) return nullptr;
  for (const auto& key : step.views) {
    auto v = views->getInStageView(key);
    if (v && (!settled || (v->isOpen() && !v->inTransition() && v->control()))) return v;
  }
  return nullptr;
}

// Empty for steps that name no view, and for all steps when there is no registry.
std::vector<std::string> ScriptRunner::unknownKeys(const ScriptStep& step) const {
  std::vector<std::string> keys;
  if (!mLinks.registry) return keys;
  for (const auto& key : step.views)
    if (!mLinks.registry->count(key)) keys.push_back(key);
  return keys;
}

void ScriptRunner::pace() {
  // A real clock runs at wall speed already, so only a manual one needs to be held back.
  if (!mRuntime.manualClock()) return;
  const auto sleep = mPace.sleepFor(mRuntime.clock().nowMs(), std::chrono::steady_clock::now());
  if (sleep.count() > 0) std::this_thread::sleep_for(sleep);
}

// Client time, not wall time, since the step began.
int64_t ScriptRunner::elapsedMs() const { return mRuntime.clock().nowMs() - mStepStartMs; }

bool ScriptRunner::timedOut(const ScriptStep& step) const {
  if (elapsedMs() < step.number) return false;
  // On a manual clock both times must have run out. If 10000 ms of client time pass in 2 seconds
  // of wall time, the step waits on for the other 8, giving a server time to answer.
  if (!mRuntime.manualClock()) return true;
  const auto wall = std::chrono::steady_clock::now() - mStepStartWall;
  return wall >= std::chrono::milliseconds(step.number);
}

// Gives lines such as "login.txt:12: tap Login2 BtnOK: tapped at (480, 320) after 35 ms".
void ScriptRunner::report(const ScriptStep& step, const std::string& what) {
  mLinks.print(mScript.name() + ":" + std::to_string(step.line) + ": " + Script::describe(step) +
               ": " + what);
}

// Returns Failed so that a step can report, ask for the exit and leave in one statement.
ScriptRunner::Outcome ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
  report(step, "FAILED: " + why);
  finish(FailedExitCode);
  return Outcome::Failed;
}

// For a client that stops by itself while the script still runs. It sets the exit code but does
// not call the exit link, and does nothing once the script has finished.
void ScriptRunner::interrupted() {
  if (mFinished) return;
  const auto& steps = mScript.steps();
  const std::string why = "FAILED: the client stopped before the step ended";
  // mNext can be past the last step, for example with an empty script before its first turn; then
  // there is no step to name.
  if (mNext < steps.size())
    report(steps[mNext], why);
  else
    mLinks.print(mScript.name() + ": " + why);
  mFinished = true;
  mExitCode = FailedExitCode;
}

void ScriptRunner::finish(int code) {
  // Set before the exit link is called, so that if the exit leads to interrupted(), that finds the
  // script finished and keeps the code.
  mFinished = true;
  mExitCode = code;
  mLinks.exit(code);
}

}  // namespace quorvel::automation
