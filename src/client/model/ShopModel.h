#pragma once
// The trade office as the server last pushed it: the time of its next
// refresh and the catalogue position offered in each of the nine slots; an
// offer is built afresh from record 1 of "shopRefresh" at every read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace quorvel::model {

class ShopModel : public Model {
 public:
  static constexpr int Slots = 9;
  static constexpr Key<int64_t> Cd{"cd"};

  // One offer: the goods (a general or a stack of items) and the price.
  struct Offer {
    int tid = 0;  // 0: an empty slot
    bool isGeneral = false;
    int num = 0;
    bool isCostGold = false;
    int price = 0;
    bool empty() const { return tid == 0; }
    bool operator==(const Offer&) const = default;
  };

  explicit ShopModel(std::string name = "Shop") : Model(std::move(name)) {}

  int64_t cd() const { return get(Cd); }
  // The catalogue position of slot 1 to 9; 0 for an empty slot.
  int position(int slot) const;
  static std::string slotKey(int slot) { return "item" + std::to_string(slot); }
  // Nothing outside 1 to 9; an empty offer for an empty slot, a missing
  // catalogue or a position outside it (traced).
  std::optional<Offer> getItem(int slot) const;
  std::vector<Offer> getItemListCollection() const;
  // Record 1's iron cost of a refresh; nothing without the record.
  static std::optional<int> refreshCost();
};

}  // namespace quorvel::model
