#pragma once
// What a bare pipeline does for the trace line that the session writes: the
// message's text from the same printer the session uses (so that neither
// side gains by its printer), written as one line to the same kind of sink
// (a file, flushed per line). Both sides write to /dev/null, so the
// benchmarks measure the building and the write calls, not a disk.
#include <google/protobuf/message.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "client/xp/MessageContract.h"
#include "platform/runtime/Trace.h"

namespace bench {

inline constexpr const char* kTraceSink = "/dev/null";

class BareTrace {
 public:
  BareTrace() : mFile(std::fopen(kTraceSink, "a")) {}
  ~BareTrace() {
    if (mFile) std::fclose(mFile);
  }
  BareTrace(const BareTrace&) = delete;
  BareTrace& operator=(const BareTrace&) = delete;

  void line(std::string_view prefix, const google::protobuf::Message& msg) {
    mLine.assign(prefix).append(msg.GetDescriptor()->full_name()).append(" { ");
    mLine.append(quorvel::xp::traceText(msg)).append(" }\n");
    write(mLine.data(), mLine.size());
  }
  // Bytes that the session would hand to its socket.
  void write(const void* data, size_t size) {
    std::fwrite(data, 1, size, mFile);
    std::fflush(mFile);
  }

 private:
  std::FILE* mFile;
  std::string mLine;
};

// The session's trace goes to the same sink, and nowhere else.
inline void traceToSink() {
  platform::runtime::setTraceToStderr(false);
  platform::runtime::setTraceFile(kTraceSink);
}

// While it lives, the session's trace writes to the sink or, when not traced,
// goes nowhere.
class SessionTrace {
 public:
  explicit SessionTrace(bool traced) {
    platform::runtime::setTraceToStderr(false);
    platform::runtime::setTraceFile(traced ? kTraceSink : "");
  }
  ~SessionTrace() { platform::runtime::setTraceFile(kTraceSink); }
  SessionTrace(const SessionTrace&) = delete;
  SessionTrace& operator=(const SessionTrace&) = delete;
};

}  // namespace bench
