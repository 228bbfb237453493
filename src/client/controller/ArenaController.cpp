#include "client/controller/ArenaController.h"

#include "platform/runtime/Trace.h"

namespace quorvel::controller {

void ArenaController::showForBattle() {
  platform::runtime::trace("arena: no arena screen to show again");
}

}  // namespace quorvel::controller
