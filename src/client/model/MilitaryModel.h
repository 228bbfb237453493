#pragma once
// The lord's generals, army types and army units. Until they are built it
// holds none and answers as an empty army: no general, no army type, no
// unit, every total 0, every unit full.
#include <memory>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ArmyModel;

class MilitaryModel : public Model {
 public:
  explicit MilitaryModel(std::string name = "Military");

  // Owned generals.
  int generalNumber() const { return 0; }
  // Generals neither in an army unit nor in training.
  int armyUnitGeneralCount() const { return 0; }
  // The army type's model, or null while it has not arrived.
  std::shared_ptr<ArmyModel> getArmyModel(int armyType) const;
  // The soldiers of the three types; a type without a model counts 0.
  double totalArmyNum() const;
  // The soldiers standing in army units.
  double totalArmyUnitArmyNum() const { return 0; }
  double totalArmyUnitsPower() const { return 0; }
  // Every unit with a general holds the lord's full number; true without a unit.
  bool isAllArmyUnitsFull() const { return true; }
};

}  // namespace quorvel::model
