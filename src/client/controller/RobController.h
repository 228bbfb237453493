#pragma once
// The raids in their least form, until the raids come: what the activity
// hub calls of them, each a traced no-op.
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class RobController : public Controller {
 public:
  explicit RobController(std::string name = "Rob") : Controller(std::move(name)) {}
  void enterRob() { platform::runtime::trace("[Rob] the raids are not built yet"); }
  void showXinGongChengLueDiView() {
    platform::runtime::trace("[Rob] the raids are not built yet");
  }
};

}  // namespace quorvel::controller
