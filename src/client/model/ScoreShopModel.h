#pragma once
// The score exchange as the server last pushed it: the time of its next
// refresh and up to six offers of generals for score, each kept under its
// own index from its first data until the model resets.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/model/Model.h"

namespace xp::data {
class ScoreShop;
}

namespace quorvel::model {

// One offer: a general template, its deification level and its price.
class ScoreShopItemModel : public Model {
 public:
  static constexpr Key<int> Index{"index"};
  static constexpr Key<int> Tid{"tid"};
  static constexpr Key<int> Stren{"stren"};
  static constexpr Key<int> Price{"price"};

  explicit ScoreShopItemModel(std::string name) : Model(std::move(name)) {}

  int index() const { return get(Index); }
  int tid() const { return get(Tid); }
  int stren() const { return get(Stren); }
  int price() const { return get(Price); }
};

class ScoreShopModel : public Model {
 public:
  static constexpr int Offers = 6;
  static constexpr const char* SubModelType_ScoreShopItem = "scoreShopItem";
  static constexpr Key<int64_t> Cd{"cd"};
  // The six list positions, null where no offer of that index exists.
  using OfferList = std::array<std::shared_ptr<ScoreShopItemModel>, Offers>;

  explicit ScoreShopModel(std::string name = "ScoreShop") : Model(std::move(name)) {}

  int64_t cd() const { return get(Cd); }
  static std::string getScoreShopItemSubModelName(int index) {
    return std::string(SubModelType_ScoreShopItem) + "_" + std::to_string(index);
  }
  std::shared_ptr<ScoreShopItemModel> getScoreShopItemMdoel(int index) const;
  // Position 0 to 5 holds the offer of index 1 to 6.
  OfferList scoreShopItemsLC() const;

  // Copies the message in: cd when present, then each entry in order into
  // the offer of its index (made on its first data), present fields only.
  // An index outside 1 to 6 is kept but never listed (traced).
  void apply(const ::xp::data::ScoreShop& message);

  // Record 1's money cost of a refresh; nothing without the record.
  static std::optional<int> refreshCost();
};

}  // namespace quorvel::model
