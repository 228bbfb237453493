#include "client/controller/HuoDongController.h"

#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;

void HuoDongController::challengeFamous() { trace("events: no famous-general challenge yet"); }
void HuoDongController::hideViewsForBattleStart() {
  trace("events: no screens to hide for a fight");
}
void HuoDongController::showViewsForBattleEnd() {
  trace("events: no screens to restore after a fight");
}

}  // namespace quorvel::controller
