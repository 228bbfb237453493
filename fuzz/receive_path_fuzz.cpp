// The session's receive path on arbitrary bytes: chunks in, frames checked,
// deciphered, inflated and dispatched. Nothing may crash, leak or read out of
// bounds, whatever the server sends.
//
// The input is a run of records: one op byte, a length byte, then that many
// bytes. Op bit 0 clear: the bytes arrive as they are, as one chunk. Op bit 0
// set: they are wrapped as a well-formed frame (flag from bits 1-2, deflated
// when bit 3 is set, enciphered with the server's key once it is in use), so
// that the fuzzer reaches the dispatcher quickly. Op 0xff first puts the
// server's key in use, as a key exchange does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/net/XNet.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/xNet.pb.h"

namespace {

using quorvel::net::Adler32;
using quorvel::net::PacketCodec;
using quorvel::net::XNet;
using quorvel::net::XSecurity;

const std::vector<uint8_t> kServerKey{0x13, 0x37, 0xc0, 0xde, 0x42, 0x99, 0x01, 0xfe};

struct World {
  World() {
    platform::runtime::setTraceToStderr(false);
    for (const auto& [name, id] : quorvel::xp::TypeTable::instance().names()) {
      (void)id;
      net.addEventListener(name, [](quorvel::xp::ProtoEvent& e) { (void)e.message().ByteSizeLong(); }).detach();
    }
  }
  std::shared_ptr<platform::runtime::ManualClock> clock = std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  XNet net;
};

World& world() {
  static World* w = new World;
  return *w;
}

const std::vector<uint8_t>& keyExchangeFrame() {
  static const std::vector<uint8_t> frame = [] {
    ::xp::xNet::KeyExchange exchange;
    exchange.set_key(std::string(kServerKey.begin(), kServerKey.end()));
    std::string bytes;
    quorvel::xp::writeMessage(exchange, bytes);
    Adler32 sum;
    std::vector<uint8_t> out;
    PacketCodec::encode(bytes, nullptr, sum, out);
    return out;
  }();
  return frame;
}

std::vector<uint8_t> wrap(uint8_t op, const uint8_t* data, size_t size, bool keyed) {
  std::vector<uint8_t> payload(data, data + size);
  if (op & 0x08) {
    std::vector<uint8_t> z;
    PacketCodec::deflate(payload.data(), payload.size(), z);
    payload.swap(z);
  }
  std::vector<uint8_t> frame(4);
  frame.push_back(static_cast<uint8_t>((op >> 1) & 0x03));
  if (keyed) XSecurity(kServerKey).encrypt(payload);
  frame.insert(frame.end(), payload.begin(), payload.end());
  Adler32 sum;
  sum.update(frame.data() + 4, frame.size() - 4);
  PacketCodec::writeU32(frame.data(), static_cast<uint32_t>(frame.size()));
  frame.resize(frame.size() + 4);
  PacketCodec::writeU32(frame.data() + frame.size() - 4, sum.getValue());
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  w.net.reset();
  w.net.stopReconnect();
  bool keyed = false;
  size_t i = 0;
  while (i + 2 <= size) {
    const uint8_t op = data[i];
    const size_t length = std::min<size_t>(data[i + 1], size - i - 2);
    const uint8_t* bytes = data + i + 2;
    i += 2 + length;
    if (op == 0xff && !keyed) {
      w.net.onRecieve(keyExchangeFrame());
      keyed = true;
    } else if (op & 1) {
      w.net.onRecieve(wrap(op, bytes, length, keyed));
    } else {
      w.net.onRecieve(std::vector<uint8_t>(bytes, bytes + length));
    }
  }
  return 0;
}
