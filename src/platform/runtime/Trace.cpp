/*
 * Sends each line, shortened if need be, to whichever sinks are on: the innermost capture,
 * standard error and a file. The sinks are file-wide state, so switching one affects the next line
 * from any caller.
 */
#include "platform/runtime/Trace.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace platform::runtime {
namespace {
std::unique_ptr<std::ofstream> gFile;
bool gStderr = true;
TraceCapture* gCapture = nullptr;
}  // namespace

void trace(std::string_view whole) {
  std::string_view line = whole;
  std::string cut;
  if (whole.size() > kMaxTraceLineBytes) {
    // Steps back over UTF-8 continuation bytes: if a three-byte character starts at 8191, keep
    // drops from 8192 to 8191 and the whole character goes.
    size_t keep = kMaxTraceLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(whole[keep]) & 0xC0) == 0x80) --keep;
    cut.reserve(keep + 48);
    cut.append(whole.substr(0, keep));
    cut += " ...[" + std::to_string(whole.size() - keep) + " bytes left out]";
    line = cut;
  }
  if (gCapture) gCapture->mLines.emplace_back(line);
  if (gStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (gFile && *gFile) {
    gFile->write(line.data(), static_cast<std::streamsize>(line.size()));
    gFile->put('\n');
    gFile->flush();
  }
}

bool traceEnabled() { return gCapture || gStderr || (gFile && *gFile); }

void setTraceFile(const std::string& path) {
  gFile.reset();
  if (!path.empty()) gFile = std::make_unique<std::ofstream>(path, std::ios::app);
}

void setTraceToStderr(bool on) { gStderr = on; }

// Captures nest as a stack, so they must be destroyed in reverse order of creation.
TraceCapture::TraceCapture() : mPrevious(gCapture) { gCapture = this; }
TraceCapture::~TraceCapture() { gCapture = mPrevious; }

bool TraceCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, so two hits in one line add one.
size_t TraceCapture::count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : mLines)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace platform::runtime
