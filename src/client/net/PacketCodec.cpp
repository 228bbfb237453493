/*
 * Builds and opens wire frames. encode() keeps the shorter of the plain and deflated message,
 * enciphers it inside the frame and sums the result; open() undoes this through a FrameOpener.
 * open() does not see the checksum, so the caller compares it beforehand.
 */
#include "client/net/PacketCodec.h"

#include "client/net/FrameOpener.h"
#include "client/net/ZlibStreams.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quorvel::net {

void PacketCodec::deflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  z_stream* zs = ZlibStreams::instance().deflater();
  if (!zs) throw std::runtime_error("deflate cannot start");
  out.resize(::deflateBound(zs, static_cast<uLong>(size)));
  zs->next_in = const_cast<Bytef*>(data);
  zs->avail_in = static_cast<uInt>(size);
  zs->next_out = out.data();
  zs->avail_out = static_cast<uInt>(out.size());
  // The bound holds the whole stream, so one call finishes it.
  if (::deflate(zs, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
  // total_out counts from the stream's last reset, so this is the right size only when deflater()
  // hands out a freshly reset stream.
  out.resize(zs->total_out);
}

PacketCodec::Inflated PacketCodec::inflate(const uint8_t* data, size_t size,
                                           std::vector<uint8_t>& out, size_t limit) {
  FrameOpener opener(limit);
  opener.start(true, data, size, nullptr);
  size_t worked = 0;
  const FrameOpener::Step result = opener.finish(worked);
  // On failure out is left empty, never holding old or partial bytes.
  out.clear();
  if (result == FrameOpener::Step::Done) out.swap(opener.payload());
  return result == FrameOpener::Step::Done       ? Inflated::Ok
         : result == FrameOpener::Step::TooLarge ? Inflated::TooLarge
                                                 : Inflated::Corrupt;
}

void PacketCodec::encode(const std::string& serialized, ISecurity* outKey, IChecksum& checksum,
                         std::vector<uint8_t>& frame) {
  const auto* raw = reinterpret_cast<const uint8_t*>(serialized.data());
  // Kept from frame to frame (one per thread: the stand-in server frames
  // on its own), so that a frame costs no allocation.
  thread_local std::vector<uint8_t> compressed;
  deflate(raw, serialized.size(), compressed);
  // Short messages grow when deflated; they travel as they are.
  const bool useCompressed = serialized.size() > compressed.size();
  const uint8_t* payload = useCompressed ? compressed.data() : raw;
  const size_t payloadSize = useCompressed ? compressed.size() : serialized.size();
  // The largest payload is 16777211 bytes, 5 below the limit. Throwing here leaves the frame and
  // the cipher untouched.
  if (1 + payloadSize + CHECKSUM_SIZE > MaxFrameLength)
    throw std::length_error("message too long to frame");

  frame.resize(PACKETHEAD_SIZE + 1 + payloadSize + CHECKSUM_SIZE);
  uint8_t* body = frame.data() + PACKETHEAD_SIZE;
  body[0] = useCompressed ? 1 : 0;
  if (payloadSize) std::memcpy(body + 1, payload, payloadSize);
  // The flag stays in clear. Enciphering comes before the checksum because the receiver sums the
  // bytes as they travelled, before deciphering.
  if (outKey) outKey->encrypt(body + 1, payloadSize);
  checksum.reset();
  checksum.update(body, 1 + payloadSize);
  // The length leaves out its own 4 bytes: a payload of 10 gives length 15 in a frame of 19 bytes.
  writeU32(frame.data(), static_cast<uint32_t>(1 + payloadSize + CHECKSUM_SIZE));
  writeU32(body + 1 + payloadSize, checksum.getValue());
}

PacketCodec::Opened PacketCodec::open(const uint8_t* body, size_t size, ISecurity* inKey,
                                      std::vector<uint8_t>& payload) {
  // Without a flag byte, size - 1 below would wrap round to a huge length.
  if (size == 0) return Opened::Corrupt;
  // One opener per thread: the stand-in server frames on its own threads.
  thread_local FrameOpener opener(MaxPayloadSize);
  opener.start(body[0] != 0, body + 1, size - 1, inKey);
  size_t worked = 0;
  const FrameOpener::Step result = opener.finish(worked);
  // The caller's old buffer goes to the opener in exchange, and clear() keeps its capacity unless
  // it is large. On failure payload is unchanged.
  if (result == FrameOpener::Step::Done) payload.swap(opener.payload());
  opener.clear();
  switch (result) {
    case FrameOpener::Step::Done:
      return Opened::Ok;
    case FrameOpener::Step::TooLarge:
      return Opened::TooLarge;
    case FrameOpener::Step::Corrupt:
    // finish() loops until the step is no longer More, so this case only completes the switch.
    case FrameOpener::Step::More:
      break;
  }
  return Opened::Corrupt;
}

}  // namespace quorvel::net
