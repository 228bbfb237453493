#pragma once
// Received bytes not yet consumed as frames. Chunks are appended as they
// arrive; next() hands out one complete frame at a time, so that whoever
// handles a frame (a listener setting the in key, say) affects how the next
// one of the same chunk is read.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::net {

class PacketBuffer {
 public:
  enum class Next {
    NeedMore,  // no complete frame buffered
    Frame,     // body and checksum are set; the frame is consumed
    TooShort,  // a length below the smallest frame; the length's bytes are skipped
    TooLong,   // a length above the largest frame; nothing more can be read
  };
  struct Frame {
    uint32_t length = 0;            // the length field
    const uint8_t* body = nullptr;  // flag and payload; valid until the next call
    size_t bodySize = 0;
    uint32_t checksum = 0;
  };

  void append(const uint8_t* data, size_t size);
  Next next(Frame& frame);
  void clear();
  size_t size() const { return mBytes.size() - mRead; }

 private:
  std::vector<uint8_t> mBytes;
  size_t mRead = 0;
};

}  // namespace quorvel::net
