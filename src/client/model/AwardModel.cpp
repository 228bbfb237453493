#include "client/model/AwardModel.h"

#include <utility>

#include "client/Game.h"
#include "client/utils/TextTable.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {
AwardModel::Names& names() {
  static AwardModel::Names n;
  return n;
}

std::string nameOr(const std::function<std::string(int32_t)>& fn, int32_t id,
                   const char* fallback) {
  return fn ? fn(id) : std::string(fallback);
}

// Drops the last UTF-8 character, whatever its length.
void dropLastCharacter(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}
}  // namespace

void AwardModel::setNames(Names n) { names() = std::move(n); }

AwardModel::AwardModel(std::string name) : Model(std::move(name)) {}

void AwardModel::clear() {
  for (const char* key : {"iid", "exp", "money", "food", "iron", "gold", "reputation",
                          "actionPoint", "general", "score", "redPoint"})
    setValue(key, Value());
  mArmyNum.clear();
  mArmyType.clear();
  mItems.clear();
}

std::shared_ptr<AwardModel> AwardModel::createAwardModel(const ::xp::data::Award* award,
                                                         std::shared_ptr<AwardModel> model) {
  if (!award) return nullptr;
  if (model)
    model->clear();
  else
    model = Model::create<AwardModel>();
  const ::xp::data::Award& a = *award;
  Value::Record update;
  if (a.has_iid()) update["iid"] = a.iid();
  if (a.has_exp()) update["exp"] = a.exp();
  if (a.has_money()) update["money"] = a.money();
  if (a.has_food()) update["food"] = a.food();
  if (a.has_iron()) update["iron"] = a.iron();
  if (a.has_gold()) update["gold"] = a.gold();
  if (a.has_reputation()) update["reputation"] = a.reputation();
  if (a.has_general()) update["general"] = a.general();
  if (a.has_actionpoint()) update["actionPoint"] = a.actionpoint();
  if (a.has_score()) update["score"] = a.score();
  if (a.has_redpoint()) update["redPoint"] = a.redpoint();
  model->setValues(std::move(update));
  model->mArmyType.assign(a.armytype().begin(), a.armytype().end());
  model->mArmyNum.assign(a.armynum().begin(), a.armynum().end());
  model->setItems({a.item().begin(), a.item().end()}, {a.itemnum().begin(), a.itemnum().end()});
  return model;
}

void AwardModel::setItems(const std::vector<int32_t>& items, const std::vector<int32_t>& itemNums) {
  if (items.size() != itemNums.size()) return;
  mItems.clear();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] > 0) mItems.push_back({items[i], itemNums[i]});
}

std::string AwardModel::desc(const utils::TextTable* texts) const {
  if (!texts) {
    auto* game = Game::instance();
    texts = game ? game->textTable() : nullptr;
  }
  auto text = [texts](const char* key) -> std::string {
    return texts ? texts->getText(key) : std::string(utils::TextTable::ERR_TEXT_KEY);
  };
  const std::string separator = text("Caesura");
  std::string out;
  const std::pair<const char*, int64_t> amounts[] = {
      {"ExpName", exp()},
      {"ResName_Money", money()},
      {"ResName_Iron", iron()},
      {"ResName_Food", food()},
      {"ResName_Gold", gold()},
      {"ReputationName", reputation()},
      {"ActionPointName", actionPoint()},
      {"RedPoint", redPoint()},
      {"ResName_Score", score()},
  };
  for (const auto& [key, amount] : amounts)
    if (amount > 0) out += text(key) + std::to_string(amount) + separator;
  for (const Item& item : mItems)
    out += nameOr(names().item, item.tid, "") + "X" + std::to_string(item.pile) + separator;
  if (general() > 0) out += nameOr(names().general, general(), "ERROR") + " X 1" + separator;
  for (size_t i = 0; i < mArmyType.size() && i < mArmyNum.size(); ++i)
    out += nameOr(names().army, mArmyType[i], "ERROR") + " X " + std::to_string(mArmyNum[i]) +
           separator;
  if (out.empty()) return out;
  dropLastCharacter(out);
  return text("Get") + out;
}

}  // namespace quorvel::model
