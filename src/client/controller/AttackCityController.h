#pragma once
// The city conquest's controller in its least form, until the conquest
// comes: no conquest screens to close or reopen around a fight (traced).
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class AttackCityController : public Controller {
 public:
  explicit AttackCityController(std::string name = "AttackCity") : Controller(std::move(name)) {}
  void hideViewsForBattleStart();
  void showViewsForBattleEnd();
};

}  // namespace quorvel::controller
