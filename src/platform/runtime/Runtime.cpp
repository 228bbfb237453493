/*
 * Drives the main loop in turns: input pollers, a bounded batch of socket handlers, network
 * pollers, due timers, then frame pollers. run() repeats turns until exit is requested, sleeping
 * between them or stepping a manual clock, while advance() covers a given span of manual time. An
 * exit request lets the turn in progress finish.
 */
#include "platform/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Trace.h"

namespace platform::runtime {
namespace {
Runtime* gCurrent = nullptr;

template <typename Fn>
void guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    trace(std::string(what) + " error: " + e.what());
  } catch (...) {
    trace(std::string(what) + " error: unknown exception");
  }
}
}  // namespace

Runtime::Runtime(std::shared_ptr<Clock> clock)
    : mClock(std::move(clock)), mTimers(*mClock), mPrevious(gCurrent) {
  mManual = dynamic_cast<ManualClock*>(mClock.get());
  gCurrent = this;
}

// Runtimes nest, so they must be destroyed in the reverse order of their creation for gCurrent to
// stay valid.
Runtime::~Runtime() { gCurrent = mPrevious; }

Runtime& Runtime::current() {
  if (!gCurrent) throw std::logic_error("no platform runtime");
  return *gCurrent;
}

bool Runtime::hasCurrent() { return gCurrent != nullptr; }

bool Runtime::isDebugBuild() {
#ifdef QV_DEBUG_BUILD
  return true;
#else
  return false;
#endif
}

ListenerList<>& Runtime::pollers(Phase phase) {
  switch (phase) {
    case Phase::Input:
      return mInputPollers;
    case Phase::Network:
      return mNetworkPollers;
    case Phase::Frame:
      break;
  }
  return mFramePollers;
}

Subscription Runtime::addPoller(Phase phase, Poller fn) {
  return pollers(phase).add(std::move(fn));
}

Subscription Runtime::addActivateListener(std::function<void(bool)> fn) {
  return mActivateListeners.add(std::move(fn));
}

void Runtime::setActive(bool active) {
  if (active == mActive) return;
  mActive = active;
  mActivateListeners.dispatch("activate listener", {}, active);
}

void Runtime::setKeepAwake(bool on) {
  mKeepAwake = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

void Runtime::exit(int code) {
  mExitRequested = true;
  mExitCode = code;
}

void Runtime::runOnce() {
  ++mTurn;
  auto runPhase = [&](Phase phase) { pollers(phase).dispatch("loop", {}); };
  runPhase(Phase::Input);
  // Cleared first: a handler that throws skips the assignment below, and the flag must not keep
  // the last turn's value.
  mIoBusy = false;
  guarded("socket", [&] {
    // Running out of work stops the context, and a stopped one runs no handlers until it is
    // restarted.
    mIo.restart();
    int handled = 0;
    while (handled < MaxIoHandlersPerTurn && mIo.poll_one() != 0) ++handled;
    mIoBusy = handled == MaxIoHandlersPerTurn;
  });
  runPhase(Phase::Network);
  mTimers.fireDue();
  runPhase(Phase::Frame);
}

int Runtime::run() {
  while (!mExitRequested) {
    int64_t start = mClock->nowMs();
    runOnce();
    if (mExitRequested) break;
    if (mManual) {
      // Straight to the next turn or the next due timer, whichever is first.
      int64_t step = 16;
      // A timer due in 5 ms gives a step of 5; an overdue one gives 1, so manual time still moves
      // on.
      if (auto due = mTimers.nextDueMs())
        step = std::clamp<int64_t>(*due - mManual->nowMs(), 1, 16);
      mManual->advance(step);
      continue;
    }
    // About sixty turns a second, sooner when a timer is due.
    int64_t wait = 16 - (mClock->nowMs() - start);
    // After a 4 ms turn 12 ms remain; a timer due in 3 ms cuts the sleep to 3, and an overdue one
    // leaves none.
    if (auto due = mTimers.nextDueMs()) wait = std::min(wait, *due - mClock->nowMs());
    if (wait > 0 && !mIoBusy) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
  return mExitCode;
}

void Runtime::advance(int64_t ms, int64_t stepMs) {
  if (!mManual) throw std::logic_error("Runtime::advance needs a manual clock");
  if (stepMs < 1) stepMs = 1;
  const int64_t end = mManual->nowMs() + ms;
  // This turn runs before time moves, so work already due is handled even when ms is 0.
  runOnce();
  while (mManual->nowMs() < end && !mExitRequested) {
    int64_t next = std::min(end, mManual->nowMs() + stepMs);
    // From 0 in steps of 16, a timer due at 10 makes the stops 10, then 26.
    if (auto due = mTimers.nextDueMs(); due && *due > mManual->nowMs() && *due < next) next = *due;
    mManual->set(next);
    runOnce();
  }
}

}  // namespace platform::runtime
