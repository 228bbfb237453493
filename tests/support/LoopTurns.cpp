#include "support/LoopTurns.h"

#include <chrono>
#include <thread>

#include "platform/runtime/Runtime.h"

namespace peertest {

bool turnUntil(const std::function<bool()>& pred, int64_t wallMs) {
  auto& runtime = platform::runtime::Runtime::current();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    runtime.runOnce();
    std::this_thread::yield();
  }
  return pred();
}

}  // namespace peertest
