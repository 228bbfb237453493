#pragma once
// One deflate and one inflate stream kept for the whole run and reset for
// each payload: setting a zlib stream up allocates and clears its window and
// tables, which costs more than handling a small payload itself. Everything
// runs on the one thread, so one pair serves the process.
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
  z_stream* inflater();

 private:
  ZlibStreams() = default;
  z_stream mDeflate{};
  z_stream mInflate{};
  bool mDeflateReady = false;
  bool mInflateReady = false;
};

}  // namespace quorvel::net
