/*
 * Turns the catalogue position stored for a slot into a full offer at read time. position reads
 * the slot, getItem uses that number to pick one element from each parallel column of the
 * catalogue record, and getItemListCollection repeats this for every slot. No offer built here is
 * stored.
 */
#include "client/model/ShopModel.h"

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/CheckedIndex.h"

namespace quorvel::model {

namespace {
constexpr int GeneralTidMin = 10001;
constexpr int GeneralTidMax = 20000;
}  // namespace

int ShopModel::position(int slot) const {
  if (slot < 1 || slot > Slots) return 0;
  return saturatedInt32(getValue(slotKey(slot)));
}

std::optional<ShopModel::Offer> ShopModel::getItem(int slot) const {
  if (slot < 1 || slot > Slots) return std::nullopt;
  Offer offer;
  const int p = position(slot);
  if (p == 0) return offer;
  const auto* record = TableSource::record("shopRefresh", Value(1));
  if (!record) return offer;
  // The four columns are parallel: the position must lie inside each.
  const auto& items = record->get("item").asList();
  const auto& types = record->get("priceType").asList();
  const auto& prices = record->get("price").asList();
  const auto& nums = record->get("num").asList();
  using utils::IndexBase;
  // Positions count from 1, so position 3 takes the third element of each column.
  const auto* tid = utils::checkedElement(items, p, IndexBase::One, "shopRefresh item");
  const auto* type = utils::checkedElement(types, p, IndexBase::One, "shopRefresh priceType");
  const auto* price = utils::checkedElement(prices, p, IndexBase::One, "shopRefresh price");
  if (!tid || !type || !price) return offer;
  offer.tid = saturatedInt32(*tid);
  offer.isGeneral = offer.tid >= GeneralTidMin && offer.tid <= GeneralTidMax;
  if (!offer.isGeneral) {
    const auto* num = utils::checkedElement(nums, p, IndexBase::One, "shopRefresh num");
    // offer already carries a tid here, so a fresh Offer is returned to make empty() true.
    if (!num) return Offer{};
    offer.num = saturatedInt32(*num);
  }
  offer.isCostGold = type->truthy();
  offer.price = saturatedInt32(*price);
  return offer;
}

std::vector<ShopModel::Offer> ShopModel::getItemListCollection() const {
  std::vector<Offer> offers;
  // Slots 1 to 9 lie in getItem's range, where it returns a value each time, so the dereference
  // never meets nullopt; empty slots keep their place in the list.
  for (int slot = 1; slot <= Slots; ++slot) offers.push_back(*getItem(slot));
  return offers;
}

std::optional<int> ShopModel::refreshCost() {
  const auto* record = TableSource::record("shopRefresh", Value(1));
  if (!record) return std::nullopt;
  return recordInt(record, "refreshCost");
}

}  // namespace quorvel::model
