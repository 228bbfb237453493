#pragma once
// One army type (1 spear-and-shield, 2 blade, 3 bow) with its idle and total
// soldiers. Until the armies are built only the counts and the type's name are here.
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ArmyModel : public Model {
 public:
  static constexpr Key<int> ArmyType{"armyType"};
  static constexpr Key<int> Available{"available"};
  static constexpr Key<int> Total{"total"};

  explicit ArmyModel(std::string name = {});

  int armyType() const { return get(ArmyType); }
  int available() const { return get(Available); }
  int total() const { return get(Total); }

  // The texts "QiangBing", "DaoBing", "GongBing" for 1 to 3; "ERROR" otherwise.
  static std::string getArmyTypeName(int type);
};

}  // namespace quorvel::model
