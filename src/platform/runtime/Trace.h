#pragma once
// The diagnostic trace: one sink, line by line, to standard error and, when
// asked, to a file. Callers are responsible for leaving key material and
// credentials out of what they write (the wire layer redacts messages).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

// A line longer than this is cut there (at a character's first byte) and
// ends with a note of how many bytes were left out.
constexpr size_t kMaxTraceLineBytes = 8192;

void trace(std::string_view line);

// Whether a line written now goes anywhere (a capture, standard error or a
// file): callers whose line is costly to build ask first.
bool traceEnabled();

// Also writes every line to this file (appending); an empty path stops that.
void setTraceFile(const std::string& path);

// Turns the standard-error copy off or on (tests keep their output quiet).
void setTraceToStderr(bool on);

// Collects every trace line while it lives; for tests that check what was traced.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& lines() const { return mLines; }
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear() { mLines.clear(); }

 private:
  friend void trace(std::string_view line);
  std::vector<std::string> mLines;
  TraceCapture* mPrevious;
};

}  // namespace platform::runtime
