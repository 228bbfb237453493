#include "client/net/PacketCodec.h"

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
  out.resize(zs->total_out);
}

PacketCodec::Inflated PacketCodec::inflate(const uint8_t* data, size_t size,
                                           std::vector<uint8_t>& out, size_t limit,
                                           size_t* producedOut) {
  z_stream* stream = ZlibStreams::instance().inflater();
  if (!stream) return Inflated::Corrupt;
  z_stream& zs = *stream;
  out.resize(std::min(limit, std::max<size_t>(size * 4, 256)));
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  size_t produced = 0;
  Inflated result = Inflated::Corrupt;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() >= limit) {
        // Full at the limit: fine only if the stream ends right here.
        uint8_t probe = 0;
        zs.next_out = &probe;
        zs.avail_out = 1;
        const int rc = ::inflate(&zs, Z_NO_FLUSH);
        if (zs.avail_out == 0)
          result = Inflated::TooLarge;
        else if (rc == Z_STREAM_END)
          result = Inflated::Ok;
        break;
      }
      out.resize(std::min(limit, out.size() * 2));
    }
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(out.size() - produced);
    const int rc = ::inflate(&zs, Z_NO_FLUSH);
    produced = out.size() - zs.avail_out;
    if (rc == Z_STREAM_END) {
      result = Inflated::Ok;
      break;
    }
    if (rc == Z_OK) continue;
    // Room left but no progress: the input ended inside the stream.
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
    break;
  }
  if (producedOut) *producedOut = produced;
  out.resize(result == Inflated::Ok ? produced : 0);
  return result;
}

void PacketCodec::encode(const std::string& serialized, ISecurity* outKey, IChecksum& checksum,
                         std::vector<uint8_t>& frame) {
  const auto* raw = reinterpret_cast<const uint8_t*>(serialized.data());
  std::vector<uint8_t> compressed;
  deflate(raw, serialized.size(), compressed);
  // Short messages grow when deflated; they travel as they are.
  const bool useCompressed = serialized.size() > compressed.size();
  const uint8_t* payload = useCompressed ? compressed.data() : raw;
  const size_t payloadSize = useCompressed ? compressed.size() : serialized.size();
  if (1 + payloadSize + CHECKSUM_SIZE > MaxFrameLength)
    throw std::length_error("message too long to frame");

  frame.resize(PACKETHEAD_SIZE + 1 + payloadSize + CHECKSUM_SIZE);
  uint8_t* body = frame.data() + PACKETHEAD_SIZE;
  body[0] = useCompressed ? 1 : 0;
  if (payloadSize) std::memcpy(body + 1, payload, payloadSize);
  if (outKey) outKey->encrypt(body + 1, payloadSize);
  checksum.reset();
  checksum.update(body, 1 + payloadSize);
  writeU32(frame.data(), static_cast<uint32_t>(1 + payloadSize + CHECKSUM_SIZE));
  writeU32(body + 1 + payloadSize, checksum.getValue());
}

PacketCodec::Opened PacketCodec::open(const uint8_t* body, size_t size, ISecurity* inKey,
                                      std::vector<uint8_t>& payload, std::vector<uint8_t>& scratch,
                                      size_t* handled) {
  if (handled) *handled = size;
  if (size == 0) return Opened::Corrupt;
  const uint8_t flag = body[0];
  payload.assign(body + 1, body + size);
  if (inKey) inKey->decrypt(payload.data(), payload.size());
  if (flag == 0) return Opened::Ok;
  size_t inflated = 0;
  const Inflated result =
      inflate(payload.data(), payload.size(), scratch, MaxPayloadSize, &inflated);
  if (handled) *handled = std::max(size, inflated);
  switch (result) {
    case Inflated::Ok:
      payload.swap(scratch);
      return Opened::Ok;
    case Inflated::TooLarge:
      return Opened::TooLarge;
    case Inflated::Corrupt:
      break;
  }
  return Opened::Corrupt;
}

}  // namespace quorvel::net
