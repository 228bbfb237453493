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
//
// Op bits 0 and 4 set: a large frame from a small record. Its bytes are a
// repeat count (3 bytes, big-endian), a head's length (1 byte), the head, and
// a pattern; the payload is the head and then the pattern repeated, up to a
// little past the 16 MiB limits, so that both frame and inflation limits are
// reachable. Deflated (bit 3) it is compressed as it is made, so a 16 MiB
// inflation costs a frame of a few kilobytes.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
      net.addEventListener(name,
                           [](quorvel::xp::ProtoEvent& e) { (void)e.message().ByteSizeLong(); })
          .detach();
    }
  }
  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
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

// A little beyond the limits, so that going past them is reachable.
constexpr size_t kLargestPayload = PacketCodec::MaxPayloadSize + 4096;

// The head, then the pattern repeated, written into the sink in blocks.
template <typename Sink>
void repeated(const uint8_t* head, size_t headSize, const uint8_t* pattern, size_t patternSize,
              size_t count, Sink&& sink) {
  size_t total =
      headSize + std::min(count, kLargestPayload / std::max<size_t>(patternSize, 1)) * patternSize;
  total = std::min(total, kLargestPayload);
  sink(head, headSize);
  if (patternSize == 0) return;
  std::vector<uint8_t> block;
  while (block.size() < 65536) block.insert(block.end(), pattern, pattern + patternSize);
  for (size_t left = total - headSize; left > 0;) {
    const size_t n = std::min(left, block.size());
    sink(block.data(), n);
    left -= n;
  }
}

// The large payload of a record, plain or deflated as it is made.
std::vector<uint8_t> largePayload(const uint8_t* data, size_t size, bool deflated) {
  std::vector<uint8_t> out;
  if (size < 4) return out;
  const size_t count = (size_t{data[0]} << 16) | (size_t{data[1]} << 8) | data[2];
  const size_t headSize = std::min<size_t>(data[3], size - 4);
  const uint8_t* head = data + 4;
  const uint8_t* pattern = head + headSize;
  const size_t patternSize = size - 4 - headSize;
  if (!deflated) {
    repeated(head, headSize, pattern, patternSize, count,
             [&](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); });
    return out;
  }
  z_stream zs{};
  if (deflateInit(&zs, Z_BEST_SPEED) != Z_OK) std::abort();
  uint8_t buffer[65536];
  auto pump = [&](const uint8_t* p, size_t n, int flush) {
    zs.next_in = const_cast<Bytef*>(p);
    zs.avail_in = static_cast<uInt>(n);
    do {
      zs.next_out = buffer;
      zs.avail_out = sizeof buffer;
      ::deflate(&zs, flush);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
    } while (zs.avail_out == 0);
  };
  repeated(head, headSize, pattern, patternSize, count,
           [&](const uint8_t* p, size_t n) { pump(p, n, Z_NO_FLUSH); });
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&zs);
  return out;
}

std::vector<uint8_t> wrap(uint8_t op, const uint8_t* data, size_t size, bool keyed) {
  std::vector<uint8_t> payload;
  if (op & 0x10) {
    payload = largePayload(data, size, op & 0x08);
  } else {
    payload.assign(data, data + size);
    if (op & 0x08) {
      std::vector<uint8_t> z;
      PacketCodec::deflate(payload.data(), payload.size(), z);
      payload.swap(z);
    }
  }
  std::vector<uint8_t> frame(4);
  frame.reserve(payload.size() + 9);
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
    // A turn of the loop between chunks, as between reads of the socket.
    w.runtime.advance(16);
  }
  // A few more turns for what went beyond a turn's share of frames.
  w.runtime.advance(16 * 8);
  return 0;
}
