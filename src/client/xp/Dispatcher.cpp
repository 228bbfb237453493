#include "client/xp/Dispatcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include <google/protobuf/io/coded_stream.h>

#include "client/xp/DecodeError.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Trace.h"

namespace quorvel::xp {
namespace {
using platform::runtime::trace;

std::string errorName(const std::exception& e) {
  if (dynamic_cast<const DecodeError*>(&e)) return DecodeError::kName;
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(e).name();
  std::free(demangled);
  return name;
}

void traceError(const std::exception& e) {
  trace("dispatch error " + errorName(e) + ": " + e.what());
}

// The type id from the payload's first field; none (after the trace line)
// when the payload does not start with field 1 as a varint.
std::optional<int32_t> readTypeId(const uint8_t* data, size_t size) {
  google::protobuf::io::CodedInputStream in(data,
                                            static_cast<int>(std::min<size_t>(size, INT_MAX)));
  uint32_t tag = 0;
  if (!in.ReadVarint32(&tag)) throw DecodeError("Bad data format: payload ends before its type.");
  if (tag != 8) {
    trace("dispatch error invalid message without type");
    return std::nullopt;
  }
  uint32_t id = 0;
  if (!in.ReadVarint32(&id)) throw DecodeError("Bad data format: payload ends inside its type.");
  return static_cast<int32_t>(id);
}
}  // namespace

platform::runtime::Subscription Dispatcher::addEventListener(const std::string& className,
                                                             Listener fn) {
  std::optional<int32_t> id = TypeTable::instance().idOf(className);
  if (!id || !fn) return {};
  auto& list = mListeners[*id];
  if (!list) list = std::make_unique<List>();
  return list->add(std::move(fn));
}

bool Dispatcher::hasEventListener(const std::string& className) const {
  std::optional<int32_t> id = TypeTable::instance().idOf(className);
  if (!id) return false;
  auto it = mListeners.find(*id);
  return it != mListeners.end() && !it->second->empty();
}

bool Dispatcher::dispatch(const uint8_t* data, size_t size, int64_t receiveTimeMs) {
  std::shared_ptr<google::protobuf::Message> message;
  int32_t typeId = 0;
  try {
    std::optional<int32_t> id = readTypeId(data, size);
    if (!id) return false;
    std::unique_ptr<google::protobuf::Message> decoded = TypeTable::instance().create(*id);
    if (!decoded) throw DecodeError("no message class for type id " + std::to_string(*id) + ".");
    readMessage(data, size, *decoded);
    message = std::move(decoded);
    typeId = *id;
    if (platform::runtime::traceEnabled()) {
      const std::string& name = message->GetDescriptor()->full_name();
      const std::string text = traceText(*message);
      std::string line;
      line.reserve(16 + name.size() + text.size());
      line.append("dispatch: ").append(name).append(" { ").append(text).append(" }");
      trace(line);
    }
  } catch (const std::exception& e) {
    traceError(e);
    return false;
  }

  // Listeners added during this delivery hear the next message, not this one.
  ProtoEvent event(std::to_string(typeId), std::move(message), receiveTimeMs);
  auto it = mListeners.find(typeId);
  if (it == mListeners.end()) return true;
  try {
    it->second->dispatchOrThrow(event);
  } catch (const std::exception& e) {
    traceError(e);
    return false;
  } catch (...) {
    trace("dispatch error unknown error: a listener of " + event.type() + " threw");
    return false;
  }
  return true;
}

}  // namespace quorvel::xp
