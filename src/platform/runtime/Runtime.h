#pragma once
// The application runtime: the one-thread main loop, time, timers,
// activation, exit, keep-awake and the facts about the application and the
// device. Exactly one Runtime is current at a time; tests make their own with
// a manual clock.
#include <asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Subscription.h"
#include "platform/runtime/Timers.h"

namespace platform::runtime {

struct AppDescriptor {
  std::string versionNumber = "1.0.35";
  std::string applicationId = "com.quorvel.client";
};

// The order in which one turn of the loop runs its parts.
enum class Phase { Input = 0, Network = 1, Frame = 3 };

class Runtime {
 public:
  explicit Runtime(std::shared_ptr<Clock> clock = std::make_shared<RealClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool hasCurrent();

  Clock& clock() { return *mClock; }
  // The manual clock when this runtime runs on one; null otherwise.
  ManualClock* manualClock() { return mManual; }
  Timers& timers() { return mTimers; }
  asio::io_context& io() { return mIo; }

  AppDescriptor& descriptor() { return mDescriptor; }
  std::string deviceManufacturer() const { return "Linux"; }
  static bool isDebugBuild();

  // Parts of a turn other rooms plug in (input polling, HTTP, frames); they
  // run in their phase's order, then in the order they were added.
  using Poller = std::function<void()>;
  Subscription addPoller(Phase phase, Poller fn);

  // Activation: from the window's focus and minimise events.
  Subscription addActivateListener(std::function<void(bool active)> fn);
  void setActive(bool active);
  bool active() const { return mActive; }

  void setKeepAwake(bool on);
  bool keepAwake() const { return mKeepAwake; }

  void exit(int code = 0);
  bool exitRequested() const { return mExitRequested; }
  int exitCode() const { return mExitCode; }

  // One turn: input, sockets, HTTP, due timers, then the frame. A turn runs
  // at most MaxIoHandlersPerTurn socket completions; the rest wait, in order,
  // for the next turns, so that a busy connection cannot hold up the others.
  void runOnce();
  static constexpr int MaxIoHandlersPerTurn = 256;
  // The number of turns begun; work that shares out a budget per turn (the
  // session's frames) starts counting again when it changes.
  uint64_t turn() const { return mTurn; }
  // Runs turns until exit; sleeps between turns on the real clock.
  int run();
  // Manual clock only: moves time on by ms in steps of at most stepMs,
  // stopping at every timer's due time so timers fire exactly when due.
  void advance(int64_t ms, int64_t stepMs = 16);

 private:
  ListenerList<>& pollers(Phase phase);

  std::shared_ptr<Clock> mClock;
  ManualClock* mManual = nullptr;
  Timers mTimers;
  asio::io_context mIo;
  AppDescriptor mDescriptor;
  ListenerList<> mInputPollers;
  ListenerList<> mNetworkPollers;
  ListenerList<> mFramePollers;
  ListenerList<bool> mActivateListeners;
  uint64_t mTurn = 0;
  // The last turn used up its socket budget: the next one follows at once.
  bool mIoBusy = false;
  bool mActive = true;
  bool mKeepAwake = false;
  bool mExitRequested = false;
  int mExitCode = 0;
  Runtime* mPrevious = nullptr;
};

}  // namespace platform::runtime
