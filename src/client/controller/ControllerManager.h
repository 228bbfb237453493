#pragma once
// Creates every registered controller at start-up and keeps them for the
// whole run. The registry maps a key to a factory; making a controller runs
// its reset, so a created controller is subscribed. No controller may rely on
// the order of creation.
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/ControllerFactory.h"
#include "client/utils/Registry.h"

namespace quorvel::controller {

class LoginController;
class MainViewsController;
class BattleController;
class JunZhuController;
class BuildingController;
class ItemController;
class TaskController;
class MessageController;
class DebugController;
class SystemController;
class MilitaryController;
class ResController;
class ScienceController;
class ArenaController;
class BarrierController;
class CashController;
class LotteryController;
class ChatController;
class AttackCityController;
class SystemMessageController;
class ShopController;
class TrainRoomController;
class HuoDongController;
class RobController;
class ZarnController;
class CUController;

class ControllerManager {
 public:
  // Every controller gets the context before its first reset. Uses the
  // game's registry, Constants::ControllerTypes(), unless given another.
  explicit ControllerManager(Context* context);
  ControllerManager(Context* context, ControllerRegistry registry);

  // The controller of a registry key, created when missing; throws for a
  // key without a registered class.
  std::shared_ptr<Controller> getController(const std::string& name) {
    return mControllers.get(name);
  }
  // Throws std::logic_error when the controller is not a T.
  template <typename T>
  std::shared_ptr<T> getControllerAs(const std::string& name) {
    return mControllers.getAs<T>(name);
  }
  // The controller of the key as T, made when missing; null when no class is
  // registered for the key (a later part of the game, or a test's registry).
  template <typename T>
  std::shared_ptr<T> findControllerAs(const std::string& name) {
    return mControllers.registered(name) ? std::dynamic_pointer_cast<T>(mControllers.get(name))
                                         : nullptr;
  }
  // Whether a class is registered for the key.
  bool registered(const std::string& name) const { return mControllers.registered(name); }
  // Resets every controller and creates any that is missing.
  void resetAll() { mControllers.resetAll(); }
  size_t size() const { return mControllers.size(); }

  // One typed accessor per key; usable where the controller's class is
  // complete.
  template <typename T = LoginController>
  std::shared_ptr<T> loginController() {
    return getControllerAs<T>("Login");
  }
  template <typename T = MainViewsController>
  std::shared_ptr<T> mainViewController() {
    return getControllerAs<T>("MainViews");
  }
  template <typename T = BattleController>
  std::shared_ptr<T> battleController() {
    return getControllerAs<T>("Battle");
  }
  template <typename T = JunZhuController>
  std::shared_ptr<T> junZhuController() {
    return getControllerAs<T>("JunZhu");
  }
  template <typename T = BuildingController>
  std::shared_ptr<T> buildingController() {
    return getControllerAs<T>("Building");
  }
  template <typename T = ItemController>
  std::shared_ptr<T> itemController() {
    return getControllerAs<T>("Item");
  }
  template <typename T = TaskController>
  std::shared_ptr<T> taskController() {
    return getControllerAs<T>("Task");
  }
  template <typename T = MessageController>
  std::shared_ptr<T> messageController() {
    return getControllerAs<T>("Message");
  }
  template <typename T = DebugController>
  std::shared_ptr<T> debugController() {
    return getControllerAs<T>("Debug");
  }
  template <typename T = SystemController>
  std::shared_ptr<T> systemController() {
    return getControllerAs<T>("System");
  }
  template <typename T = MilitaryController>
  std::shared_ptr<T> militaryController() {
    return getControllerAs<T>("Military");
  }
  template <typename T = ResController>
  std::shared_ptr<T> resController() {
    return getControllerAs<T>("Res");
  }
  template <typename T = ScienceController>
  std::shared_ptr<T> scienceController() {
    return getControllerAs<T>("Science");
  }
  template <typename T = ArenaController>
  std::shared_ptr<T> arenaController() {
    return getControllerAs<T>("Arena");
  }
  template <typename T = BarrierController>
  std::shared_ptr<T> barrierController() {
    return getControllerAs<T>("Barrier");
  }
  template <typename T = CashController>
  std::shared_ptr<T> cashController() {
    return getControllerAs<T>("Cash");
  }
  template <typename T = LotteryController>
  std::shared_ptr<T> lotteryController() {
    return getControllerAs<T>("Lottery");
  }
  template <typename T = ChatController>
  std::shared_ptr<T> chatController() {
    return getControllerAs<T>("Chat");
  }
  template <typename T = AttackCityController>
  std::shared_ptr<T> attackCityController() {
    return getControllerAs<T>("AttackCity");
  }
  template <typename T = SystemMessageController>
  std::shared_ptr<T> systemMessageController() {
    return getControllerAs<T>("SystemMessage");
  }
  template <typename T = ShopController>
  std::shared_ptr<T> shopController() {
    return getControllerAs<T>("Shop");
  }
  template <typename T = TrainRoomController>
  std::shared_ptr<T> trainRoomController() {
    return getControllerAs<T>("TrainRoom");
  }
  template <typename T = HuoDongController>
  std::shared_ptr<T> huoDongController() {
    return getControllerAs<T>("HuoDong");
  }
  template <typename T = RobController>
  std::shared_ptr<T> robController() {
    return getControllerAs<T>("Rob");
  }
  template <typename T = ZarnController>
  std::shared_ptr<T> zarnController() {
    return getControllerAs<T>("Zarn");
  }
  template <typename T = CUController>
  std::shared_ptr<T> cuController() {
    return getControllerAs<T>("CU");
  }

 private:
  utils::Registry<Controller> mControllers;
};

}  // namespace quorvel::controller
