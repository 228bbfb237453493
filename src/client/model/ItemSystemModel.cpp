#include "client/model/ItemSystemModel.h"

#include <algorithm>

#include "client/model/ItemModel.h"
#include "xp/data.pb.h"

namespace quorvel::model {

void ItemSystemModel::updateBag(const ::xp::data::Bag& m) {
  const size_t offset = static_cast<size_t>(std::max(m.offset(), 0));
  std::vector<int64_t> bag = offset == 0 ? std::vector<int64_t>{} : mBag;
  size_t at = std::min(offset, bag.size());
  for (int64_t id : m.items()) {
    if (at < bag.size())
      bag[at] = id;
    else
      bag.push_back(id);
    ++at;
  }
  mBag = std::move(bag);
  setValue("bag", static_cast<int64_t>(mBag.size()));
}

int ItemSystemModel::firstEmtpyPos() const {
  for (size_t i = 0; i < mBag.size(); ++i)
    if (mBag[i] == 0) return static_cast<int>(i);
  return -1;
}

int ItemSystemModel::getItemNumber(int tid) const {
  int n = 0;
  for (const auto& sub : getSubModels(SubModelType_Item))
    if (auto item = std::dynamic_pointer_cast<ItemModel>(sub); item && item->tid() == tid)
      n += std::max(1, item->pile());
  return n;
}

}  // namespace quorvel::model
