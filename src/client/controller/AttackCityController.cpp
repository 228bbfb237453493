#include "client/controller/AttackCityController.h"

#include "platform/runtime/Trace.h"

namespace quorvel::controller {

void AttackCityController::hideViewsForBattleStart() {
  platform::runtime::trace("conquest: no screens to hide for a fight");
}
void AttackCityController::showViewsForBattleEnd() {
  platform::runtime::trace("conquest: no screens to restore after a fight");
}

}  // namespace quorvel::controller
