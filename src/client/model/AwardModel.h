#pragma once
// One reward as the client shows it: the amounts, items, general and
// soldiers of an xp.data.Award, and the one-line sentence that names them.
// Amounts live in the model's store (0 removes the key, an absent key reads
// as 0); the items are kept beside it, in the record's order.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/model/Model.h"

namespace xp::data {
class Award;
}
namespace quorvel::model {

class AwardModel : public Model {
 public:
  struct Item {
    int32_t tid = 0;
    int32_t pile = 0;
  };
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

  // One line per kind: the text of its key, a blank, the amount; empty when
  // the amount is 0 or less.
  std::string expDesc() const;
  std::string moneyDesc() const;
  std::string foodDesc() const;
  std::string ironDesc() const;
  std::string goldDesc() const;
  std::string reputationDesc() const;
  // The item's name, " X ", its count; empty outside the items or for a count of 0 or less.
  std::string getItemDesc(int index) const;
  // The soldier type's name, " X ", the count; empty unless both lists reach the index.
  std::string getArmyDesc(int index) const;
  // The general's name and " X 1"; empty without a general.
  std::string generalDesc() const;
  // "ERROR" and 0 without a general.
  std::string generalName() const;
  int gneralFigure() const;

  // "Get", then each part that is there with the separator "Caesura" after
  // it, the last separator dropped; empty for an award that holds nothing.
  std::string desc() const;

 private:
  void clear();

  std::vector<int32_t> mArmyType, mArmyNum;
  std::vector<Item> mItems;
};

}  // namespace quorvel::model
