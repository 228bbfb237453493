/*
 * Sets the calling thread's deflate stream up on first use and resets it on later calls, so one
 * payload must be finished before the next begins.
 */
#include "client/net/ZlibStreams.h"

namespace quorvel::net {

ZlibStreams& ZlibStreams::instance() {
  thread_local ZlibStreams streams;
  return streams;
}

ZlibStreams::~ZlibStreams() {
  if (mDeflateReady) deflateEnd(&mDeflate);
}

z_stream* ZlibStreams::deflater() {
  if (!mDeflateReady) {
    mDeflate = z_stream{};
    // A failed start leaves the flag false, so the next call tries again.
    mDeflateReady = deflateInit(&mDeflate, Z_DEFAULT_COMPRESSION) == Z_OK;
    return mDeflateReady ? &mDeflate : nullptr;
  }
  return deflateReset(&mDeflate) == Z_OK ? &mDeflate : nullptr;
}

}  // namespace quorvel::net
