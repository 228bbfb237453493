#pragma once
// The frame of the wire, in both directions (integers big-endian):
//   length (4) | flag (1) | payload (length - 5) | Adler-32 of flag+payload (4)
// The payload is the serialised message, deflated as a zlib stream when that
// is strictly shorter (flag 1), then enciphered with the sending direction's
// key once it is set. Receivers inflate for every flag other than 0.
// The session and the stand-in server both frame through these functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/net/IChecksum.h"
#include "client/net/ISecurity.h"

namespace quorvel::net {

class PacketCodec {
 public:
  static constexpr size_t PACKETHEAD_SIZE = 4;
  static constexpr size_t CHECKSUM_SIZE = 4;
  // The smallest length field: the flag and the checksum.
  static constexpr uint32_t MinFrameLength = 1 + CHECKSUM_SIZE;
  // Longer frames, and payloads inflating past this, break the connection.
  static constexpr uint32_t MaxFrameLength = 16u * 1024 * 1024;
  static constexpr size_t MaxPayloadSize = 16u * 1024 * 1024;

  // Frames a serialised message. outKey may be null (no key yet).
  static void encode(const std::string& serialized, ISecurity* outKey, IChecksum& checksum,
                     std::vector<uint8_t>& frame);

  // Deflates data into out as one zlib stream.
  static void deflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

  enum class Inflated { Ok, Corrupt, TooLarge };
  // Inflates one zlib stream; stops at limit bytes of output.
  static Inflated inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                          size_t limit = MaxPayloadSize);

  enum class Opened { Ok, Corrupt, TooLarge };
  // Turns a checked frame body (flag and payload as they travelled) into the
  // serialised message in one go: deciphers with inKey when set, inflates
  // when flagged. The session opens frames a share at a time instead
  // (FrameOpener).
  static Opened open(const uint8_t* body, size_t size, ISecurity* inKey,
                     std::vector<uint8_t>& payload);

  static uint32_t readU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  }
  static void writeU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
  }
};

}  // namespace quorvel::net
