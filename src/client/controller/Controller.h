#pragma once
// The base of every controller: named by its registry key, either subscribed
// or not, with init and dispose as the only transitions and reset going
// through both. Concrete controllers add their listeners in initEventWatcher
// and remove exactly those in disposeEventWatcher; the watch helpers below
// record what was added so that unwatchAll removes the same set.
//
// Two-stage construction: the constructor only stores the name; whoever
// creates a controller (the controller manager, or create<T>) then runs the
// concrete reset, which ends with the controller subscribed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/controller/MessageSource.h"
#include "client/utils/Value.h"
#include "platform/display/EventDispatcher.h"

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

  // Listeners added through these are removed by unwatchAll. They do nothing
  // once the controller is gone.
  void watchMessage(MessageSource& source, const std::string& className,
                    MessageSource::Listener listener);
  void watchModel(const std::shared_ptr<model::Model>& model, const std::string& eventType,
                  platform::display::Listener listener);
  void unwatchAll();

  std::string mName;
  bool mInited = false;

 private:
  struct MessageWatch {
    MessageSource* source;
    MessageSource::ListenerId id;
  };
  struct ModelWatch {
    std::weak_ptr<model::Model> model;
    platform::display::ListenerId id;
  };
  std::vector<MessageWatch> mMessageWatches;
  std::vector<ModelWatch> mModelWatches;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace quorvel::controller
