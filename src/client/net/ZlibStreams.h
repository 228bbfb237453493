#pragma once
// One deflate stream per thread, kept for the whole run and reset for each
// payload: setting a zlib stream up allocates and clears its window and
// tables, which costs more than deflating a small payload itself. The
// client's loop is one thread; the stand-in server frames on its own.
#include <zlib.h>

namespace quorvel::net {

class ZlibStreams {
 public:
  static ZlibStreams& instance();
  ~ZlibStreams();
  ZlibStreams(const ZlibStreams&) = delete;
  ZlibStreams& operator=(const ZlibStreams&) = delete;

  // Ready for a new stream (reset), or null when zlib could not start.
  z_stream* deflater();

 private:
  ZlibStreams() = default;
  z_stream mDeflate{};
  bool mDeflateReady = false;
};

}  // namespace quorvel::net
