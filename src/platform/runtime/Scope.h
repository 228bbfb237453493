#pragma once
// A bag of subscriptions owned by a view, controller, scene or manager.
// Clearing it (the owner closes, disposes or resets) or destroying it cancels
// everything it holds; callbacks wrapped by guard() become no-ops at the same
// moment, so a late asset load or a queued call never reaches an owner that
// is gone or has started over.
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Subscription.h"

namespace platform::runtime {

class Scope {
 public:
  Scope() = default;
  ~Scope() { clear(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  void add(Subscription subscription) {
    if (mSubscriptions.size() >= mCompactAt) compact();
    mSubscriptions.push_back(std::move(subscription));
  }
  Scope& operator+=(Subscription subscription) {
    add(std::move(subscription));
    return *this;
  }

  // Cancels every subscription and disarms every guard made so far; the
  // scope can be used again afterwards.
  void clear() {
    mAlive = std::make_shared<char>(0);
    // Cancelling may run code that adds to this scope: take the list first.
    auto subscriptions = std::move(mSubscriptions);
    mSubscriptions.clear();
    mCompactAt = kMinCompact;
    subscriptions.clear();
  }

  // Wraps a callback so that it does nothing once this scope is cleared or
  // destroyed. The wrapper may be copied and called any number of times.
  template <typename Fn>
  auto guard(Fn fn) const {
    return [alive = std::weak_ptr<char>(mAlive), fn = std::move(fn)](auto&&... args) mutable {
      if (alive.expired()) return;
      fn(std::forward<decltype(args)>(args)...);
    };
  }

  // Subscriptions that still stand for something.
  size_t size() const {
    size_t n = 0;
    for (const auto& s : mSubscriptions)
      if (s.active()) ++n;
    return n;
  }

 private:
  static constexpr size_t kMinCompact = 64;

  // Drops handles whose registration already ended (finished timers, one-shot
  // calls), so a long-lived owner that keeps adding does not grow for ever.
  void compact() {
    std::erase_if(mSubscriptions, [](const Subscription& s) { return !s.active(); });
    mCompactAt = std::max(kMinCompact, mSubscriptions.size() * 2);
  }

  std::vector<Subscription> mSubscriptions;
  size_t mCompactAt = kMinCompact;
  std::shared_ptr<char> mAlive = std::make_shared<char>(0);
};

}  // namespace platform::runtime
