#include "client/model/ItemSystemModel.h"

#include <algorithm>

#include "client/model/ItemModel.h"

namespace quorvel::model {

ItemSystemModel::ItemSystemModel(std::string name) : Model(std::move(name)) {}

int ItemSystemModel::getItemNumber(int tid) const {
  int n = 0;
  for (const auto& sub : getSubModels(SubModelType_Item))
    if (auto item = std::dynamic_pointer_cast<ItemModel>(sub); item && item->tid() == tid)
      n += std::max(1, item->pile());
  return n;
}

}  // namespace quorvel::model
