#pragma once
// The events' controller in its least form, until the events come: no
// famous general is chosen, the boss is never attacked automatically, and
// the hooks around a fight have nothing to hide or restore (traced). Tests
// set the two values.
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class HuoDongController : public Controller {
 public:
  explicit HuoDongController(std::string name = "HuoDong") : Controller(std::move(name)) {}

  int currFamous() const { return mCurrFamous; }
  void setCurrFamous(int id) { mCurrFamous = id; }
  bool isAutoAttackBoss() const { return mAutoAttackBoss; }
  void setAutoAttackBoss(bool on) { mAutoAttackBoss = on; }
  void challengeFamous();
  void hideViewsForBattleStart();
  void showViewsForBattleEnd();

 private:
  int mCurrFamous = 0;
  bool mAutoAttackBoss = false;
};

}  // namespace quorvel::controller
