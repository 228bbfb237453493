/*
 * Holds the progress through the battles: the list of battle items, a fight's result, and lookups
 * that tie tasks and armies to battles. reset() builds the list from the "battle" table; setBattle
 * and applyBattle store progress and then switch on the items it reaches. currentBattle and
 * getBattle only read that list, so reset() must have filled it first. The fight model is created
 * on first use and dropped by reset().
 */
#include "client/model/BattleModel.h"

#include <algorithm>
#include <vector>

#include "client/Constants.h"
#include "client/model/TableSource.h"
#include "client/model/TaskSystemModel.h"
#include "client/model/battle/FightResultModel.h"
#include "client/utils/DataTable.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {

// The records of a table in key order: the packaged tables list them so.
std::vector<const utils::Value*> recordsInOrder(std::string_view table) {
  std::vector<const utils::Value*> out;
  const auto* tables = TableSource::tables();
  const auto* t = tables ? tables->getTable(table) : nullptr;
  if (!t) return out;
  // These point into the table, so they are good only while it stays loaded and unchanged.
  for (const auto& [key, record] : *t) out.push_back(&record);
  std::sort(out.begin(), out.end(), [](const utils::Value* a, const utils::Value* b) {
    return a->get("id").asInt() < b->get("id").asInt();
  });
  return out;
}

bool listHolds(const utils::Value& list, int64_t id) {
  // The field may be a plain number or a list: id 12 matches 12 as well as {11, 12}.
  if (list.isNumber()) return list.asInt() == id;
  for (const auto& e : list.asList())
    if (e.asInt() == id) return true;
  return false;
}

}  // namespace

BattleItemModel::BattleItemModel(Value record) : Model("battleItem"), mData0(std::move(record)) {}

BattleModel::BattleModel(std::string name) : Model(std::move(name)) {}

void BattleModel::reset() {
  Model::reset();
  // A restart drops the fight held: nothing of it shows in the next session.
  mFight.reset();
  // Emptied in place: the list control keeps this one object.
  while (mList->length() > 0) mList->removeItem(mList->items().back());
  for (int id = Constants::BattleInitTid;; ++id) {
    const Value* record = TableSource::record("battle", Value(int64_t{id}));
    // Ids must run without a gap, since the first missing record ends the list.
    if (!record) break;
    mList->addItem(Model::create<BattleItemModel>(*record));
  }
}

void BattleModel::updateBattleListCollection() {
  const int reached = battle();
  const auto& items = mList->items();
  for (size_t i = 0; i < items.size(); ++i) {
    auto* item = static_cast<BattleItemModel*>(items[i].get());
    // Only switches items on, and announces just those; a lower battle number switches none off.
    if (!item->active() && item->id() <= reached) {
      item->setActive(true);
      mList->updateItemAt(i);
    }
  }
}

void BattleModel::setBattle(int v) {
  set(BattleId, v);
  updateBattleListCollection();
}

void BattleModel::applyBattle(const ::xp::data::Battle& m) {
  // Absent fields keep their stored values. The list is refreshed after the store because it reads
  // battle() back.
  Value::Record update;
  if (m.has_battle()) put(update, BattleId, m.battle());
  if (m.has_chapter()) put(update, Chapter, m.chapter());
  if (m.has_battlechepterawardflag())
    put(update, BattleChapterAwardFlag, m.battlechepterawardflag());
  setValues(std::move(update));
  updateBattleListCollection();
}

std::shared_ptr<BattleItemModel> BattleModel::currentBattle() const {
  std::shared_ptr<BattleItemModel> last;
  for (const auto& m : mList->items()) {
    auto item = std::static_pointer_cast<BattleItemModel>(m);
    // Relies on the rising ids reset() gives the list: with just the first three items active, the
    // third is returned, and null if the first is not active.
    if (!item->active()) break;
    last = std::move(item);
  }
  return last;
}

std::shared_ptr<BattleItemModel> BattleModel::getBattle(int id) const {
  for (const auto& m : mList->items()) {
    auto item = std::static_pointer_cast<BattleItemModel>(m);
    if (item->id() == id) return item;
  }
  return nullptr;
}

std::shared_ptr<BattleItemModel> BattleModel::currentTaskBattle(
    const TaskSystemModel* tasks) const {
  if (!tasks) return nullptr;
  for (const char* kind : {TaskSystemModel::MainTask, TaskSystemModel::BranchTask})
    for (const auto& task : tasks->tasksOf(kind)) {
      const auto cond = task->finishCond();
      if (cond.empty() || cond[0] != Constants::TASKCOND_BATTLE_WIN) continue;
      // The first parameter even when the record has none: it reads 0 then,
      // which lies in no battle.
      const auto params = task->finishCondParams();
      const int army = params.empty() ? 0 : static_cast<int>(params[0].asInt());
      // The first battle-win task decides, main tasks before branch tasks, even if no battle is
      // found for it.
      return getBattle(getBattleIdFromArmyUnitId(army));
    }
  return nullptr;
}

int BattleModel::getBattleIdFromArmyUnitId(int auId) {
  const auto battles = recordsInOrder("battle");
  for (const Value* chapter : recordsInOrder("chapter")) {
    // Goes from army to chapter, then from chapter to battle: with army 40 in chapter 7 and battle
    // 2 listing {6, 7}, the result is 2. A chapter that no battle lists is passed over, and 0
    // means no match.
    if (chapter->get("army").asInt() != auId) continue;
    const int64_t chapterId = chapter->get("id").asInt();
    for (const Value* b : battles)
      if (listHolds(b->get("chapters"), chapterId)) return static_cast<int>(b->get("id").asInt());
  }
  return 0;
}

bool BattleModel::canChapterAwardChallenge(int battleId, int chapterIndex) const {
  if (chapterIndex != 9) return true;
  // Adding 32 keeps the bit within 0 to 31 for ids below BattleInitTid: an offset of -1 gives 31.
  // An offset of 3 tests mask 8, and a set bit refuses the challenge.
  const int bit = (((battleId - Constants::BattleInitTid) % 32) + 32) % 32;
  return (static_cast<uint32_t>(battleChapterAwardFlag()) & (uint32_t{1} << bit)) == 0;
}

const std::shared_ptr<FightResultModel>& BattleModel::fightResult() {
  // The returned reference is to the member, which reset() empties; copy the pointer to keep a
  // result past a restart.
  if (!mFight) mFight = Model::create<FightResultModel>(TableSource::tables());
  return mFight;
}

void BattleModel::setFightResult(const ::xp::data::FightResult& message, int64_t lordId) {
  // lordId is used only when this call creates the model; one already held is refilled.
  if (!mFight) mFight = Model::create<FightResultModel>(TableSource::tables(), lordId);
  mFight->fill(message);
}

}  // namespace quorvel::model
