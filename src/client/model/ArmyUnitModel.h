#pragma once
// One army unit of the formation ("uintArmy_" and its position: 0 to 8 the
// grid, -1 to -3 the reinforcements), or a working copy of one (no name)
// that the formation screen edits.
#include <cstdint>
#include <memory>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class GeneralModel;
class MilitaryModel;

class ArmyUnitModel : public Model {
 public:
  static constexpr Key<int> Pos{"pos"};
  static constexpr Key<int64_t> General{"general"};  // the leader's iid, 0 none
  static constexpr Key<int> ArmyType{"armyType"};
  static constexpr Key<int> ArmyNum{"armyNum"};

  explicit ArmyUnitModel(std::string name = {});

  // Empties the store; a unit nothing has filled reads position -1.
  void reset() override;

  int pos() const { return get(Pos); }
  void setPos(int v) { set(Pos, v); }
  int64_t general() const { return get(General); }
  void setGeneral(int64_t v) { set(General, v); }
  int armyType() const { return get(ArmyType); }
  void setArmyType(int v) { set(ArmyType, v); }
  int armyNum() const { return get(ArmyNum); }
  void setArmyNum(int v) { set(ArmyNum, v); }

  // Replaces the other unit's store with a copy of this one's, without an
  // event; the other keeps its name.
  void clone(ArmyUnitModel& other) const;
  bool equalTo(const ArmyUnitModel& other) const;

  // The lord's general of this unit's iid, or null.
  std::shared_ptr<GeneralModel> generalModel(const MilitaryModel& military) const;
  // (the general's attributes + the army type's attack, defence and hit
  // points with research) x soldiers / 100, cut toward zero; 0 without the
  // general or the type's model.
  int power(const MilitaryModel& military) const;
};

}  // namespace quorvel::model
