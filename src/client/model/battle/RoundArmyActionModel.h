#pragma once
// What one army does in one round, as xp.data.RoundArmyAction gave it: a
// move, an attack, a skill on target cells, the troops it lost; with what
// the skill's "skill" record says of the skill.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "client/model/Model.h"

namespace xp::data {
class RoundArmyAction;
}
namespace quorvel::utils {
class DataTable;
}

namespace quorvel::model {

class RoundArmyActionModel : public Model {
 public:
  struct Cell {
    int row = 0;
    int col = 0;
  };
  struct State {
    int state = 0;
    float value = 0;
    int cd = 0;
  };

  static constexpr Key<int> Index{"index"};
  static constexpr Key<bool> NeedMove{"needMove"};
  static constexpr Key<int> Row{"row"};
  static constexpr Key<int> Col{"col"};
  static constexpr Key<int> Attack{"attack"};
  static constexpr Key<int> Hurt{"hurt"};
  static constexpr Key<int> Skill{"skill"};
  static constexpr auto Keys = std::tuple{Index, NeedMove, Row, Col, Attack, Hurt, Skill};

  explicit RoundArmyActionModel(const utils::DataTable* tables = nullptr);

  void fill(const ::xp::data::RoundArmyAction& action);

  int index() const { return get(Index); }
  bool needMove() const { return get(NeedMove); }
  int row() const { return get(Row); }
  int col() const { return get(Col); }
  // The attacked enemy's slot plus 1; 0 for no attack.
  int attack() const { return get(Attack); }
  int hurt() const { return get(Hurt); }
  int skill() const { return get(Skill); }

  // One cell per entry of the rows; a column the columns lack reads 0.
  void setSkillTarget(const std::vector<int>& rows, const std::vector<int>& cols);
  // One entry per state; a value or cooldown the other lists lack reads 0.
  void setStates(const std::vector<int>& states, const std::vector<float>& values,
                 const std::vector<int>& cds);
  const std::vector<Cell>& skillTarget() const { return mSkillTarget; }
  std::vector<int> skillTargetIndex;
  std::vector<int> skillTargetHurt;
  const std::vector<State>& states() const { return mStates; }

  // From the "skill" record of `skill`: 0 and no names without one.
  int skillEffect() const;
  int skillName() const;
  std::string skillIconName() const;
  std::string skillNameIconName() const;
  // The icon of the state the skill leaves on its targets; none for a plain
  // attack or an unknown kind.
  std::string skillStateIconName() const;

 private:
  const utils::Value* skillCfg() const;

  const utils::DataTable* mTables;
  std::vector<Cell> mSkillTarget;
  std::vector<State> mStates;
  mutable const utils::Value* mSkillCfg = nullptr;
  mutable int mSkillCfgId = 0;
};

}  // namespace quorvel::model
