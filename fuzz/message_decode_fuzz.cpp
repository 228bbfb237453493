// Message decoding on arbitrary bytes: the dispatcher must never crash, and a
// message that decodes and writes must read back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/xp/Dispatcher.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Trace.h"

namespace {

void checkRoundTrip(const google::protobuf::Message& msg) {
  std::string once;
  if (!quorvel::xp::writeMessage(msg, once)) return;  // a required value was missing
  std::unique_ptr<google::protobuf::Message> back(msg.New());
  quorvel::xp::readMessage(reinterpret_cast<const uint8_t*>(once.data()), once.size(), *back);
  std::string twice;
  if (!quorvel::xp::writeMessage(*back, twice) || twice != once) std::abort();
}

quorvel::xp::Dispatcher& dispatcher() {
  static quorvel::xp::Dispatcher* d = [] {
    platform::runtime::setTraceToStderr(false);
    auto* made = new quorvel::xp::Dispatcher;
    for (const auto& [name, id] : quorvel::xp::TypeTable::instance().names()) {
      (void)id;
      made->addEventListener(name,
                             [](quorvel::xp::ProtoEvent& e) {
                               checkRoundTrip(e.message());
                               (void)quorvel::xp::traceText(e.message());
                             })
          .detach();
    }
    return made;
  }();
  return *d;
}

// The classes in a fixed order, so that one input byte can choose one.
const std::vector<int32_t>& classIds() {
  static const std::vector<int32_t> ids = [] {
    std::vector<int32_t> v;
    for (const auto& [name, id] : quorvel::xp::TypeTable::instance().names()) v.push_back(id);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The whole input as a received payload.
  dispatcher().dispatch(data, size, 0);
  // The first byte chooses a class, the rest is read into it: random bytes
  // rarely spell a type id, and this reaches every class's fields.
  if (size == 0) return 0;
  const auto& ids = classIds();
  auto msg = quorvel::xp::TypeTable::instance().create(ids[data[0] % ids.size()]);
  try {
    quorvel::xp::readMessage(data + 1, size - 1, *msg);
  } catch (const quorvel::xp::DecodeError&) {
    return 0;
  }
  checkRoundTrip(*msg);
  (void)quorvel::xp::traceText(*msg);
  return 0;
}
