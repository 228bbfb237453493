#pragma once
// The changing state of one piece of equipment, a child "equip_<iid>" of the
// item system model: strengthening and refine levels, drilled holes (a bit
// mask), the gems in them and the current attribute bonuses.
#include <cstdint>
#include <memory>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ItemModel;
class ItemSystemModel;

class EquipModel : public Model {
 public:
  static constexpr Key<int64_t> Iid{"iid"};
  static constexpr Key<int> Stren{"stren"};
  static constexpr Key<int> HoleFlag{"holeFlag"};
  static constexpr Key<int64_t> Gem1{"gem1"};
  static constexpr Key<int64_t> Gem2{"gem2"};
  static constexpr Key<int64_t> Gem3{"gem3"};
  static constexpr Key<int> Command{"command"};
  static constexpr Key<int> Force{"force"};
  static constexpr Key<int> Brains{"brains"};
  static constexpr Key<int> Refine{"refine"};
  static constexpr int HoleCount = 3;

  explicit EquipModel(std::string name = {});

  int64_t iid() const { return get(Iid); }
  int stren() const { return get(Stren); }
  int holeFlag() const { return get(HoleFlag); }
  int refine() const { return get(Refine); }
  int command() const { return get(Command); }
  int force() const { return get(Force); }
  int brains() const { return get(Brains); }
  // The gem id of hole 0 to 2; 0 for an empty hole or another index.
  int64_t gem(int hole) const;

  // The number of drilled holes (bits set; 0 for a mask of 0 or below).
  int holeNum() const;
  bool isHoleActive(int hole) const;

  void setOwner(const std::shared_ptr<ItemSystemModel>& owner) { mOwner = owner; }
  std::shared_ptr<ItemModel> itemModel() const;
  // The item of the gem in the hole, or null.
  std::shared_ptr<ItemModel> gemItemModel(int hole) const;

 private:
  std::weak_ptr<ItemSystemModel> mOwner;
};

}  // namespace quorvel::model
