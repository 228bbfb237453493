/*
 * Builds frames and turns the loop for the session tests. rawFrame lays out a frame by hand from
 * any flag and payload, compressing nothing, while frameOf serializes a message and leaves the
 * rest to PacketCodec::encode. pumpUntil turns the runtime until a condition holds, and settle
 * runs the same loop with one that never does, so it takes its full time.
 */
#include "NetTestSupport.h"

#include <nettle/md5.h>

#include <chrono>
#include <thread>

#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/xp/MessageContract.h"

namespace nettest {

using quorvel::net::Adler32;
using quorvel::net::PacketCodec;

// Loopback bytes may take a moment of real time on a busy machine; the
// manual clock does not move meanwhile.
bool ManualLoop::pumpUntil(const std::function<bool()>& pred, int64_t wallMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    runtime.runOnce();
    std::this_thread::yield();
  }
  // The last turn of the loop may have met the condition just as time ran out, so it is asked once
  // more.
  return pred();
}

void ManualLoop::settle(int64_t wallMs) {
  pumpUntil([] { return false; }, wallMs);
}

std::string serialized(const google::protobuf::Message& message) {
  std::string out;
  EXPECT_TRUE(quorvel::xp::writeMessage(message, out));
  return out;
}

std::vector<uint8_t> rawFrame(uint8_t flag, const std::string& payload,
                              quorvel::net::ISecurity* key) {
  std::vector<uint8_t> frame(4);
  frame.push_back(flag);
  std::vector<uint8_t> body(payload.begin(), payload.end());
  if (key) key->encrypt(body);
  frame.insert(frame.end(), body.begin(), body.end());
  Adler32 sum;
  sum.update(frame.data() + 4, frame.size() - 4);
  // The length counts the flag, the payload and the four checksum bytes, but not its own four. A
  // payload of one byte gives 10 - 4 = 6. It is written after the checksum is taken, which starts
  // at offset 4 and so leaves it out.
  PacketCodec::writeU32(frame.data(), static_cast<uint32_t>(frame.size() - 4 + 4));
  frame.resize(frame.size() + 4);
  PacketCodec::writeU32(frame.data() + frame.size() - 4, sum.getValue());
  return frame;
}

std::vector<uint8_t> frameOf(const google::protobuf::Message& message,
                             quorvel::net::ISecurity* key) {
  Adler32 sum;
  std::vector<uint8_t> frame;
  PacketCodec::encode(serialized(message), key, sum, frame);
  return frame;
}

std::vector<uint8_t> join(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> md5(const std::string& bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  std::vector<uint8_t> digest(MD5_DIGEST_SIZE);
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

}  // namespace nettest
