#pragma once
// The arena's controller in its least form, until the arena comes: there is
// no arena screen to show again after a fight (traced).
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class ArenaController : public Controller {
 public:
  explicit ArenaController(std::string name = "Arena") : Controller(std::move(name)) {}
  void showForBattle();
};

}  // namespace quorvel::controller
