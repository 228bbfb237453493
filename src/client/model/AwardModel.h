#pragma once
// One reward as the client shows it: the amounts, items, general and
// soldiers of an xp.data.Award, and the one-line sentence that names them.
// Amounts live in the model's store (0 removes the key, an absent key reads
// as 0); the items are kept beside it, in the record's order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

  int64_t iid() const { return getValue("iid").asInt(); }
  int64_t exp() const { return getValue("exp").asInt(); }
  int64_t money() const { return getValue("money").asInt(); }
  int64_t food() const { return getValue("food").asInt(); }
  int64_t iron() const { return getValue("iron").asInt(); }
  int64_t reputation() const { return getValue("reputation").asInt(); }
  int32_t gold() const { return static_cast<int32_t>(getValue("gold").asInt()); }
  int32_t actionPoint() const { return static_cast<int32_t>(getValue("actionPoint").asInt()); }
  int32_t general() const { return static_cast<int32_t>(getValue("general").asInt()); }
  int64_t score() const { return getValue("score").asInt(); }
  int64_t redPoint() const { return getValue("redPoint").asInt(); }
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
