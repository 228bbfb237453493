/*
 * Copies one fighter message into the key values and answers for its army and general from the
 * configuration tables. The getters go through armyCfg or generalCfg, which remember the last
 * record found, and each turns a missing record into a fallback. A refill needs no cache reset,
 * because a changed id causes a new lookup.
 */
#include "client/model/battle/FighterModel.h"

#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "xp/data.pb.h"

namespace quorvel::model {

FighterModel::FighterModel(const utils::DataTable* tables) : Model(""), mTables(tables) {}

void FighterModel::fill(const ::xp::data::Fighter& f) {
  Value::Record update;
  put(update, Index, f.index());
  put(update, General, f.general());
  put(update, GeneralIid, f.generaliid());
  put(update, GeneralLv, f.generallv());
  put(update, Army, f.army());
  put(update, ArmyNum, f.armynum());
  put(update, Hp, f.hp());
  put(update, Force, f.force());
  put(update, Stren, f.stren());
  setValues(std::move(update));
}

const utils::Value* FighterModel::armyCfg() const {
  const int id = army();
  if (id <= 0 || !mTables) return nullptr;
  // A missing record is remembered as null, so an unknown id is not looked up again. Zero can
  // stand for an empty cache because ids of 0 or below have already returned.
  if (id != mArmyCfgId) {
    mArmyCfg = mTables->getRecord("army", utils::Value(id));
    mArmyCfgId = id;
  }
  return mArmyCfg;
}

const utils::Value* FighterModel::generalCfg() const {
  const int id = general();
  if (id <= 0 || !mTables) return nullptr;
  if (id != mGeneralCfgId) {
    mGeneralCfg = mTables->getRecord("general", utils::Value(id));
    mGeneralCfgId = id;
  }
  return mGeneralCfg;
}

int FighterModel::armyType() const {
  const utils::Value* cfg = armyCfg();
  return cfg ? static_cast<int>(cfg->get("type").asInt()) : 0;
}

double FighterModel::speed() const {
  const utils::Value* cfg = armyCfg();
  return cfg ? cfg->get("speed").asNumber() : 0;
}

std::string FighterModel::generalName() const {
  const utils::Value* cfg = generalCfg();
  return cfg ? cfg->get("name").asText() : "ERROR";
}

int FighterModel::generalFigure() const {
  const utils::Value* cfg = generalCfg();
  return cfg ? static_cast<int>(cfg->get("figure").asInt()) : 0;
}

int FighterModel::generalType() const {
  const utils::Value* cfg = generalCfg();
  return cfg ? static_cast<int>(cfg->get("type").asInt()) : 0;
}

std::string FighterModel::generalHeadIcon() const {
  // Tested here because generalFigure gives a plain 0 for a missing record, which would otherwise
  // end up in the name.
  if (!generalCfg()) return "commonHead_001";
  return "commonHead_" + utils::StringFomart::intToString(generalFigure(), 3);
}

std::string FighterModel::generalHeadRoundIcon() const {
  if (!generalCfg()) return {};
  return "head_" + utils::StringFomart::intToString(generalFigure(), 3);
}

}  // namespace quorvel::model
