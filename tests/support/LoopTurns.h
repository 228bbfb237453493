#pragma once
// Turning the current runtime's loop from a test without moving a manual
// clock: loopback bytes take a moment of real time on a busy machine.
#include <cstdint>
#include <functional>

namespace peertest {

// Turns the loop until pred holds, for at most wallMs of real time (false if it never does).
bool turnUntil(const std::function<bool()>& pred, int64_t wallMs = 10000);

}  // namespace peertest
