#pragma once
// The message boxes the military screens ask for, as the message controller
// shows them; a test puts its own in their place to press OK itself.
#include <functional>
#include <string>

#include "client/utils/Value.h"

namespace quorvel {
class Context;
}

namespace quorvel::controller::military {

struct Boxes {
  using Callback = std::function<void()>;
  // OK and close; onOk runs when the player confirms, onClose when the
  // player closes the box instead.
  std::function<void(const std::string& text, Callback onOk, Callback onClose)> confirm;
  // OK only.
  std::function<void(const std::string& text)> simple;
  std::function<void(int amount)> notEnoughGold;
  std::function<void(int amount)> notEnoughMoney;
  std::function<void(int amount)> notEnoughIron;
  // The quantity box: name, icon number (a skill icon), ms per unit, unit
  // prices; onOk gets the quantity.
  std::function<void(const std::string& name, int icon, int64_t msPerUnit,
                     const utils::Value::Record& price, std::function<void(int)> onOk)>
      buy;

  // The message controller of the context; a box asked for without one is
  // traced and dropped.
  static Boxes of(const Context& context);
};

}  // namespace quorvel::controller::military
