#pragma once
// The lord's bag, in the least form the tasks need until the items are
// built: how many of an item template the lord holds, summed over the item
// sub-models (group "item", each named "item_" and its instance id).
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ItemSystemModel : public Model {
 public:
  static constexpr const char* SubModelType_Item = "item";

  explicit ItemSystemModel(std::string name = "ItemSystem");

  // The piles of every held item of that template, each counted as at least 1.
  int getItemNumber(int tid) const;
};

}  // namespace quorvel::model
