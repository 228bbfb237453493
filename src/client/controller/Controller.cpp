/*
 * Runs a controller's life cycle and gathers protobuf fields into update records. A reset
 * disposes, returns the registered session states to their start and subscribes again, while
 * mInited keeps init and dispose from running twice in a row. Listeners added through the watch
 * functions are held by mScope, which dispose clears. Field values are read through reflection, so
 * one path serves every message class, and end in the judge form of pickupValidValue, which
 * decides whether the key is written, set to null or left out.
 */
#include "client/controller/Controller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <stdexcept>

#include "client/Context.h"
#include "client/model/Model.h"
#include "client/utils/TextTable.h"
#include "client/xp/ProtoEvent.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {
namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using utils::Value;

// Reads a non-repeated field by its C++ type; the getter must match that type, since protobuf
// reflection treats a mismatch as a fatal error. Calling it for a repeated field is an error too,
// so the caller separates the two first.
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
      // The sub-message belongs to its parent, so the value gets its own copy and stays valid
      // after the parent is gone. New on the sub-message creates an object of the same concrete
      // class, which CopyFrom requires.
      std::shared_ptr<Message> copy(sub.New());
      copy->CopyFrom(sub);
      return Value(Value::MessagePtr(std::move(copy)));
    }
  }
  return Value();
}

// The counterpart of singleField for one element of a repeated field; i must be from 0 to
// FieldSize - 1.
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

Controller::~Controller() = default;

// Runs while the derived controller's members are being built, when the Controller base and its
// list already exist. The list holds plain pointers and owns nothing: the states are members of
// the controller and share its lifetime.
SessionState::SessionState(Controller* owner) { owner->mSessionStates.push_back(this); }

void Controller::reset() {
  // The order matters: listeners go first, so none is still subscribed while the state is
  // replaced, and init comes last, so initEventWatcher sees fresh state. On a first reset dispose
  // returns at once, because nothing is inited yet.
  dispose();
  for (SessionState* state : mSessionStates) state->startOver();
  init();
}

std::string Controller::text(const std::string& key) const {
  if (!mContext || !mContext->textsPtr) return utils::TextTable::ERR_TEXT_KEY;
  return mContext->texts().getText(key);
}

Context& Controller::ctx() const {
  if (!mContext) throw std::logic_error("controller " + mName + " has no context");
  return *mContext;
}

bool Controller::send(const Message& message) {
  if (!mContext || !mContext->send) {
    platform::runtime::trace("[Controller] " + mName + ": no session to send " +
                             message.GetDescriptor()->full_name() + " on");
    return false;
  }
  // The result is that of the context's send function, so false can also come from there and not
  // only from a missing session.
  return mContext->send(message);
}

void Controller::init() {
  if (mInited) return;
  // Set before the hook runs, so a nested call to init from initEventWatcher returns at once and
  // does not subscribe twice.
  mInited = true;
  initEventWatcher();
}

void Controller::dispose() {
  if (!mInited) return;
  mInited = false;
  // The hook runs while the scope still holds its listeners, so an override can still rely on
  // them; the scope is cleared afterwards.
  disposeEventWatcher();
  mScope.clear();
}

// With judge false and noneForDel false the record is not touched, so a value already stored under
// the key stays. In the other cases an existing entry is overwritten.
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
    // An empty list counts as absent: with n = 0 the list built here is dropped, and the key
    // becomes null or is left alone according to noneForDel. With n = 2 the key gets a list of two
    // values in wire order.
    pickupValidValue(n > 0, key, Value(std::move(list)), updatedData, noneForDel);
    return;
  }
  // For a field without explicit presence protobuf reports a default value as not present, so a
  // plain proto3 number of 0 takes the absent path.
  bool present = r->HasField(message, f);
  pickupValidValue(present, key, present ? singleField(message, f) : Value(), updatedData,
                   noneForDel);
}

void Controller::watchMessage(MessageSource& source, const std::string& className,
                              MessageSource::Listener listener) {
  // The scope takes over the subscription; dropping the result of addEventListener instead would
  // leave dispose nothing to end it with.
  mScope += source.addEventListener(className, std::move(listener));
}

void Controller::watchModel(const std::shared_ptr<model::Model>& model,
                            const std::string& eventType, platform::display::Listener listener) {
  // A null model is skipped without a trace, and no listener is added later if the model appears.
  if (!model) return;
  mScope += model->addEventListener(eventType, std::move(listener));
}

MessageSource* Controller::messageSource() const {
  // A source set on the controller wins over the context's; the result is null when neither
  // exists, which watch checks before it subscribes.
  if (mMessageSource) return mMessageSource;
  return mContext ? mContext->messagesPtr : nullptr;
}

void Controller::traceNoSource(const std::string& className) const {
  platform::runtime::trace("[Controller] " + mName + ": no session to watch " + className + " on");
}

}  // namespace quorvel::controller
