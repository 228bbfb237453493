/*
 * Combines a general's stored numbers with table records reached through the shared links. cfg()
 * resolves the template record and the plain getters read single fields of it, with a fixed
 * fallback. superCfg() decides which record supplies the deification gains, and share() adds those
 * gains to the bonuses of worn items, which is what the basic and append getters use to split an
 * attribute.
 */
#include "client/model/GeneralModel.h"

#include <utility>

#include "client/model/TableSource.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"

namespace quorvel::model {

namespace {
std::string padded(int number, int width) {
  return utils::StringFomart::intToString(number, width);
}
// A table passed in wins over the global one. The result can still be null, so callers check it.
const utils::TextTable* gameTexts(const utils::TextTable* texts) {
  if (texts) return texts;
  return TableSource::texts();
}
}  // namespace

// Null links are replaced by MilitaryLinks::none(), because the methods dereference mLinks without
// a check.
GeneralModel::GeneralModel(std::string name, std::shared_ptr<const MilitaryLinks> links)
    : Model(std::move(name)), mLinks(links ? std::move(links) : MilitaryLinks::none()) {}

std::string GeneralModel::getSmallIconName(int figure) { return "uiHead_" + padded(figure, 3); }

std::string GeneralModel::getGeneralAttrTypeName(int attr, const utils::TextTable* texts) {
  // A number outside 1 to 3 ends here; a valid one without a text table gives ERR_TEXT_KEY
  // instead.
  if (attr < AttrForce || attr > AttrCommand) return "ERROR";
  texts = gameTexts(texts);
  const std::string key = "AttrType" + std::to_string(attr);
  return texts ? texts->getText(key) : std::string(utils::TextTable::ERR_TEXT_KEY);
}

void GeneralModel::reset() {
  Model::reset();
  set(ArmyUnitPos, NoArmyUnitPos);
  // No tid that passes the check in cfg() equals 0, so the next read looks the record up again
  // even for the same tid.
  mCfgTid = 0;
  mCfg = nullptr;
}

int GeneralModel::armyUnitPos() const { return isInArmyUnit() ? get(ArmyUnitPos) : NoArmyUnitPos; }

const utils::Value* GeneralModel::cfg() const {
  const int t = tid();
  if (t <= 0) return nullptr;
  // A null result is remembered too: a tid without a record is not looked up again until the tid
  // changes or reset() runs.
  if (t != mCfgTid) {
    mCfgTid = t;
    mCfg = mLinks->record("general", utils::Value(t));
  }
  return mCfg;
}

std::string GeneralModel::generalName() const {
  const auto* c = cfg();
  return c && c->has("name") ? c->get("name").asText() : std::string("ERROR");
}
int GeneralModel::figure() const { return recordInt(cfg(), "figure", 1); }
int GeneralModel::generalType() const { return recordInt(cfg(), "type", 1); }
std::string GeneralModel::generalTypeName(const utils::TextTable* texts) const {
  return getGeneralAttrTypeName(generalType(), texts);
}
int GeneralModel::mainAttrValue() const {
  switch (generalType()) {
    case AttrForce:
      return recordInt(cfg(), "force");
    case AttrBrains:
      return recordInt(cfg(), "brains");
    case AttrCommand:
      return recordInt(cfg(), "command");
    default:
      return 0;
  }
}
int GeneralModel::quality() const { return recordInt(cfg(), "quality", 1); }
int GeneralModel::priceMoney() const { return recordInt(cfg(), "priceMoney"); }
int GeneralModel::priceGold() const { return recordInt(cfg(), "priceGold"); }
int GeneralModel::armyType() const { return recordInt(cfg(), "armyType"); }
int GeneralModel::fireItem() const { return recordInt(cfg(), "fireItem"); }
int GeneralModel::fireItemNum() const { return recordInt(cfg(), "fireItemNum"); }
int GeneralModel::rebirthId() const { return recordInt(cfg(), "rebirthId"); }

const utils::Value* GeneralModel::superCfg() const {
  const int t = tid();
  return t > 0 ? mLinks->record("superGeneral", utils::Value(t)) : nullptr;
}
int GeneralModel::strenAddPoint() const {
  // The super record replaces the general one for gains; the two are not added.
  if (const auto* s = superCfg()) return recordInt(s, "strenIncMainAttr");
  return recordInt(cfg(), "strenAddPoint");
}
int GeneralModel::strenAddPoint2() const {
  if (const auto* s = superCfg()) return recordInt(s, "strenIncSubAttr");
  return recordInt(cfg(), "strenAddPoint2");
}
int GeneralModel::presuperTid() const {
  if (const auto* s = superCfg()) return recordInt(s, "needGeneral");
  // Without a super record the general stands for itself, as in presuperFigure().
  return tid();
}
int GeneralModel::presuperFigure() const {
  const auto* s = superCfg();
  if (!s) return figure();
  const int need = recordInt(s, "needGeneral");
  // This is another template's record, so it is fetched directly and leaves the cache of cfg()
  // alone. If it is missing the result is 0, not the 1 that figure() falls back to.
  const auto* before = need > 0 ? mLinks->record("general", utils::Value(need)) : nullptr;
  return before ? recordInt(before, "figure") : 0;
}

int GeneralModel::attr(int which) const {
  switch (which) {
    case AttrForce:
      return force();
    case AttrBrains:
      return brains();
    case AttrCommand:
      return command();
    default:
      return 0;
  }
}

int GeneralModel::share(int which) const {
  // The main attribute has its own gain. With stren 4 and gains 3 and 1, the main one gets 12 and
  // each other 4; a weapon adding 10 to the main one makes it 22.
  int total = stren() * (which == generalType() ? strenAddPoint() : strenAddPoint2());
  if (!mLinks->wornItem) return total;
  for (int64_t item : {weapon(), equip(), ornament()}) {
    // An id of 0 is an empty slot.
    if (item == 0) continue;
    auto bonus = mLinks->wornItem(item);
    if (!bonus) continue;
    // Any number other than force or brains lands on command, so callers must pass one of the
    // three constants.
    total += which == AttrForce    ? bonus->force
             : which == AttrBrains ? bonus->brains
                                   : bonus->command;
  }
  return total;
}
int GeneralModel::forceAppend() const { return share(AttrForce); }
int GeneralModel::brainsAppend() const { return share(AttrBrains); }
int GeneralModel::commandAppend() const { return share(AttrCommand); }

std::string GeneralModel::iconName() const { return "commonHead_" + padded(figure(), 3); }
std::string GeneralModel::smallIconName() const { return getSmallIconName(figure()); }
std::string GeneralModel::roundIconName() const { return "head_" + padded(figure(), 3); }
int GeneralModel::skillIcon() const {
  const int64_t s = skill();
  const auto* rec = s > 0 ? mLinks->record("skill", utils::Value(s)) : nullptr;
  return recordInt(rec, "icon");
}
std::string GeneralModel::skillIconName() const {
  const int64_t s = skill();
  const auto* rec = s > 0 ? mLinks->record("skill", utils::Value(s)) : nullptr;
  if (!rec) return {};
  return "Icon_skill_" + padded(recordInt(rec, "icon"), 4) + "_112x112";
}

}  // namespace quorvel::model
