#pragma once
// The lord's campaign progress as the server pushed it ("battle", "chapter",
// "battleChapterAwardFlag"), the row of campaign battles built from the
// table "battle" (from 8001 on, up to the first missing id), and the fight
// result being played, whoever started the fight.
//
// Battle items are made only by reset, so screens keep and compare them by
// identity; a reached battle becomes active and never inactive again.
#include <memory>
#include <string>

#include "client/model/ListCollection.h"
#include "client/model/Model.h"

namespace xp::data {
class Battle;
class FightResult;
}  // namespace xp::data

namespace quorvel::model {

class FightResultModel;
class TaskSystemModel;

// One campaign battle: its "battle" record and whether it is open to the lord.
class BattleItemModel : public Model {
 public:
  explicit BattleItemModel(Value record = {});
  const Value& data() const { return mData0; }
  int id() const { return static_cast<int>(mData0.get("id").asInt()); }
  bool active() const { return mActive; }
  void setActive(bool v) { mActive = v; }

 private:
  Value mData0;
  bool mActive = false;
};

class BattleModel : public Model {
 public:
  static constexpr Key<int> BattleId{"battle"};
  static constexpr Key<int> Chapter{"chapter"};  // stored from 1
  static constexpr Key<int> BattleChapterAwardFlag{"battleChapterAwardFlag"};

  explicit BattleModel(std::string name = "Battle");
  void reset() override;

  const std::shared_ptr<ListCollection>& battleListCollection() const { return mList; }
  // Marks the battles up to "battle" active and redraws their rows.
  void updateBattleListCollection();

  int battle() const { return get(BattleId); }
  // The stage to fight next, from 0; -1 without one.
  int chapter() const { return get(Chapter) - 1; }
  int battleChapterAwardFlag() const { return get(BattleChapterAwardFlag); }
  void setBattle(int v);

  // Copies the present fields of a progress message in one change, then
  // marks the newly reached battles.
  void applyBattle(const ::xp::data::Battle& message);

  std::shared_ptr<BattleItemModel> currentBattle() const;
  std::shared_ptr<BattleItemModel> getBattle(int id) const;
  // The battle the first main (else branch) task with a battle-win first
  // condition asks for; null when that task's enemy lies in no battle.
  std::shared_ptr<BattleItemModel> currentTaskBattle(const TaskSystemModel* tasks) const;
  // The first battle whose stages hold a "chapter" fought against auId; 0 when none.
  static int getBattleIdFromArmyUnitId(int auId);
  // Stage 9 (counted from 1) only while the battle's bit is clear.
  bool canChapterAwardChallenge(int battleId, int chapterIndex) const;

  // The fight held; an empty one is made when none is held.
  const std::shared_ptr<FightResultModel>& fightResult();
  bool hasFightResult() const { return mFight != nullptr; }
  // Fills the held fight result (made when none is) from the message.
  void setFightResult(const ::xp::data::FightResult& message, int64_t lordId);
  void clearFightResult() { mFight.reset(); }

 private:
  std::shared_ptr<ListCollection::Items> mItems = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection> mList = std::make_shared<ListCollection>(mItems);
  std::shared_ptr<FightResultModel> mFight;
};

}  // namespace quorvel::model
