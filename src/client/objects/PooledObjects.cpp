// The object pool's part that makes the game's own objects: defined here,
// beside them, so that the pool in utils/ includes nothing of this room.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/objects/Army.h"
#include "client/objects/ArmyPoolableFactory.h"
#include "client/objects/Effect.h"
#include "client/objects/EffectPoolableFactory.h"
#include "client/objects/PopNumber.h"
#include "client/objects/PopNumberPoolableFactory.h"
#include "client/objects/Soldier.h"
#include "client/objects/SoldierPoolableFactory.h"
#include "client/utils/pool/ObjectPool.h"

namespace quorvel::utils::pool {

std::shared_ptr<objects::PopNumber> ObjectPool::createPopNumber(const std::vector<int>& digits,
                                                                int type) {
  // A new number is made on each call; the pools registered in addObjectPools() are not consulted.
  auto n = std::make_shared<objects::PopNumber>();
  n->reset(digits, type);
  return n;
}

std::shared_ptr<objects::Effect> ObjectPool::createEffect(
    const std::string& name, double scale,
    std::vector<platform::display::DisplayObjectPtr> targets) {
  // Effect::create() puts the effect in a shared_ptr before resetting it, because the reset may
  // call shared_from_this().
  return objects::Effect::create(name, scale, std::move(targets));
}

std::shared_ptr<objects::Soldier> ObjectPool::createSoldier(const std::string& name, int side) {
  auto s = std::make_shared<objects::Soldier>();
  s->reset(name, side);
  return s;
}

void ObjectPool::releaseSoldier(const std::shared_ptr<objects::Soldier>& soldier) {
  // Null and already disposed soldiers are passed over, so releasing one twice does no harm. The
  // soldier is disposed and does not go back to a pool here.
  if (soldier && !soldier->disposed()) soldier->dispose();
}

std::shared_ptr<objects::Army> ObjectPool::createArmy(int leaderIcon, int armyType,
                                                      unsigned soldierCount, int side) {
  auto a = std::make_shared<objects::Army>();
  a->reset(leaderIcon, armyType, soldierCount, side);
  return a;
}

void ObjectPool::releaseArmy(const std::shared_ptr<objects::Army>& army) {
  // Same rule as for soldiers: null or disposed is skipped, and the army is disposed rather than
  // kept for reuse.
  if (army && !army->disposed()) army->dispose();
}

void ObjectPool::addObjectPools(std::map<std::string, std::unique_ptr<ObjectPool>>& pools) {
  // Each assignment replaces a pool already registered under that name, which destroys the old
  // one; entries under other names stay. The factory decides which arguments a pool accepts:
  // "Army" takes exactly four, "Effect" one to three.
  pools["PopNumber"] =
      std::make_unique<ObjectPool>(std::make_shared<objects::PopNumberPoolableFactory>());
  pools["Effect"] =
      std::make_unique<ObjectPool>(std::make_shared<objects::EffectPoolableFactory>());
  pools["Soldier"] =
      std::make_unique<ObjectPool>(std::make_shared<objects::SoldierPoolableFactory>());
  pools["Army"] = std::make_unique<ObjectPool>(std::make_shared<objects::ArmyPoolableFactory>());
}

}  // namespace quorvel::utils::pool
