#include "client/controller/Controller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <stdexcept>

#include "client/model/Model.h"
#include "client/xp/ProtoEvent.h"

namespace quorvel::controller {
namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using utils::Value;

Value singleField(const Message& m, const FieldDescriptor* f) {
  const auto* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return Value(r->GetInt32(m, f));
    case FieldDescriptor::CPPTYPE_INT64:
      return Value(utils::WireInt64{r->GetInt64(m, f)});
    case FieldDescriptor::CPPTYPE_UINT32:
      return Value(r->GetUInt32(m, f));
    case FieldDescriptor::CPPTYPE_UINT64:
      return Value(r->GetUInt64(m, f));
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return Value(r->GetDouble(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return Value(r->GetFloat(m, f));
    case FieldDescriptor::CPPTYPE_BOOL:
      return Value(r->GetBool(m, f));
    case FieldDescriptor::CPPTYPE_ENUM:
      return Value(r->GetEnumValue(m, f));
    case FieldDescriptor::CPPTYPE_STRING:
      return Value(r->GetString(m, f));
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      const Message& sub = r->GetMessage(m, f);
      std::shared_ptr<Message> copy(sub.New());
      copy->CopyFrom(sub);
      return Value(Value::MessagePtr(std::move(copy)));
    }
  }
  return Value();
}

Value repeatedElement(const Message& m, const FieldDescriptor* f, int i) {
  const auto* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return Value(r->GetRepeatedInt32(m, f, i));
    case FieldDescriptor::CPPTYPE_INT64:
      return Value(r->GetRepeatedInt64(m, f, i));
    case FieldDescriptor::CPPTYPE_UINT32:
      return Value(r->GetRepeatedUInt32(m, f, i));
    case FieldDescriptor::CPPTYPE_UINT64:
      return Value(r->GetRepeatedUInt64(m, f, i));
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return Value(r->GetRepeatedDouble(m, f, i));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return Value(r->GetRepeatedFloat(m, f, i));
    case FieldDescriptor::CPPTYPE_BOOL:
      return Value(r->GetRepeatedBool(m, f, i));
    case FieldDescriptor::CPPTYPE_ENUM:
      return Value(r->GetRepeatedEnumValue(m, f, i));
    case FieldDescriptor::CPPTYPE_STRING:
      return Value(r->GetRepeatedString(m, f, i));
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      const Message& sub = r->GetRepeatedMessage(m, f, i);
      std::shared_ptr<Message> copy(sub.New());
      copy->CopyFrom(sub);
      return Value(Value::MessagePtr(std::move(copy)));
    }
  }
  return Value();
}
}  // namespace

Controller::Controller(std::string name) : mName(std::move(name)) {}

Controller::~Controller() {
  *mAlive = false;
  // Model listeners can be removed safely (the models say whether they are
  // still there); a session may have gone first, so its listeners are only
  // made inert through mAlive.
  for (auto& w : mModelWatches) {
    if (auto model = w.model.lock()) model->removeEventListener(w.id);
  }
}

void Controller::reset() {
  dispose();
  init();
}

void Controller::init() {
  if (mInited) return;
  mInited = true;
  initEventWatcher();
}

void Controller::dispose() {
  if (!mInited) return;
  mInited = false;
  disposeEventWatcher();
}

void Controller::pickupValidValue(bool judge, const std::string& key, Value value,
                                  Value::Record& updatedData, bool noneForDel) {
  if (judge) {
    updatedData[key] = std::move(value);
  } else if (noneForDel) {
    updatedData[key] = Value();
  }
}

void Controller::pickupValidValue(bool judge, const std::string& key, utils::WireInt64 value,
                                  Value::Record& updatedData, bool noneForDel) {
  pickupValidValue(judge, key, Value(value.value), updatedData, noneForDel);
}

void Controller::pickupValidValue(const Message& message, const std::string& field,
                                  const std::string& key, Value::Record& updatedData,
                                  bool noneForDel) {
  const FieldDescriptor* f = message.GetDescriptor()->FindFieldByName(field);
  if (!f) {
    throw std::invalid_argument("pickupValidValue: " + message.GetDescriptor()->full_name() +
                                " has no field " + field);
  }
  const auto* r = message.GetReflection();
  if (f->is_repeated()) {
    int n = r->FieldSize(message, f);
    Value::List list;
    list.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) list.push_back(repeatedElement(message, f, i));
    pickupValidValue(n > 0, key, Value(std::move(list)), updatedData, noneForDel);
    return;
  }
  bool present = r->HasField(message, f);
  pickupValidValue(present, key, present ? singleField(message, f) : Value(), updatedData,
                   noneForDel);
}

void Controller::watchMessage(MessageSource& source, const std::string& className,
                              MessageSource::Listener listener) {
  std::weak_ptr<bool> alive = mAlive;
  auto id = source.addEventListener(
      className, [alive, fn = std::move(listener)](const xp::ProtoEvent& m) {
        auto a = alive.lock();
        if (a && *a) fn(m);
      });
  mMessageWatches.push_back({&source, id});
}

void Controller::watchModel(const std::shared_ptr<model::Model>& model,
                            const std::string& eventType, platform::display::Listener listener) {
  if (!model) return;
  std::weak_ptr<bool> alive = mAlive;
  auto id = model->addEventListener(eventType,
                                    [alive, fn = std::move(listener)](platform::display::Event& e) {
                                      auto a = alive.lock();
                                      if (a && *a) fn(e);
                                    });
  mModelWatches.push_back({model, id});
}

void Controller::unwatchAll() {
  for (auto& w : mMessageWatches) w.source->removeEventListener(w.id);
  mMessageWatches.clear();
  for (auto& w : mModelWatches) {
    if (auto model = w.model.lock()) model->removeEventListener(w.id);
  }
  mModelWatches.clear();
}

}  // namespace quorvel::controller
