/*
 * Turns a reward message into a model, and the model into display text. createAwardModel empties
 * or creates the target, stores the scalar fields the message carries in one setValues call, then
 * copies the soldier and item lists. The text methods read those values back and look names up
 * through TableSource and the item, army and general models. desc joins the parts into one
 * sentence.
 */
#include "client/model/AwardModel.h"

#include <tuple>
#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/TableSource.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {
// Shared by the single-amount lines below; an amount of 50 gives the key's text, a blank and "50".
std::string line(const char* key, int64_t amount) {
  if (amount <= 0) return {};
  return TableSource::text(key) + " " + std::to_string(amount);
}

std::string generalNameOf(int32_t tid) {
  // A throwaway model: the template id is all it is given before it is asked for the name.
  GeneralModel general;
  general.setTid(tid);
  return general.generalName();
}
}  // namespace

AwardModel::AwardModel(std::string name) : Model(std::move(name)) {}

void AwardModel::clear() {
  // Walks the Keys tuple and writes an empty Value under each name. A key added to the class must
  // join Keys too, or a reused model keeps its old amount.
  std::apply([this](auto... key) { (setValue(std::string(key.name), Value()), ...); }, Keys);
  mArmyNum.clear();
  mArmyType.clear();
  mItems.clear();
}

std::shared_ptr<AwardModel> AwardModel::createAwardModel(const ::xp::data::Award* award,
                                                         std::shared_ptr<AwardModel> model) {
  // Returns before clear(), so a model passed in without a record keeps its contents.
  if (!award) return nullptr;
  if (model)
    model->clear();
  else
    model = Model::create<AwardModel>();
  const ::xp::data::Award& a = *award;
  Value::Record update;
  auto copy = [&](bool present, auto key, auto value) {
    // An absent field is left out of the update; after clear() it therefore reads as 0.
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
  // The two soldier lists are copied as they come, with no check that their lengths match, so the
  // readers test both.
  model->mArmyType.assign(a.armytype().begin(), a.armytype().end());
  model->mArmyNum.assign(a.armynum().begin(), a.armynum().end());
  // Lists of unequal length leave the items empty here, because the model was created or cleared
  // just before.
  model->setItems({a.item().begin(), a.item().end()}, {a.itemnum().begin(), a.itemnum().end()});
  return model;
}

void AwardModel::setItems(const std::vector<int32_t>& items, const std::vector<int32_t>& itemNums) {
  if (items.size() != itemNums.size()) return;
  mItems.clear();
  // Items {5, 0, 7} with counts {2, 9, 1} become 5 with 2 and 7 with 1, so a position in mItems
  // can differ from the one in the input.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] > 0) mItems.push_back({items[i], itemNums[i]});
}

std::string AwardModel::expDesc() const { return line("ExpName", exp()); }
std::string AwardModel::moneyDesc() const { return line("ResName_Money", money()); }
std::string AwardModel::foodDesc() const { return line("ResName_Food", food()); }
std::string AwardModel::ironDesc() const { return line("ResName_Iron", iron()); }
std::string AwardModel::goldDesc() const { return line("ResName_Gold", gold()); }
std::string AwardModel::reputationDesc() const { return line("ReputationName", reputation()); }

std::string AwardModel::getItemDesc(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= mItems.size()) return {};
  const Item& item = mItems[static_cast<size_t>(index)];
  if (item.pile <= 0) return {};
  return ItemModel::templateName(item.tid) + " X " + std::to_string(item.pile);
}

std::string AwardModel::getArmyDesc(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= mArmyType.size() ||
      static_cast<size_t>(index) >= mArmyNum.size())
    return {};
  const auto i = static_cast<size_t>(index);
  return ArmyModel::getArmyTypeName(mArmyType[i]) + " X " + std::to_string(mArmyNum[i]);
}

std::string AwardModel::generalDesc() const {
  if (general() <= 0) return {};
  return generalNameOf(general()) + " X 1";
}

std::string AwardModel::generalName() const {
  return general() == 0 ? std::string("ERROR") : generalNameOf(general());
}

int AwardModel::gneralFigure() const {
  if (general() == 0) return 0;
  GeneralModel g;
  g.setTid(general());
  return g.figure();
}

std::string AwardModel::desc() const {
  const std::string separator = TableSource::text("Caesura");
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
  // Text and number are joined without the blank that line() puts between them.
  for (const auto& [key, amount] : amounts)
    if (amount > 0) out += TableSource::text(key) + std::to_string(amount) + separator;
  for (const Item& item : mItems)
    out += ItemModel::templateName(item.tid) + "X" + std::to_string(item.pile) + separator;
  if (general() > 0) out += generalDesc() + separator;
  for (size_t i = 0; i < mArmyType.size() && i < mArmyNum.size(); ++i)
    out += getArmyDesc(static_cast<int>(i)) + separator;
  // Must come before the erase: every part adds its separator, so only a text with parts has one
  // to cut. With 20 bytes and a 3-byte separator the erase starts at 17.
  if (out.empty()) return out;
  // The separator as a whole, whatever its length.
  out.erase(out.size() - separator.size());
  return TableSource::text("Get") + out;
}

}  // namespace quorvel::model
