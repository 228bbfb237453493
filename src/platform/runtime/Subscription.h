#pragma once
// The one lifetime primitive of the code base. Whatever registers a callback
// somewhere (an event listener, a message watch, a timer, a delayed call, a
// tween) gets back a Subscription; destroying or resetting it removes or
// cancels what it stands for. It holds only a weak link to that thing, so it
// never touches a source that is already gone.
#include <memory>
#include <utility>

namespace platform::runtime {

// What a subscription can cancel. Sources keep these alive (shared) for as
// long as the registration exists; a subscription only watches them.
class Cancellable {
 public:
  virtual ~Cancellable() = default;
  // Idempotent: a second call, or a call after the thing ended, does nothing.
  virtual void cancel() = 0;
  // Still registered: not cancelled, not finished, source still there.
  virtual bool active() const = 0;
};

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<Cancellable> target) : mTarget(std::move(target)) {}
  ~Subscription() { reset(); }

  Subscription(Subscription&& other) noexcept : mTarget(std::move(other.mTarget)) {
    other.mTarget.reset();
  }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      mTarget = std::move(other.mTarget);
      other.mTarget.reset();
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Cancels what this stands for (if it still exists) and empties the handle.
  void reset() {
    auto target = mTarget.lock();
    mTarget.reset();
    if (target) target->cancel();
  }
  // Lets the registration live on for as long as its source keeps it (a
  // one-shot timer that owns nothing, say); the handle becomes empty.
  void detach() { mTarget.reset(); }

  bool active() const {
    auto target = mTarget.lock();
    return target && target->active();
  }
  explicit operator bool() const { return active(); }

 private:
  std::weak_ptr<Cancellable> mTarget;
};

}  // namespace platform::runtime
