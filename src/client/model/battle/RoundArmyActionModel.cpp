/*
 * Copies one army's action for a round and answers for its skill from the configuration tables.
 * fill stores the single values under their keys, then joins the message's parallel lists into
 * target cells and states through setSkillTarget and setStates. The skill getters share skillCfg,
 * which keeps the last record until the skill id changes.
 */
#include "client/model/battle/RoundArmyActionModel.h"

#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {

template <typename T, typename Repeated>
std::vector<T> listOf(const Repeated& field) {
  return std::vector<T>(field.begin(), field.end());
}

template <typename T>
T at(const std::vector<T>& list, size_t i) {
  // Pads a short list with zero, so parallel lists of unequal length are never read past their
  // end.
  return i < list.size() ? list[i] : T{};
}

}  // namespace

RoundArmyActionModel::RoundArmyActionModel(const utils::DataTable* tables)
    : Model(""), mTables(tables) {}

void RoundArmyActionModel::fill(const ::xp::data::RoundArmyAction& a) {
  Value::Record update;
  put(update, Index, a.index());
  // Only the row's presence makes a move: a column alone moves nothing.
  put(update, NeedMove, a.has_row());
  put(update, Row, a.row());
  put(update, Col, a.col());
  put(update, Attack, a.attack());
  put(update, Hurt, a.hurt());
  put(update, Skill, a.skill());
  setValues(std::move(update));
  setSkillTarget(listOf<int>(a.skilltargetx()), listOf<int>(a.skilltargety()));
  skillTargetIndex = listOf<int>(a.skilltargetindex());
  skillTargetHurt = listOf<int>(a.skilltargethurt());
  setStates(listOf<int>(a.states()), listOf<float>(a.statevalues()), listOf<int>(a.statecds()));
}

void RoundArmyActionModel::setSkillTarget(const std::vector<int>& rows,
                                          const std::vector<int>& cols) {
  mSkillTarget.clear();
  // The rows set the count: rows 1 and 4 with the single column 2 give cells (1, 2) and (4, 0),
  // and surplus columns are dropped.
  for (size_t i = 0; i < rows.size(); ++i) mSkillTarget.push_back({rows[i], at(cols, i)});
}

void RoundArmyActionModel::setStates(const std::vector<int>& states,
                                     const std::vector<float>& values,
                                     const std::vector<int>& cds) {
  mStates.clear();
  // The states set the count in the same way, and the old entries are cleared first so a second
  // call does not add to them.
  for (size_t i = 0; i < states.size(); ++i)
    mStates.push_back({states[i], at(values, i), at(cds, i)});
}

const utils::Value* RoundArmyActionModel::skillCfg() const {
  const int id = skill();
  // Only 0 means no skill here; a negative id still goes to the table. A record not found is
  // cached as null and not searched for again.
  if (id == 0 || !mTables) return nullptr;
  if (id != mSkillCfgId) {
    mSkillCfg = mTables->getRecord("skill", utils::Value(id));
    mSkillCfgId = id;
  }
  return mSkillCfg;
}

int RoundArmyActionModel::skillEffect() const {
  const utils::Value* cfg = skillCfg();
  return cfg ? static_cast<int>(cfg->get("effect").asInt()) : 0;
}

int RoundArmyActionModel::skillName() const {
  const utils::Value* cfg = skillCfg();
  // This is a number that becomes part of a texture name in skillNameIconName, not a text to show.
  return cfg ? static_cast<int>(cfg->get("charsid").asInt()) : 0;
}

std::string RoundArmyActionModel::skillIconName() const {
  const utils::Value* cfg = skillCfg();
  if (!cfg) return {};
  return "Icon_skill_" +
         utils::StringFomart::intToString(static_cast<int32_t>(cfg->get("icon").asInt()), 4) +
         "_112x112";
}

std::string RoundArmyActionModel::skillNameIconName() const {
  if (!skillCfg()) return {};
  return "skillName_" + utils::StringFomart::intToString(skillName(), 3);
}

std::string RoundArmyActionModel::skillStateIconName() const {
  const utils::Value* cfg = skillCfg();
  if (!cfg) return {};
  // The icon numbers do not follow the kinds in step: 3 to 8 give 001 to 006, but 2 gives 007 and
  // 9 gives 008, so a single offset cannot replace the cases.
  switch (cfg->get("attrType").asInt()) {
    case 2:
      return "state_007";
    case 3:
      return "state_001";
    case 4:
      return "state_002";
    case 5:
      return "state_003";
    case 6:
      return "state_004";
    case 7:
      return "state_005";
    case 8:
      return "state_006";
    case 9:
      return "state_008";
    default:
      return {};
  }
}

}  // namespace quorvel::model
