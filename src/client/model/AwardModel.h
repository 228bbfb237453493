#pragma once
// One reward as the client shows it: the amounts, items, general and
// soldiers of an xp.data.Award, and the one-line sentence that names them.
// Amounts live in the model's store (0 removes the key, an absent key reads
// as 0); the items are kept beside it, in the record's order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/model/Model.h"

namespace xp::data {
class Award;
}
namespace quorvel::utils {
class TextTable;
}

namespace quorvel::model {

class AwardModel : public Model {
 public:
  struct Item {
    int32_t tid = 0;
    int32_t pile = 0;
  };
  // The names of items, generals and soldier types come from their own
  // tables; until those are linked here an item has the empty name and a
  // general or a soldier type "ERROR", as for a template without a record.
  struct Names {
    std::function<std::string(int32_t tid)> item;
    std::function<std::string(int32_t tid)> general;
    std::function<std::string(int32_t armyType)> army;
  };
  static void setNames(Names names);

  explicit AwardModel(std::string name = {});

  // A new model filled from the fields the record carries, or the given
  // model emptied and refilled; null without a record.
  static std::shared_ptr<AwardModel> createAwardModel(const ::xp::data::Award* award,
                                                      std::shared_ptr<AwardModel> model = nullptr);

  static constexpr Key<int64_t> Iid{"iid"};
  static constexpr Key<int64_t> Exp{"exp"};
  static constexpr Key<int64_t> Money{"money"};
  static constexpr Key<int64_t> Food{"food"};
  static constexpr Key<int64_t> Iron{"iron"};
  static constexpr Key<int64_t> Reputation{"reputation"};
  static constexpr Key<int> Gold{"gold"};
  static constexpr Key<int> ActionPoint{"actionPoint"};
  static constexpr Key<int> General{"general"};
  static constexpr Key<int64_t> Score{"score"};
  static constexpr Key<int64_t> RedPoint{"redPoint"};
  // In the order a refill clears them.
  static constexpr auto Keys = std::tuple{Iid,        Exp,         Money,   Food,  Iron,    Gold,
                                          Reputation, ActionPoint, General, Score, RedPoint};

  int64_t iid() const { return get(Iid); }
  int64_t exp() const { return get(Exp); }
  int64_t money() const { return get(Money); }
  int64_t food() const { return get(Food); }
  int64_t iron() const { return get(Iron); }
  int64_t reputation() const { return get(Reputation); }
  int32_t gold() const { return get(Gold); }
  int32_t actionPoint() const { return get(ActionPoint); }
  int32_t general() const { return get(General); }
  int64_t score() const { return get(Score); }
  int64_t redPoint() const { return get(RedPoint); }
  const std::vector<int32_t>& armyType() const { return mArmyType; }
  const std::vector<int32_t>& armyNum() const { return mArmyNum; }
  const std::vector<Item>& items() const { return mItems; }

  // Replaces the items when the two lists are of one length (a template id
  // of 0 or less is skipped); otherwise nothing changes.
  void setItems(const std::vector<int32_t>& items, const std::vector<int32_t>& itemNums);

  // "Get", then each part that is there with the separator "Caesura" after
  // it, the last character dropped; empty for an award that holds nothing.
  // Texts from the given table, the game's without one.
  std::string desc(const utils::TextTable* texts = nullptr) const;

 private:
  void clear();

  std::vector<int32_t> mArmyType, mArmyNum;
  std::vector<Item> mItems;
};

}  // namespace quorvel::model
