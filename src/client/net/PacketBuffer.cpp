/*
 * Cuts the received byte stream into frames: append() adds bytes at the end, next() moves a read
 * position past each frame it consumes, and consumed bytes stay in place until a later append() or
 * clear().
 */
#include "client/net/PacketBuffer.h"

#include "client/net/PacketCodec.h"

namespace quorvel::net {

void PacketBuffer::append(const uint8_t* data, size_t size) {
  // Drop what earlier frames consumed before the buffer grows again.
  if (mRead > 0 && (mRead == mBytes.size() || mRead >= mBytes.size() / 2)) {
    mBytes.erase(mBytes.begin(), mBytes.begin() + static_cast<std::ptrdiff_t>(mRead));
    mRead = 0;
  }
  mBytes.insert(mBytes.end(), data, data + size);
}

void PacketBuffer::clear() {
  mBytes.clear();
  mRead = 0;
}

PacketBuffer::Next PacketBuffer::next(Frame& frame) {
  constexpr size_t Head = PacketCodec::PACKETHEAD_SIZE;
  if (size() < Head) return Next::NeedMore;
  const uint8_t* p = mBytes.data() + mRead;
  const uint32_t length = PacketCodec::readU32(p);
  frame.length = length;
  // Nothing is consumed, so further calls give TooLong again until clear().
  if (length > PacketCodec::MaxFrameLength) return Next::TooLong;
  if (size() - Head < length) return Next::NeedMore;
  // Moved before the minimum is checked, so a short frame is skipped: length 3 advances mRead by
  // 7.
  mRead += Head + length;
  if (length < PacketCodec::MinFrameLength) return Next::TooShort;
  frame.body = p + Head;
  frame.bodySize = length - PacketCodec::CHECKSUM_SIZE;
  frame.checksum = PacketCodec::readU32(p + Head + frame.bodySize);
  return Next::Frame;
}

}  // namespace quorvel::net
