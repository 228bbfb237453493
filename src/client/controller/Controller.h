#pragma once
// The base of every controller: named by its registry key, either subscribed
// or not, with init and dispose as the only transitions and reset going
// through both. Concrete controllers add their listeners in initEventWatcher
// through the watch helpers below (or put their own subscriptions, timers
// and delayed calls in scope()); dispose removes all of it, so
// disposeEventWatcher is only for what a controller does beyond that.
// Nothing watched ever reaches a controller that is gone, and a controller
// that outlives the session or a model never touches it.
//
// Two-stage construction: the constructor only stores the name; whoever
// creates a controller (the controller manager, or create<T>) then runs the
// concrete reset, which ends with the controller subscribed.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <functional>
#include <vector>

#include "client/Context.h"
#include "client/controller/MessageSource.h"
#include "client/utils/Value.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "client/xp/ProtoEvent.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"

namespace google::protobuf {
class Message;
}
namespace quorvel::model {
class Model;
}

namespace quorvel::controller {

class Controller;

// What a controller opens a screen with; each callback gets the screen.
// built runs once the screen's controls exist (at every opening of a screen
// that lets its tree go when it closes); the place to connect its callbacks.
template <typename V>
struct Opening {
  std::function<void(V&)> shown = nullptr;
  std::function<void(V&)> built = nullptr;
  std::function<void(V&)> closed = nullptr;
};

// The callbacks of first, each followed by that of then: how a screen that
// two controllers serve is opened by one with the other's part added.
template <typename V>
Opening<V> chained(Opening<V> first, Opening<V> then) {
  auto join = [](std::function<void(V&)> a, std::function<void(V&)> b) -> std::function<void(V&)> {
    if (!a || !b) return a ? a : b;
    return [a = std::move(a), b = std::move(b)](V& v) {
      a(v);
      b(v);
    };
  };
  return {.shown = join(std::move(first.shown), std::move(then.shown)),
          .built = join(std::move(first.built), std::move(then.built)),
          .closed = join(std::move(first.closed), std::move(then.closed))};
}

// The typeless face of a PerSession member.
class SessionState {
 public:
  virtual void startOver() = 0;

 protected:
  explicit SessionState(Controller* owner);
  ~SessionState() = default;
};

// A controller's state for one session: back to its start (S{}) whenever the
// controller resets, as at a restart, so nothing of a previous session acts
// in the next. Declare `PerSession<State> mState{this};`.
template <typename S>
class PerSession final : public SessionState {
 public:
  explicit PerSession(Controller* owner) : SessionState(owner) {}
  S& operator*() { return mValue; }
  const S& operator*() const { return mValue; }
  S* operator->() { return &mValue; }
  const S* operator->() const { return &mValue; }
  void startOver() override { mValue = S{}; }

 private:
  S mValue{};
};

class Controller {
 public:
  using Value = utils::Value;

  explicit Controller(std::string name);
  virtual ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  template <typename T, typename... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    controller->reset();
    return controller;
  }

  virtual void reset();
  virtual void init();
  virtual void dispose();
  bool inited() const { return mInited; }

  // What the controller works with; set by whoever makes it, before its
  // first reset.
  void setContext(Context* context) { mContext = context; }
  bool hasContext() const { return mContext != nullptr; }
  // Throws std::logic_error without one.
  Context& ctx() const;

  // Where watch<T>(fn) listens: the one set here, else the context's session.
  void setMessageSource(MessageSource* source) { mMessageSource = source; }
  MessageSource* messageSource() const;

 protected:
  // The text of the key; the missing-key text while the context has no texts
  // (a controller under test without them).
  std::string text(const std::string& key) const;
  virtual void initEventWatcher() {}
  virtual void disposeEventWatcher() {}

  // Copies one message field into an update object. Present (judge true): the
  // value goes in as it is (a wire 64-bit integer as a plain exact integer).
  // Absent: with noneForDel the key is set to null, so that the model deletes
  // it; otherwise the update is left alone and the model keeps its value.
  static void pickupValidValue(bool judge, const std::string& key, Value value,
                               Value::Record& updatedData, bool noneForDel = false);
  static void pickupValidValue(bool judge, const std::string& key, utils::WireInt64 value,
                               Value::Record& updatedData, bool noneForDel = false);
  // The same for the field of that name, read through the message's
  // reflection: its presence is the judge (for a repeated field: not empty);
  // a sub-message is copied, a repeated field becomes a list. Throws for a
  // field the message does not have.
  static void pickupValidValue(const google::protobuf::Message& message, const std::string& field,
                               const std::string& key, Value::Record& updatedData,
                               bool noneForDel = false);

  // Watches a wire message by its class: fn(const T&, const xp::ProtoEvent&)
  // or fn(const T&). A message of another class that shares T's type id does
  // not reach it. Without a source, the controller's message source is used.
  template <typename T, typename Fn>
  void watch(MessageSource& source, Fn fn) {
    watchMessage(source, T::descriptor()->full_name(),
                 [fn = std::move(fn)](const xp::ProtoEvent& e) {
                   const T* message = e.messageAs<T>();
                   if (!message) return;
                   if constexpr (std::is_invocable_v<Fn&, const T&, const xp::ProtoEvent&>)
                     fn(*message, e);
                   else
                     fn(*message);
                 });
  }
  template <typename T, typename Fn>
  void watch(Fn fn) {
    if (MessageSource* source = messageSource())
      watch<T>(*source, std::move(fn));
    else
      traceNoSource(T::descriptor()->full_name());
  }
  void watchMessage(MessageSource& source, const std::string& className,
                    MessageSource::Listener listener);
  void watchModel(const std::shared_ptr<model::Model>& model, const std::string& eventType,
                  platform::display::Listener listener);

  // What the controller holds until it is disposed: watches, timers, delayed
  // calls, view listeners. Emptied by dispose and on destruction.
  platform::runtime::Scope& scope() { return mScope; }

  // ---- Screens, by type ----------------------------------------------------
  // Opens the screen V (key V::Key) with callbacks that end with this
  // controller's scope; the screen, or null (traced) when the key's screen
  // is not a V.
  template <typename V>
  V* openView(Opening<V> opening = {}) {
    auto view = typedView<V>();
    if (!view) return nullptr;
    auto guarded = [this](std::function<void(V&)> fn, bool connecting) -> view::View::ViewCallback {
      if (!fn) return nullptr;
      return scope().guard([this, fn = std::move(fn), connecting](view::View& v) {
        auto* typed = static_cast<V*>(&v);
        view::View* before = mOpening;
        if (connecting) mOpening = typed;
        struct Restore {
          view::View*& slot;
          view::View* value;
          ~Restore() { slot = value; }
        } restore{mOpening, before};
        fn(*typed);
      });
    };
    ctx().screens().openView(V::Key, guarded(std::move(opening.shown), true),
                             guarded(std::move(opening.built), true),
                             guarded(std::move(opening.closed), false));
    return view.get();
  }
  template <typename V>
  void closeView(std::function<void(V&)> closed = nullptr) {
    view::View::ViewCallback callback;
    if (closed)
      callback = scope().guard(
          [closed = std::move(closed)](view::View& v) { closed(static_cast<V&>(v)); });
    ctx().screens().closeView(V::Key, std::move(callback));
  }
  // The screen V while it is on the stage; null otherwise.
  template <typename V>
  V* inStage() const {
    if (!mContext || !mContext->hasScreens()) return nullptr;
    auto view = mContext->screens().getInStageView(V::Key);
    return dynamic_cast<V*>(view.get());
  }
  // The screen V as the screen manager keeps it, made when missing (to
  // prepare it before it opens); null (traced) when it is not a V.
  template <typename V>
  V* getView() {
    return typedView<V>().get();
  }

  // Sets a callback field of a screen to fn for as long as both this
  // controller's scope and the screen's controls last: inside a shown or
  // built callback of openView, the screen being opened; otherwise the
  // controller's scope alone.
  template <typename... Args, typename Fn>
  void connect(std::function<void(Args...)>& field, Fn fn) {
    auto guarded = scope().guard(std::move(fn));
    if (mOpening)
      field = mOpening->whileBuilt(std::move(guarded));
    else
      field = std::move(guarded);
  }
  template <typename... Args, typename Fn>
  void connect(view::View& screen, std::function<void(Args...)>& field, Fn fn) {
    field = screen.whileBuilt(scope().guard(std::move(fn)));
  }

  // Sends a request on the context's session; false (traced) without one.
  bool send(const google::protobuf::Message& message);

  std::string mName;
  bool mInited = false;

 private:
  friend class SessionState;
  void traceNoSource(const std::string& className) const;
  template <typename V>
  std::shared_ptr<V> typedView() {
    auto view = std::dynamic_pointer_cast<V>(ctx().screens().getView(V::Key));
    if (!view)
      platform::runtime::trace("[Controller] " + mName + ": " + V::Key + " is another screen");
    return view;
  }

  Context* mContext = nullptr;
  MessageSource* mMessageSource = nullptr;
  std::vector<SessionState*> mSessionStates;
  // The screen whose shown or built callback runs now.
  view::View* mOpening = nullptr;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::controller
