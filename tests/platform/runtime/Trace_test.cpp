// The trace sink: where lines go, whether any sink is on, and how long a line
// may be.
#include "platform/runtime/Trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::runtime {
namespace {

TEST(Trace, EnabledWhileAnySinkWrites) {
  setTraceToStderr(false);
  EXPECT_FALSE(traceEnabled());
  {
    TraceCapture traces;
    EXPECT_TRUE(traceEnabled());
  }
  EXPECT_FALSE(traceEnabled());
  const std::string path = ::testing::TempDir() + "trace_enabled.txt";
  setTraceFile(path);
  EXPECT_TRUE(traceEnabled());
  setTraceFile("");
  EXPECT_FALSE(traceEnabled());
  setTraceToStderr(true);
  EXPECT_TRUE(traceEnabled());
  std::remove(path.c_str());
}

TEST(Trace, LongLineIsCutWithANoteOfWhatWasLeftOut) {
  setTraceToStderr(false);
  TraceCapture traces;
  const std::string shortLine(kMaxTraceLineBytes, 'a');
  trace(shortLine);
  // Two-byte characters placed so that the bound falls inside one.
  std::string longLine(kMaxTraceLineBytes - 1, 'b');
  for (int i = 0; i < 5000; ++i) longLine += "é";
  trace(longLine);
  setTraceToStderr(true);

  ASSERT_EQ(traces.lines().size(), 2u);
  EXPECT_EQ(traces.lines()[0], shortLine);
  const std::string& cut = traces.lines()[1];
  const size_t kept = kMaxTraceLineBytes - 1;  // the character across the bound goes whole
  EXPECT_EQ(cut, longLine.substr(0, kept) + " ...[" + std::to_string(longLine.size() - kept) +
                     " bytes left out]");
}

}  // namespace
}  // namespace platform::runtime
