#pragma once
// What a bare pipeline does for the trace line that the session writes: the
// message's text from protobuf's own single-line printer (texts cut at the
// length at which the session cuts a message's text), written as one line to
// the same kind of sink (a file, flushed per line). Both sides write to
// /dev/null, so the benchmarks measure the building and the write calls, not
// a disk.
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "client/xp/MessageContract.h"
#include "platform/runtime/Trace.h"

namespace bench {

inline constexpr const char* kTraceSink = "/dev/null";

class BareTrace {
 public:
  BareTrace() : mFile(std::fopen(kTraceSink, "a")) {
    mPrinter.SetSingleLineMode(true);
    mPrinter.SetUseUtf8StringEscaping(true);
    mPrinter.SetTruncateStringFieldLongerThan(
        static_cast<int64_t>(quorvel::xp::kMaxTraceTextBytes));
  }
  ~BareTrace() {
    if (mFile) std::fclose(mFile);
  }
  BareTrace(const BareTrace&) = delete;
  BareTrace& operator=(const BareTrace&) = delete;

  void line(std::string_view prefix, const google::protobuf::Message& msg) {
    mLine.assign(prefix).append(msg.GetDescriptor()->full_name()).append(" { ");
    std::string text;
    mPrinter.PrintToString(msg, &text);
    mLine.append(text).append("}\n");
    write(mLine.data(), mLine.size());
  }
  // Bytes that the session would hand to its socket.
  void write(const void* data, size_t size) {
    std::fwrite(data, 1, size, mFile);
    std::fflush(mFile);
  }

 private:
  std::FILE* mFile;
  google::protobuf::TextFormat::Printer mPrinter;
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
