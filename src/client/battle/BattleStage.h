#pragma once
// What the battle script player drives, seen from the player: the army
// blocks, the battle scene they stand on, and the fight flow that owns the
// round banner, the duel view and the dialogue. The display classes stand
// behind these; tests give the player their own.
//
// Every call that takes a callback calls it exactly once, also when what it
// plays cannot show (a missing tween or picture ends at once); the player
// goes on only from there.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace quorvel::battle {

using Done = std::function<void()>;

class ArmyBlock {
 public:
  virtual ~ArmyBlock() = default;
  // Hidden blocks (moved to a negative cell) stand nowhere.
  virtual bool hidden() const = 0;
  // Gone with its last figure: the player leaves it alone from then on.
  virtual bool destroyed() const = 0;
  virtual int armyType() const = 0;
  // Where it stands on the scene, for the drawing order.
  virtual double stageX() const = 0;
  virtual double stageY() const = 0;
  // To the cell over the seconds, with the property ramps of the command; a
  // negative row or column hides it and ends at once.
  virtual void moveTo(int row, int col, double seconds, const nlohmann::json& tweenParams,
                      Done onEnd) = 0;
  virtual void playAttack(Done onEnd) = 0;
  virtual void playStand() = 0;
  virtual void playAttackEffect() = 0;
  virtual void playHitEffect(int attackerArmyType) = 0;
  virtual void playSkillCastEffect() = 0;
  virtual void popNumber(double hurt, Done onEnd) = 0;
  virtual void playDeath(int count, Done onEnd) = 0;
  // 0 takes the leader's head away.
  virtual void setLeaderIcon(int figure) = 0;
};

using ArmyBlockPtr = std::shared_ptr<ArmyBlock>;

class BattleStage {
 public:
  virtual ~BattleStage() = default;
  // The battle scene is the current scene.
  virtual bool current() const = 0;
  virtual ArmyBlockPtr createArmy(int leader, int soldier, int num, int side) = 0;
  // On the cell, drawn over what is there, shown, standing.
  virtual void addArmy(const ArmyBlockPtr& block, int row, int col) = 0;
  virtual void removeArmy(const ArmyBlockPtr& block) = 0;
  // Draws the blocks again in this order, the last on top.
  virtual void restack(const std::vector<ArmyBlockPtr>& bottomToTop) = 0;
  virtual void shake() = 0;
  // The named effect played on the cell.
  virtual void addEffect(const std::string& effect, int row, int col, Done onEnd) = 0;
  // A picture (the miss mark, a state icon) rising on the cell; `lift` is
  // how many of its heights its pivot stands above its foot.
  virtual void addMark(const std::string& texture, double lift, int row, int col, Done onEnd) = 0;
  virtual void playFightStart(Done onEnd) = 0;
  virtual void playDuelStart(Done onEnd) = 0;
  // The skill's name, over the side's half of the screen.
  virtual void playSkillName(int skillName, int side, Done onEnd) = 0;
};

class BattleFlow {
 public:
  virtual ~BattleFlow() = default;
  virtual void onBattleRound(int round, Done onEnd) = 0;
  virtual void showBattlePKView(const nlohmann::json& duelBegin) = 0;
  virtual void onBattlePKRush(Done onEnd) = 0;
  virtual void onBattlePKSkill(int side, int skill, double hurt, Done onEnd) = 0;
  virtual void onBattlePKKO(int side, double hurt, Done onEnd) = 0;
  virtual void onBattleResult(int winside, Done onEnd) = 0;
  virtual void closeBattlePKView() = 0;
  virtual void showKaiChangDongHuaView(Done onEnd) = 0;
};

}  // namespace quorvel::battle
