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

#include "client/controller/MessageSource.h"
#include "client/utils/Value.h"
#include "client/xp/ProtoEvent.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Scope.h"

namespace google::protobuf {
class Message;
}
namespace quorvel::model {
class Model;
}

namespace quorvel::controller {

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

  // Where watch<T>(fn) listens: the one set here, else the game's session.
  void setMessageSource(MessageSource* source) { mMessageSource = source; }
  MessageSource* messageSource() const;

 protected:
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

  std::string mName;
  bool mInited = false;

 private:
  void traceNoSource(const std::string& className) const;

  MessageSource* mMessageSource = nullptr;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::controller
