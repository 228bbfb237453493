#pragma once
// Runs an automation script (see Script.h) on the runtime's loop: once a
// turn it takes the steps that can run now and stops at the first that has
// to wait (a view not yet there, a control not yet reachable, time still to
// pass, the end of a touch), so the client never blocks. Each step prints
// one line of where it got to, "FILE:LINE: STEP: what happened"; a step
// that fails prints why and ends the client with FailedExitCode. A control
// marked paid (view/PaidMark.h) is never touched: tapping or typing into one
// fails at once. What it types into a redacted input (view/RedactedMark.h:
// a password, a gift code, a phone number) is never printed.
//
// A wait's timeout counts the client's time. A manual clock runs as fast as
// the loop turns, while a server across a socket answers on the wall clock
// (and the session gives up a handshake after 10 s of client time): on one,
// a waiting step holds the client's time to at most ManualPaceRatio times
// the wall clock's pace (the loop sleeps off what it is ahead at the end of
// the turn, as the real clock's loop sleeps between turns; after a slow
// stretch it does not race to catch up, see Pace.h), and a wait lasts
// at least its timeout of real time too before it fails. `advance` runs at
// full speed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/automation/Pace.h"
#include "client/automation/Script.h"
#include "client/view/ViewFactory.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Subscription.h"

namespace platform::display {
class DisplayFramework;
}
namespace quorvel::view {
class View;
class ViewManager;
}  // namespace quorvel::view

namespace quorvel::automation {

class ScriptRunner {
 public:
  static constexpr int FailedExitCode = 3;
  // The id of the runner's touches: apart from the mouse (0) and the fingers.
  static constexpr int64_t TouchId = 90001;
  static constexpr int64_t ManualPaceRatio = 4;

  // What the runner works with; what is left empty is the running game's.
  struct Links {
    std::function<view::ViewManager*()> views;                      // default: the game root's
    std::function<platform::display::DisplayFramework*()> display;  // default: the current one
    // The keys a view can have: a script naming another fails before its
    // first step. Default: the game's registry; checkRegistry false skips it.
    const std::map<std::string, view::ViewType>* registry = nullptr;
    bool checkRegistry = true;
    std::function<void(const std::string&)> print;  // default: a line on standard output
    std::function<void(int)> exit;                  // default: the runtime's exit
    // `enter arena` and `enter rob`: false when there is no game to enter.
    // Default: the arena's and the raids' controllers of the game root.
    std::function<bool(const std::string&)> enter;
    // At each `screenshot` step, once the picture is written: what does not
    // look finished on the stage, one line a fault (LayoutCheck.h); a fault
    // fails the step. Empty: no check (the default; --check-layout sets it
    // to checkScreensOnStage).
    std::function<std::vector<std::string>()> checkLayout;
  };

  ScriptRunner(platform::runtime::Runtime& runtime, Script script);
  ScriptRunner(platform::runtime::Runtime& runtime, Script script, Links links);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  bool finished() const { return mFinished; }
  // The client stopped (a time or frame limit, the window closed) before the
  // script ended: prints the step it was at and finishes with
  // FailedExitCode, without asking the runtime to exit again. Nothing once
  // finished.
  void interrupted();
  // Set once finished: the code of `quit`, FailedExitCode, or none (-1) when the
  // script ran out without quitting (the client then goes on).
  int exitCode() const { return mExitCode; }

 private:
  enum class Outcome { Done, Pending, Failed };

  void turn();
  Outcome runStep(const ScriptStep& step);
  Outcome waitView(const ScriptStep& step);
  Outcome touchControl(const ScriptStep& step);
  Outcome typeText(const ScriptStep& step);
  Outcome touchPoint(const ScriptStep& step);
  Outcome advance(const ScriptStep& step);
  Outcome screenshot(const ScriptStep& step);
  // The first of the step's views on the stage and done opening, or null.
  std::shared_ptr<view::View> viewOnStage(const ScriptStep& step, bool settled) const;
  // The step's keys that no view can have.
  std::vector<std::string> unknownKeys(const ScriptStep& step) const;
  bool timedOut(const ScriptStep& step) const;
  // On a manual clock: sleeps off what the client's time of this step is
  // ahead of ManualPaceRatio times the wall clock's (Pace.h).
  void pace();
  int64_t elapsedMs() const;
  void report(const ScriptStep& step, const std::string& what);
  Outcome fail(const ScriptStep& step, const std::string& why);
  void finish(int code);

  platform::runtime::Runtime& mRuntime;
  Script mScript;
  Links mLinks;
  bool mChecked = false;
  size_t mNext = 0;
  // The step under way: when it began, and how far it got.
  bool mStepBegun = false;
  int64_t mStepStartMs = 0;
  std::chrono::steady_clock::time_point mStepStartWall;
  Pace mPace{ManualPaceRatio};
  bool mTouchDown = false;
  platform::display::Point mTouchAt;
  int mMoves = 0;  // of the drag under way
  std::weak_ptr<platform::display::DisplayObject> mTouched;
  std::string mWaitingFor;  // why the step still waits, for its timeout
  bool mFinished = false;
  int mExitCode = -1;
  platform::runtime::Subscription mPoller;
};

}  // namespace quorvel::automation
