#pragma once
// One army of one side of a fight, as xp.data.Fighter gave it, with what its
// "army" and "general" records say of it. The script builder keeps its
// working values here while it walks the rounds.
#include <cstdint>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace xp::data {
class Fighter;
}
namespace quorvel::utils {
class DataTable;
}

namespace quorvel::model {

class FighterModel : public Model {
 public:
  static constexpr Key<int> Index{"index"};
  static constexpr Key<int> General{"general"};
  static constexpr Key<int64_t> GeneralIid{"generalIid"};
  static constexpr Key<int> GeneralLv{"generalLv"};
  static constexpr Key<int> Army{"army"};
  static constexpr Key<int> ArmyNum{"armyNum"};
  static constexpr Key<int64_t> Hp{"hp"};
  static constexpr Key<int> Force{"force"};
  static constexpr Key<int> Stren{"stren"};
  static constexpr auto Keys =
      std::tuple{Index, General, GeneralIid, GeneralLv, Army, ArmyNum, Hp, Force, Stren};

  // The tables may be null (no configuration): every record is then missing.
  explicit FighterModel(const utils::DataTable* tables = nullptr);

  void fill(const ::xp::data::Fighter& fighter);

  int index() const { return get(Index); }
  int general() const { return get(General); }
  int generalLv() const { return get(GeneralLv); }
  int army() const { return get(Army); }
  int armyNum() const { return get(ArmyNum); }
  int64_t hp() const { return get(Hp); }
  int force() const { return get(Force); }
  int stren() const { return get(Stren); }

  // From the "army" record of `army`: 0 without one.
  int armyType() const;
  double speed() const;
  // From the "general" record of `general`: "ERROR", 0, "commonHead_001"
  // and none without one.
  std::string generalName() const;
  int generalFigure() const;
  int generalType() const;
  std::string generalHeadIcon() const;
  std::string generalHeadRoundIcon() const;

  // The builder's working values: the fighter's place in its side's list
  // (its army number in the script), the troops and figures left.
  int scriptIndex = 0;
  int tmpArmyNum = 0;
  int tmpSoldierModelNum = 0;

 private:
  const utils::Value* armyCfg() const;
  const utils::Value* generalCfg() const;

  const utils::DataTable* mTables;
  // The last records looked up, kept while their id stays the same.
  mutable const utils::Value* mArmyCfg = nullptr;
  mutable int mArmyCfgId = 0;
  mutable const utils::Value* mGeneralCfg = nullptr;
  mutable int mGeneralCfgId = 0;
};

}  // namespace quorvel::model
