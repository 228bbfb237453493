#include "client/net/Adler32.h"

#include <zlib.h>

#include <algorithm>

namespace quorvel::net {

void Adler32::update(const std::vector<uint8_t>& buffer, size_t offset, size_t length) {
  if (offset >= buffer.size()) return;
  const size_t rest = buffer.size() - offset;
  update(buffer.data() + offset, length == 0 ? rest : std::min(length, rest));
}

void Adler32::update(const uint8_t* data, size_t size) {
  // zlib takes the length as uInt; feed very large buffers in pieces.
  constexpr size_t Step = 1u << 30;
  while (size > 0) {
    const size_t n = std::min(size, Step);
    checksum = static_cast<uint32_t>(::adler32(checksum, data, static_cast<uInt>(n)));
    data += n;
    size -= n;
  }
}

}  // namespace quorvel::net
