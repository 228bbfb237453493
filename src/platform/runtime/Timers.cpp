#include "platform/runtime/Timers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::runtime {

struct Timers::Entry final : Cancellable {
  int64_t due = 0;
  int64_t period = 0;  // 0 for one-shot
  uint64_t seq = 0;    // creation order, the tie-break of equal due times
  std::function<void()> fn;
  std::weak_ptr<Core> core;
  bool done = false;  // cancelled, or a one-shot that fired

  void cancel() override;
  bool active() const override { return !done && !core.expired(); }
};

struct Timers::Core {
  struct Item {
    int64_t due;
    uint64_t seq;
    std::shared_ptr<Entry> entry;
  };
  // A min-heap on (due, seq); cancelled entries stay until they reach the top
  // or until they are half the heap, when it is rebuilt without them.
  std::vector<Item> heap;
  size_t live = 0;
  uint64_t nextSeq = 1;
  bool closed = false;  // the Timers is gone: a fireDue in progress stops

  static bool later(const Item& a, const Item& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  void push(std::shared_ptr<Entry> entry) {
    heap.push_back({entry->due, entry->seq, std::move(entry)});
    std::push_heap(heap.begin(), heap.end(), later);
  }
  Item pop() {
    std::pop_heap(heap.begin(), heap.end(), later);
    Item top = std::move(heap.back());
    heap.pop_back();
    return top;
  }
  void dropDeadTop() {
    while (!heap.empty() && heap.front().entry->done) pop();
  }
  void onCancelled() {
    --live;
    if (heap.size() > 64 && live * 2 < heap.size()) {
      std::erase_if(heap, [](const Item& i) { return i.entry->done; });
      std::make_heap(heap.begin(), heap.end(), later);
    }
  }
};

void Timers::Entry::cancel() {
  if (done) return;
  done = true;
  fn = nullptr;
  if (auto c = core.lock()) c->onCancelled();
}

Timers::Timers(const Clock& clock) : mClock(clock), mCore(std::make_shared<Core>()) {}

Timers::~Timers() {
  // Every entry is marked before any callback goes: releasing one's captures
  // may cancel other timers here, which must find nothing left to do.
  mCore->closed = true;
  auto heap = std::move(mCore->heap);
  mCore->heap.clear();
  for (auto& item : heap) item.entry->done = true;
  for (auto& item : heap) item.entry->fn = nullptr;
}

Subscription Timers::schedule(int64_t due, int64_t period, std::function<void()> fn) {
  auto entry = std::make_shared<Entry>();
  entry->due = due;
  entry->period = period;
  entry->seq = mCore->nextSeq++;
  entry->fn = std::move(fn);
  entry->core = mCore;
  mCore->push(entry);
  ++mCore->live;
  return Subscription(std::weak_ptr<Cancellable>(entry));
}

namespace {
// Longer than any run (about 142,000 years), and far from int64's end, so
// that a due time or a repeat never overflows.
constexpr int64_t kMaxDelayMs = int64_t{1} << 52;
}  // namespace

Subscription Timers::setTimeout(int64_t delayMs, std::function<void()> fn) {
  delayMs = std::clamp<int64_t>(delayMs, 0, kMaxDelayMs);
  return schedule(mClock.nowMs() + delayMs, 0, std::move(fn));
}

Subscription Timers::setInterval(int64_t periodMs, std::function<void()> fn) {
  periodMs = std::clamp<int64_t>(periodMs, 1, kMaxDelayMs);
  return schedule(mClock.nowMs() + periodMs, periodMs, std::move(fn));
}

void Timers::fireDue() {
  const int64_t now = mClock.nowMs();
  // Take every due entry first: callbacks may add or cancel timers, and what
  // they add waits for the next call.
  std::shared_ptr<Core> core = mCore;
  std::vector<std::shared_ptr<Entry>> due;
  core->dropDeadTop();
  while (!core->heap.empty() && core->heap.front().due <= now) {
    Core::Item item = core->pop();
    if (!item.entry->done) due.push_back(std::move(item.entry));
    core->dropDeadTop();
  }
  for (auto& entry : due) {
    if (core->closed) entry->done = true;  // an earlier callback destroyed the Timers
    if (entry->done) continue;             // or cancelled this one
    std::function<void()> fn;
    if (entry->period > 0) {
      fn = entry->fn;
      entry->due += entry->period;
      if (entry->due <= now) entry->due = now + entry->period;
      core->push(entry);
    } else {
      fn = std::move(entry->fn);
      entry->fn = nullptr;
      entry->done = true;
      --core->live;
    }
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      trace(std::string("timer error: ") + e.what());
    } catch (...) {
      trace("timer error: unknown exception");
    }
  }
}

std::optional<int64_t> Timers::nextDueMs() const {
  mCore->dropDeadTop();
  if (mCore->heap.empty()) return std::nullopt;
  return mCore->heap.front().due;
}

size_t Timers::pending() const { return mCore->live; }

void Timer::startOnce(int64_t delayMs, std::function<void()> fn) {
  mSubscription = Runtime::current().timers().setTimeout(delayMs, std::move(fn));
}

void Timer::startRepeating(int64_t periodMs, std::function<void()> fn) {
  mSubscription = Runtime::current().timers().setInterval(periodMs, std::move(fn));
}

}  // namespace platform::runtime
