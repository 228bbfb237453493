#pragma once
// Messages the server sends on its own, on a timer of the runtime: after a
// delay from its start (the login, or a rule's request), then repeating.
#include <cstdint>

#include "peer/Outgoing.h"

namespace peer {

struct Push {
  int64_t afterMs = 0;
  // 0: no repeat.
  int64_t everyMs = 0;
  // Sends in all; 0 (with everyMs) until the connection ends.
  int times = 1;
  Batch messages;
};

}  // namespace peer
