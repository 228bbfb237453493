/*
 * Reads the type id at the head of a payload, finds the route of that id, decodes the whole
 * payload into a message and runs the route's listeners. The route keeps the class prototype, the
 * listener list and one spare message, so a steady stream of one type needs few look-ups and
 * allocations. Exceptions from decoding and from listeners are caught in separate steps; both are
 * traced and make dispatch return false.
 */
#include "client/xp/Dispatcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "client/xp/DecodeError.h"
#include "client/xp/ListTrim.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Trace.h"

namespace quorvel::xp {
namespace {
using platform::runtime::trace;

// Falls back to the raw type name when demangling fails; the buffer comes from malloc, so it is
// released with free, which accepts null.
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

// A varint of at most 32 bits; false when the bytes end inside it.
bool readVarint32(const uint8_t*& p, const uint8_t* end, uint32_t& out) {
  // Up to ten bytes are read but only the low 32 bits kept. A type id of -1, sign-extended to ten
  // bytes on the wire, thus comes back as -1 after the cast to int32_t.
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (p == end) return false;
    const uint8_t b = *p++;
    v |= uint64_t(b & 0x7f) << shift;
    if (!(b & 0x80)) {
      out = static_cast<uint32_t>(v);
      return true;
    }
  }
  return false;  // longer than any varint
}

// The type id from the payload's first field; none (after the trace line)
// when the payload does not start with field 1 as a varint.
std::optional<int32_t> readTypeId(const uint8_t* data, size_t size) {
  const uint8_t *p = data, *end = data + size;
  uint32_t tag = 0;
  if (!readVarint32(p, end, tag))
    throw DecodeError("Bad data format: payload ends before its type.");
  // 8 is field number 1 shifted left by three, with wire type 0 (varint).
  if (tag != 8) {
    trace("dispatch error invalid message without type");
    return std::nullopt;
  }
  uint32_t id = 0;
  if (!readVarint32(p, end, id))
    throw DecodeError("Bad data format: payload ends inside its type.");
  return static_cast<int32_t>(id);
}
}  // namespace

platform::runtime::Subscription Dispatcher::addEventListener(const std::string& className,
                                                             Listener fn) {
  std::optional<int32_t> id = TypeTable::instance().idOf(className);
  if (!id || !fn) return {};
  auto& list = route(*id).listeners;
  if (!list) list = std::make_unique<List>();
  return list->add(std::move(fn));
}

Dispatcher::Route& Dispatcher::route(int32_t id) {
  // mLast is tested first because mLastId starts at 0, which could also be a real id.
  if (mLast && id == mLastId) return *mLast;
  auto [it, added] = mRoutes.try_emplace(id);
  // A null prototype is stored too, so an id without a class is looked up in the type table once.
  if (added) it->second.prototype = TypeTable::instance().prototypeOf(id);
  mLastId = id;
  mLast = &it->second;
  return it->second;
}

bool Dispatcher::hasEventListener(const std::string& className) const {
  std::optional<int32_t> id = TypeTable::instance().idOf(className);
  if (!id) return false;
  auto it = mRoutes.find(*id);
  return it != mRoutes.end() && it->second.listeners && !it->second.listeners->empty();
}

bool Dispatcher::dispatch(const uint8_t* data, size_t size, int64_t receiveTimeMs) {
  std::shared_ptr<google::protobuf::Message> message;
  int32_t typeId = 0;
  Route* r = nullptr;
  try {
    std::optional<int32_t> id = readTypeId(data, size);
    if (!id) return false;
    r = &route(*id);
    if (!r->prototype)
      throw DecodeError("no message class for type id " + std::to_string(*id) + ".");
    // A count of 1 means that only the route owns the message. Moving it out leaves the spare
    // empty, so if decoding throws, the half-read message is dropped and the next dispatch makes a
    // new one.
    if (r->spare && r->spare.use_count() == 1) {
      message = std::move(r->spare);  // nobody holds it: no new message to make
      message->Clear();
    } else {
      message.reset(r->prototype->New());
    }
    // Nothing past what the game can hold is decoded: a list far longer
    // would only hold up the loop.
    if (const std::string cuts = readWithinBounds(data, size, *message); !cuts.empty())
      trace("dispatch: " + message->GetDescriptor()->full_name() +
            " cut to what the game holds: " + cuts);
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
  if (!r->listeners) {
    // Without a list the payload is still decoded and counts as delivered.
    r->spare = std::move(message);
    return true;
  }
  // Copied, not moved: the route and the event share the message, and a listener that keeps its
  // own pointer raises the count, which stops the reuse above.
  r->spare = message;
  ProtoEvent event(typeId, std::move(message), receiveTimeMs);
  try {
    r->listeners->dispatchOrThrow(event);
  } catch (const std::exception& e) {
    traceError(e);
    return false;
  } catch (...) {
    // Catches thrown values that do not derive from std::exception, which carry no message to
    // trace.
    trace("dispatch error unknown error: a listener of " + event.type() + " threw");
    return false;
  }
  return true;
}

}  // namespace quorvel::xp
