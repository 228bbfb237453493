#pragma once
// The arena in its least form, until the arena comes: what the activity hub
// and the fight flow call of it, each a traced no-op.
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class ArenaController : public Controller {
 public:
  explicit ArenaController(std::string name = "Arena") : Controller(std::move(name)) {}
  void showJingJiChangView() { platform::runtime::trace("[Arena] the arena is not built yet"); }
  void showForBattle() {}
};

}  // namespace quorvel::controller
