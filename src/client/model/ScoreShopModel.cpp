/*
 * Merges each server push into the stored offers and hands them out as a fixed list. apply finds
 * an offer by the sub-model name built from its index and creates it when that lookup gives null;
 * scoreShopItemsLC repeats the same lookup for indexes 1 to 6. The refresh cost is not part of the
 * push but is read through TableSource.
 */
#include "client/model/ScoreShopModel.h"

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/CheckedIndex.h"
#include "xp/data.pb.h"

namespace quorvel::model {

std::shared_ptr<ScoreShopItemModel> ScoreShopModel::getScoreShopItemMdoel(int index) const {
  return std::dynamic_pointer_cast<ScoreShopItemModel>(
      getSubModel(getScoreShopItemSubModelName(index)));
}

ScoreShopModel::OfferList ScoreShopModel::scoreShopItemsLC() const {
  OfferList list;
  // Array position 0 asks for index 1 and position 5 for index 6; an index without an offer leaves
  // null in its place, so later offers never move up.
  for (int i = 0; i < Offers; ++i) list[static_cast<size_t>(i)] = getScoreShopItemMdoel(i + 1);
  return list;
}

void ScoreShopModel::apply(const ::xp::data::ScoreShop& m) {
  if (m.has_cd()) {
    Value::Record update;
    put(update, Cd, m.cd());
    setValues(std::move(update));
  }
  for (const auto& entry : m.items()) {
    const int index = entry.index();
    auto offer = getScoreShopItemMdoel(index);
    if (!offer) {
      offer = Model::create<ScoreShopItemModel>(getScoreShopItemSubModelName(index));
      addSubModel(SubModelType_ScoreShopItem, offer);
    }
    Value::Record update;
    // Fields the entry lacks stay out of the update: an entry with only index and price writes
    // neither tid nor stren.
    if (entry.has_index()) put(update, ScoreShopItemModel::Index, entry.index());
    if (entry.has_tid()) put(update, ScoreShopItemModel::Tid, entry.tid());
    if (entry.has_stren()) put(update, ScoreShopItemModel::Stren, entry.stren());
    if (entry.has_price()) put(update, ScoreShopItemModel::Price, entry.price());
    offer->setValues(std::move(update));
    // The list shows positions 1 to 6 only: an entry without an index, or
    // one past the list, is kept and never shown.
    (void)utils::checkedIndex(index, utils::IndexBase::One, Offers, "score exchange offer index");
  }
}

std::optional<int> ScoreShopModel::refreshCost() {
  const auto* record = TableSource::record("score", Value(1));
  if (!record) return std::nullopt;
  return recordInt(record, "refreshCost");
}

}  // namespace quorvel::model
