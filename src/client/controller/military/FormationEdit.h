#pragma once
// The formation's edits on the military model's working copies, apart from
// the screen that shows them: the fill, a withdrawal, a chosen general, a
// drop, the save and the automatic allocation on the real units. Copies are
// found by their position, never by an index the server's list happens to
// have, and every edit reports what it changed so the screen redraws that.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xp/req.pb.h"

namespace quorvel::model {
class ArmyUnitModel;
class GeneralModel;
class MilitaryModel;
}  // namespace quorvel::model

namespace quorvel::controller::military {

struct FormationLimits {
  int capacity = 0;        // soldiers one unit holds: the lord's level x 100
  int gridLimit = 0;       // grid units that may have a general
  int alternateLimit = 0;  // reinforcement places that may be used
};

enum class FormationMode { Grid = 1, Alternates = 2 };

// The cell that shows a position in its mode: grid position p in cell p,
// reinforcement p (-1 to -3) in cell 2 - p; -1 for no cell.
int cellOfPos(int pos);
// The position a cell stands for in a mode, or nothing (cells 3 to 5 only
// in reinforcement mode).
std::optional<int> posOfCell(FormationMode mode, int cell);

class FormationEdit {
 public:
  FormationEdit(model::MilitaryModel& military, FormationLimits limits);

  // The working copy of that position, or null.
  std::shared_ptr<model::ArmyUnitModel> copyAtPos(int pos) const;
  std::shared_ptr<model::ArmyUnitModel> copyAtCell(FormationMode mode, int cell) const;
  // A cell takes drops and choices: it shows a copy, and a reinforcement
  // place is one the lord may use.
  bool cellEnabled(FormationMode mode, int cell) const;

  // Soldiers of the type not in any copy: its total less the copies'.
  int64_t freeSoldiers(int armyType) const;

  struct Shortage {
    std::shared_ptr<model::GeneralModel> general;
    int armyType = 0;
  };
  struct Fill {
    std::vector<std::shared_ptr<model::ArmyUnitModel>> filled;  // in the order filled
    std::optional<Shortage> shortage;  // the first unit that found no free soldiers
  };
  // Tops up every copy that a general the lord owns leads, grid first, then
  // the reinforcement places the lord may use; a copy without an owned
  // general or without its type's model is skipped.
  Fill fill();

  // Empties the copy of the cell and marks its general free; false when
  // there is no copy or it has no general.
  bool withdraw(FormationMode mode, int cell);
  // Puts the general into the copy of the cell; false when nothing changed
  // (no copy, the cell disabled, the general not free, or an empty copy
  // with its list's limit reached).
  bool choose(FormationMode mode, int cell, const model::GeneralModel& general);
  // Swaps the two copies' positions; false when either cell has no copy or
  // the target cell is disabled.
  bool drop(FormationMode mode, int sourceCell, int targetCell);

  // The whole formation to send, or the reason it is refused: a count that
  // differs from the real units, or a general named twice.
  struct Save {
    std::optional<::xp::req::ResetArmyUnits> request;
    std::string refusal;
  };
  Save save() const;

 private:
  std::vector<std::shared_ptr<model::ArmyUnitModel>>& listOf(int pos) const;
  std::vector<std::shared_ptr<model::ArmyUnitModel>>* listFor(FormationMode mode) const;

  model::MilitaryModel& mMilitary;
  FormationLimits mLimits;
};

// The automatic allocation on the real units: every unit with a general is
// filled to the capacity from the idle soldiers of its type, all or
// nothing. 0 when the formation was given to `send`; the army type whose
// soldiers ran short; AutoAlloc_NoArmyType for a manned unit without a
// type; AutoAlloc_NoUnits when there is no unit at all.
constexpr int AutoAlloc_NoArmyType = -1;
constexpr int AutoAlloc_NoUnits = -2;
int autoAllocArmy(const model::MilitaryModel& military, int capacity,
                  ::xp::req::ResetArmyUnits& request);

}  // namespace quorvel::controller::military
