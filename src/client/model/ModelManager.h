#pragma once
// Creates the registered top-level models on first use and keeps them for the
// whole run. The registry maps a key to a factory; making a model runs its
// reset.
#include <memory>
#include <string>

#include "client/model/Model.h"
#include "client/model/ModelFactory.h"
#include "client/utils/Registry.h"

namespace quorvel::model {

class SystemModel;
class JunZhuModel;
class BuildingModel;
class MilitaryModel;
class TaskSystemModel;
class ItemSystemModel;
class BattleModel;
class ArenaModel;
class BarrierModel;
class CashGiftModel;
class LotteryModel;
class AttackCityModel;
class ShopModel;
class RobModel;
class FamousModel;
class FestivalLotteryModel;
class SFLotteryModel;
class BossModel;
class ScoreShopModel;

class ModelManager {
 public:
  // Uses the game's registry, Constants::ModelTypes().
  ModelManager();
  explicit ModelManager(ModelRegistry registry);

  // The model of a registry key, created on first use; throws for a key
  // without a registered class.
  std::shared_ptr<Model> getModel(const std::string& name) { return mModels.get(name); }
  // The model of the key as its concrete class; throws std::logic_error when it is not one.
  template <typename T>
  std::shared_ptr<T> getModelAs(const std::string& name) {
    return mModels.getAs<T>(name);
  }
  // Resets every existing model and creates every missing one.
  void resetAll() { mModels.resetAll(); }
  bool hasModel(const std::string& name) const { return mModels.has(name); }
  // The model of the key as T, made on first use; null when no class is
  // registered for the key (a later part of the game, or a test's registry).
  template <typename T>
  std::shared_ptr<T> findModelAs(const std::string& name) {
    return mModels.registered(name) ? std::dynamic_pointer_cast<T>(mModels.get(name)) : nullptr;
  }

  // One typed accessor per key; usable where the model's class is complete.
  template <typename T = SystemModel>
  std::shared_ptr<T> systemModel() {
    return getModelAs<T>("System");
  }
  template <typename T = JunZhuModel>
  std::shared_ptr<T> junZhuModel() {
    return getModelAs<T>("JunZhu");
  }
  template <typename T = BuildingModel>
  std::shared_ptr<T> buildingModel() {
    return getModelAs<T>("Building");
  }
  template <typename T = MilitaryModel>
  std::shared_ptr<T> militaryModel() {
    return getModelAs<T>("Military");
  }
  template <typename T = TaskSystemModel>
  std::shared_ptr<T> taskSystemModel() {
    return getModelAs<T>("TaskSystem");
  }
  template <typename T = ItemSystemModel>
  std::shared_ptr<T> itemSystemModel() {
    return getModelAs<T>("ItemSystem");
  }
  template <typename T = BattleModel>
  std::shared_ptr<T> battleModel() {
    return getModelAs<T>("Battle");
  }
  template <typename T = ArenaModel>
  std::shared_ptr<T> arenaModel() {
    return getModelAs<T>("Arena");
  }
  template <typename T = BarrierModel>
  std::shared_ptr<T> barrierModel() {
    return getModelAs<T>("Barrier");
  }
  template <typename T = CashGiftModel>
  std::shared_ptr<T> cashGiftModel() {
    return getModelAs<T>("CashGift");
  }
  template <typename T = LotteryModel>
  std::shared_ptr<T> lotteryModel() {
    return getModelAs<T>("Lottery");
  }
  template <typename T = AttackCityModel>
  std::shared_ptr<T> attackCityModel() {
    return getModelAs<T>("AttackCity");
  }
  template <typename T = ShopModel>
  std::shared_ptr<T> shopModel() {
    return getModelAs<T>("Shop");
  }
  template <typename T = RobModel>
  std::shared_ptr<T> robModel() {
    return getModelAs<T>("Rob");
  }
  template <typename T = FamousModel>
  std::shared_ptr<T> famousModel() {
    return getModelAs<T>("Famous");
  }
  template <typename T = FestivalLotteryModel>
  std::shared_ptr<T> festivalLotteryModel() {
    return getModelAs<T>("FestivalLottery");
  }
  template <typename T = SFLotteryModel>
  std::shared_ptr<T> sfLotteryModel() {
    return getModelAs<T>("SFLottery");
  }
  template <typename T = BossModel>
  std::shared_ptr<T> bossModel() {
    return getModelAs<T>("Boss");
  }
  template <typename T = ScoreShopModel>
  std::shared_ptr<T> scoreShopModel() {
    return getModelAs<T>("ScoreShop");
  }

 private:
  utils::Registry<Model> mModels;
};

}  // namespace quorvel::model
