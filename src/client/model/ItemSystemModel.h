#pragma once
// The lord's items in their least form, until the items come: only the bag
// as instance ids by cell, 0 for an empty cell, as xp.data.Bag sets it.
#include <cstdint>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace xp::data {
class Bag;
}

namespace quorvel::model {

class ItemSystemModel : public Model {
 public:
  explicit ItemSystemModel(std::string name = "ItemSystem") : Model(std::move(name)) {}
  void reset() override {
    Model::reset();
    mBag.clear();
  }
  // The run of cells from the message's offset on replaces or extends the bag.
  void updateBag(const ::xp::data::Bag& message);
  const std::vector<int64_t>& bag() const { return mBag; }
  // The first empty cell from 0; -1 when the bag is full.
  int firstEmtpyPos() const;

  static constexpr const char* SubModelType_Item = "item";
  // The piles of every held item of that template, each counted as at least 1.
  int getItemNumber(int tid) const;

 private:
  std::vector<int64_t> mBag;
};

}  // namespace quorvel::model
