/*
 * Reads holes and gems from the pushed state and finds the matching items through the owning
 * system, held weakly so that the child does not keep its parent alive; without an owner the item
 * lookups give null.
 */
#include "client/model/EquipModel.h"

#include <bit>

#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"

namespace quorvel::model {

EquipModel::EquipModel(std::string name) : Model(std::move(name)) {}

int64_t EquipModel::gem(int hole) const {
  switch (hole) {
    case 0:
      return get(Gem1);
    case 1:
      return get(Gem2);
    case 2:
      return get(Gem3);
    default:
      return 0;
  }
}

int EquipModel::holeNum() const {
  const int mask = holeFlag();
  return mask > 0 ? std::popcount(static_cast<unsigned>(mask)) : 0;
}

bool EquipModel::isHoleActive(int hole) const {
  // The upper bound keeps the shift out of the sign bit. A mask of 5 means holes 0 and 2.
  return hole >= 0 && hole < 31 && (holeFlag() & (1 << hole)) != 0;
}

std::shared_ptr<ItemModel> EquipModel::itemModel() const {
  auto system = mOwner.lock();
  return system ? system->getItemModel(iid()) : nullptr;
}

std::shared_ptr<ItemModel> EquipModel::gemItemModel(int hole) const {
  auto system = mOwner.lock();
  const int64_t id = gem(hole);
  return system && id != 0 ? system->getItemModel(id) : nullptr;
}

}  // namespace quorvel::model
