#pragma once
// One raid target: a lord ("robTarget_" and his id) or a computer camp
// ("npcRobTarget_" and the camp's "robNpc" key), with what a raid on it
// would take and cost. Ids stay exact 64-bit integers.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class RobTargetModel : public Model {
 public:
  static constexpr Key<int64_t> Id{"id"};
  static constexpr Key<bool> IsPlayer{"isPlayer"};
  static constexpr Key<int> Figure{"figure"};
  static constexpr Key<int64_t> Cd{"cd"};  // server ms until which it cannot be raided
  static constexpr Key<int> Times{"times"};
  static constexpr Key<double> Money{"money"};
  static constexpr Key<double> Food{"food"};
  static constexpr Key<double> Iron{"iron"};
  static constexpr Key<int> Power{"power"};
  static constexpr Key<int> ArmyNum{"armyNum"};
  static constexpr Key<int> Level{"level"};
  static constexpr Key<std::string> TargetName{"targetName"};
  // What a raid on a lord costs; a camp's cost is its record's actionPt.
  static constexpr int PlayerActionPointCost = 20;

  explicit RobTargetModel(std::string name = {});

  int64_t id() const { return get(Id); }
  bool isPlayer() const { return get(IsPlayer); }
  int figure() const { return get(Figure); }
  int64_t cd() const { return get(Cd); }
  int times() const { return get(Times); }
  double money() const { return get(Money); }
  double food() const { return get(Food); }
  double iron() const { return get(Iron); }
  int power() const { return get(Power); }
  int armyNum() const { return get(ArmyNum); }
  int level() const { return get(Level); }
  std::string targetName() const { return get(TargetName); }

  double totalRes() const { return money() + food() + iron(); }
  // What a raid would take: a camp's whole amount, a lord's resPercent share
  // of the "rob" record keyed by the level difference (0 without one), the
  // fraction dropped and held to 32 bits.
  int getRobMoney(int selfLevel) const { return robShare(money(), selfLevel); }
  int getRobFood(int selfLevel) const { return robShare(food(), selfLevel); }
  int getRobIron(int selfLevel) const { return robShare(iron(), selfLevel); }
  int costActPt() const;

 private:
  int robShare(double amount, int selfLevel) const;
};

}  // namespace quorvel::model
