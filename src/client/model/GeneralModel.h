#pragma once
// One general: an owned one ("generalMain" and its iid), a recruit candidate
// ("generalCandidate" and its slot, the slot as iid) or a display record of a
// template (any name; set tid and read). The store holds what the server
// sent; names, portraits, prices and deification gains come from the
// template's "general" (and "superGeneral") record, looked up again whenever
// tid changes. An absent key reads 0.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "client/model/MilitaryLinks.h"
#include "client/model/Model.h"

namespace quorvel::utils {
class TextTable;
}

namespace quorvel::model {

class GeneralModel : public Model {
 public:
  static constexpr Key<int64_t> Iid{"iid"};
  static constexpr Key<int> Tid{"tid"};
  static constexpr Key<int> Level{"level"};
  static constexpr Key<int64_t> Exp{"exp"};
  static constexpr Key<int64_t> LevelUpExp{"levelUpExp"};
  static constexpr Key<int> Points{"points"};
  static constexpr Key<int> Force{"force"};
  static constexpr Key<int> Brains{"brains"};
  static constexpr Key<int> Command{"command"};
  static constexpr Key<int> ForceAdd{"forceAdd"};
  static constexpr Key<int> BrainsAdd{"brainsAdd"};
  static constexpr Key<int> CommandAdd{"commandAdd"};
  static constexpr Key<int64_t> Skill{"skill"};
  static constexpr Key<int64_t> Weapon{"weapon"};
  static constexpr Key<int64_t> Equip{"equip"};
  static constexpr Key<int64_t> Ornament{"ornament"};
  static constexpr Key<int> State{"state"};
  static constexpr Key<int> ArmyUnitPos{"armyUnitPos"};
  static constexpr Key<int> Stren{"stren"};

  static constexpr int State_InArmyUnit = 1;
  static constexpr int State_InTrainRoom = 2;
  static constexpr int NoArmyUnitPos = -10000;
  static constexpr int AttrForce = 1;
  static constexpr int AttrBrains = 2;
  static constexpr int AttrCommand = 3;
  static constexpr int Quality_Orange = 5;

  explicit GeneralModel(std::string name = {},
                        std::shared_ptr<const MilitaryLinks> links = MilitaryLinks::none());

  // "uiHead_" and the portrait in three digits.
  static std::string getSmallIconName(int figure);
  // The texts "AttrType1" to "AttrType3"; "ERROR" for any other number.
  static std::string getGeneralAttrTypeName(int attr, const utils::TextTable* texts = nullptr);

  // Empties the store, then position -10000 and no template.
  void reset() override;

  int64_t iid() const { return get(Iid); }
  int tid() const { return get(Tid); }
  void setTid(int v) { set(Tid, v); }
  int level() const { return get(Level); }
  int64_t exp() const { return get(Exp); }
  int64_t levelUpExp() const { return get(LevelUpExp); }
  int stren() const { return get(Stren); }
  int state() const { return get(State); }
  int64_t skill() const { return get(Skill); }
  int64_t weapon() const { return get(Weapon); }
  int64_t equip() const { return get(Equip); }
  int64_t ornament() const { return get(Ornament); }
  bool wearsItems() const { return weapon() != 0 || equip() != 0 || ornament() != 0; }

  // Stored value plus the server's bonus.
  int force() const { return get(Force) + get(ForceAdd); }
  int brains() const { return get(Brains) + get(BrainsAdd); }
  int command() const { return get(Command) + get(CommandAdd); }
  // Deification gains and worn items' shares; basic = the value less its share.
  int forceAppend() const;
  int brainsAppend() const;
  int commandAppend() const;
  int forceBasic() const { return force() - forceAppend(); }
  int brainsBasic() const { return brains() - brainsAppend(); }
  int commandBasic() const { return command() - commandAppend(); }
  int totalAttrPoints() const { return command() + force() + brains(); }
  // The value of an attribute (1 force, 2 brains, 3 command); 0 otherwise.
  int attr(int attr) const;

  // The stored position while bit 0 of state is set, else -10000.
  int armyUnitPos() const;
  bool isIdel() const { return state() == 0; }
  bool isInArmyUnit() const { return (state() & State_InArmyUnit) != 0; }
  bool isInTrainRoom() const { return (state() & State_InTrainRoom) != 0; }

  // From the "general" record; the fallbacks are those of a missing record.
  const utils::Value* cfg() const;
  std::string generalName() const;  // "ERROR"
  int figure() const;               // 1
  int generalType() const;          // 1
  std::string generalTypeName(const utils::TextTable* texts = nullptr) const;
  int mainAttrValue() const;  // the record's value of the main attribute
  int quality() const;        // 1
  int priceMoney() const;
  int priceGold() const;
  int armyType() const;
  int fireItem() const;
  int fireItemNum() const;
  int rebirthId() const;
  // Gains per deification level: main attribute and the two others.
  int strenAddPoint() const;
  int strenAddPoint2() const;
  static constexpr int strenCost() { return 1; }

  // A super general's template has a "superGeneral" record.
  const utils::Value* superCfg() const;
  bool isSuper() const { return superCfg() != nullptr; }
  int presuperTid() const;
  int presuperFigure() const;

  std::string iconName() const;       // "commonHead_" + figure
  std::string smallIconName() const;  // "uiHead_" + figure
  std::string roundIconName() const;  // "head_" + figure
  int skillIcon() const;              // 0 without a "skill" record
  std::string skillIconName() const;  // empty without a "skill" record

  const MilitaryLinks& links() const { return *mLinks; }

 private:
  // stren x the gain per level of the attribute + what the worn items add.
  int share(int attr) const;

  std::shared_ptr<const MilitaryLinks> mLinks;
  mutable int mCfgTid = 0;
  mutable const utils::Value* mCfg = nullptr;
};

}  // namespace quorvel::model
