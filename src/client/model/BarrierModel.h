#pragma once
// The barrier tower as the server last pushed it (current barrier, last
// group award claimed, tries left and bought, a pending end award) and the
// row of cells its tab shows: five barrier cells and one award cell per
// group, a group appended only once the award before it is claimed. The row
// is brought up to date on every read and only the cells whose state
// changes are touched (and announced to the list).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ListCollection.h"
#include "client/model/Model.h"

namespace xp::data {
class Barrier;
}

namespace quorvel::model {

// One cell of the tower's row.
class BarrierCellModel : public Model {
 public:
  BarrierCellModel() : Model("barrierCell") {}
  int index = 0;  // the barrier, or the group's last barrier for an award cell
  std::string cellName;
  int icon = 0;  // a general's figure, or an item icon for an award cell
  int quality = 0;
  bool lock = false;
  bool isAward = false;
  bool currentTarget = false;
};

class BarrierModel : public Model {
 public:
  static constexpr Key<int> Index{"index"};
  static constexpr Key<int> AwardIndex{"awardIndex"};
  static constexpr Key<int> LeftTimes{"leftTimes"};
  static constexpr Key<int> AddedTimes{"addedTimes"};
  // A 64-bit wire field; read back as a 32-bit value (0 outside it).
  static constexpr Key<int64_t> EndAward{"endAward"};

  static constexpr int GroupSize = 5;
  static constexpr int CellsPerGroup = 6;

  explicit BarrierModel(std::string name = "Barrier");
  void reset() override;

  int index() const { return get(Index); }
  int awardIndex() const { return get(AwardIndex); }
  int leftTimes() const { return get(LeftTimes); }
  int addedTimes() const { return get(AddedTimes); }
  // Above 0 while an end award waits; a stored value outside 32 bits reads 0.
  int endAward() const;

  // Copies the present fields of a state message in one change.
  void applyBarrier(const ::xp::data::Barrier& message);

  // The cell row, brought up to date first.
  const std::shared_ptr<ListCollection>& barrierListCollectioin();

  // The enemy general's "general" record of a barrier; null without one.
  static const Value* getGeneralCfg(int barrier);
  // The troops of slots 1 to 9 of the barrier's army; 0 without records.
  static double getArmyNum(int barrier);
  int topBarrier() const;
  int subBarrier() const;
  const Value* currGeneralCfg() const { return getGeneralCfg(index()); }
  double currArmyNum() const { return getArmyNum(index()); }
  // The "armyUnits" record of the current barrier; null (traced) without one.
  const Value* currArmyUnits() const;
  int maxAddTimesTimes() const;
  int addTimesCost() const;
  // The small heads of the barrier cells, each once, then the unknown item icon.
  std::vector<std::string> preloadIconNames();

  // Where barrier i (from 1) sits in the row.
  static size_t position(int barrier) {
    return static_cast<size_t>((barrier - 1) / GroupSize * CellsPerGroup +
                               (barrier - 1) % GroupSize);
  }

 private:
  void update();
  BarrierCellModel* cellAt(size_t position) const;
  void announce(size_t position) { mList->updateItemAt(position); }

  std::shared_ptr<ListCollection::Items> mItems = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection> mList = std::make_shared<ListCollection>(mItems);
  int mAppliedIndex = 0;
  int mBuiltGroups = 0;
  int mAppliedAward = 0;
};

}  // namespace quorvel::model
