#pragma once
// An ordered list of listeners, the one implementation behind every kind of
// event source (display events, wire messages, activation, resize).
// - Listeners run in the order they were added.
// - A dispatch runs the listeners present when it began; one removed during
//   the dispatch is not called afterwards, and one added during it waits for
//   the next dispatch.
// - A listener removed while it runs keeps its captures until it returns;
//   otherwise its captures are released at once.
// - Removal is a mark, compacted when half the list is marked and no
//   dispatch is running, so adding and removing n listeners costs O(n).
// - The subscription add() returns removes the listener; it outlives the
//   list safely.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Subscription.h"

namespace platform::runtime {

// Writes "<kind> error: <name>: <what>" to the trace (the name left out when
// empty); used when a listener throws.
void traceListenerError(std::string_view kind, std::string_view name, const std::exception* e);

template <typename... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerList() : mCore(std::make_shared<Core>()) {}
  ~ListenerList() { clear(); }
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  Subscription add(Fn fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    slot->core = mCore;
    mCore->slots.push_back(slot);
    return Subscription(std::weak_ptr<Cancellable>(slot));
  }

  // Removes every listener (each as if its subscription were reset).
  void clear() {
    auto slots = std::move(mCore->slots);
    mCore->slots.clear();
    mCore->removed = 0;
    ++mCore->generation;
    // Every slot is marked before any listener's captures go: releasing one
    // may cancel another listener of this list.
    for (auto& s : slots) s->detachFromCore();
    for (auto& s : slots) s->release();
  }

  size_t size() const { return mCore->slots.size() - mCore->removed; }
  bool empty() const { return size() == 0; }

  // Calls every listener; one that throws is traced under kind and name (the
  // event's type, say) and the next one runs.
  void dispatch(std::string_view kind, std::string_view name, Args... args) {
    run([&](Slot& slot) {
      try {
        slot.fn(args...);
      } catch (const std::exception& e) {
        traceListenerError(kind, name, &e);
      } catch (...) {
        traceListenerError(kind, name, nullptr);
      }
    });
  }

  // Calls every listener; an exception stops the dispatch and leaves it for
  // the caller (the listeners after the one that threw do not run).
  void dispatchOrThrow(Args... args) {
    run([&](Slot& slot) { slot.fn(args...); });
  }

 private:
  struct Core;
  struct Slot final : Cancellable {
    Fn fn;
    std::weak_ptr<Core> core;
    int running = 0;
    bool removed = false;

    void cancel() override {
      if (removed) return;
      removed = true;
      // Counted before the captures go: releasing them may cancel (and
      // compact) other listeners of the same list.
      if (auto c = core.lock()) c->onRemoved();
      release();
    }
    bool active() const override { return !removed && !core.expired(); }
    void detachFromCore() {
      if (removed) return;
      removed = true;
      core.reset();
    }
    // Drops the listener's captures unless it is running (then it drops them
    // itself when it returns).
    void release() {
      if (running == 0 && removed) {
        Fn dropped = std::move(fn);
        fn = nullptr;
      }
    }
  };

  struct Core {
    std::vector<std::shared_ptr<Slot>> slots;
    size_t removed = 0;
    int dispatching = 0;
    unsigned generation = 0;  // bumped by clear(): a running dispatch stops

    void onRemoved() {
      ++removed;
      compactIfWorthIt();
    }
    void compactIfWorthIt() {
      if (dispatching > 0 || removed == 0 || removed * 2 < slots.size()) return;
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return s->removed; });
      removed = 0;
    }
  };

  template <typename Call>
  void run(Call&& call) {
    // Keep the core for the whole dispatch: a listener may destroy this list.
    std::shared_ptr<Core> core = mCore;
    if (core->slots.empty()) return;
    struct Depth {
      Core& c;
      explicit Depth(Core& core) : c(core) { ++c.dispatching; }
      ~Depth() {
        --c.dispatching;
        c.compactIfWorthIt();
      }
    } depth(*core);
    // Listeners added during the dispatch go to the end and are not reached;
    // compaction waits until the outermost dispatch ends, so indices hold.
    const size_t count = core->slots.size();
    const unsigned generation = core->generation;
    for (size_t i = 0; i < count && core->generation == generation; ++i) {
      std::shared_ptr<Slot> slot = core->slots[i];
      if (slot->removed || !slot->fn) continue;
      struct Running {
        Slot& s;
        explicit Running(Slot& slot) : s(slot) { ++s.running; }
        ~Running() {
          if (--s.running == 0 && s.removed) s.fn = nullptr;
        }
      } running(*slot);
      call(*slot);
    }
  }

  std::shared_ptr<Core> mCore;
};

}  // namespace platform::runtime
