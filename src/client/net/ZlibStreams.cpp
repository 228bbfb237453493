#include "client/net/ZlibStreams.h"

namespace quorvel::net {

ZlibStreams& ZlibStreams::instance() {
  static ZlibStreams streams;
  return streams;
}

ZlibStreams::~ZlibStreams() {
  if (mDeflateReady) deflateEnd(&mDeflate);
  if (mInflateReady) inflateEnd(&mInflate);
}

z_stream* ZlibStreams::deflater() {
  if (!mDeflateReady) {
    mDeflate = z_stream{};
    mDeflateReady = deflateInit(&mDeflate, Z_DEFAULT_COMPRESSION) == Z_OK;
    return mDeflateReady ? &mDeflate : nullptr;
  }
  return deflateReset(&mDeflate) == Z_OK ? &mDeflate : nullptr;
}

z_stream* ZlibStreams::inflater() {
  if (!mInflateReady) {
    mInflate = z_stream{};
    mInflateReady = inflateInit(&mInflate) == Z_OK;
    return mInflateReady ? &mInflate : nullptr;
  }
  return inflateReset(&mInflate) == Z_OK ? &mInflate : nullptr;
}

}  // namespace quorvel::net
