#include "client/model/AwardModel.h"

#include <tuple>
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
  std::apply([this](auto... key) { (setValue(std::string(key.name), Value()), ...); }, Keys);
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
  auto copy = [&](bool present, auto key, auto value) {
    if (present) put(update, key, value);
  };
  copy(a.has_iid(), Iid, a.iid());
  copy(a.has_exp(), Exp, a.exp());
  copy(a.has_money(), Money, a.money());
  copy(a.has_food(), Food, a.food());
  copy(a.has_iron(), Iron, a.iron());
  copy(a.has_gold(), Gold, a.gold());
  copy(a.has_reputation(), Reputation, a.reputation());
  copy(a.has_general(), General, a.general());
  copy(a.has_actionpoint(), ActionPoint, a.actionpoint());
  copy(a.has_score(), Score, a.score());
  copy(a.has_redpoint(), RedPoint, a.redpoint());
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
