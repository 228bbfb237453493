#include "client/controller/JunZhuController.h"

#include <utility>

#include "client/Game.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

namespace {
// Wire field and model key. "name" would clash with the change record's own
// "name" (the model's), so the lord's name goes under "kingName".
constexpr std::pair<const char*, const char*> kUserFields[] = {
    {"id", "id"},
    {"name", "kingName"},
    {"head", "figure"},
    {"level", "level"},
    {"exp", "exp"},
    {"levelUpExp", "levelUpExp"},
    {"money", "money"},
    {"food", "food"},
    {"iron", "iron"},
    {"gold", "gold"},
    {"accGold", "accGold"},
    {"rank", "rank"},
    {"actionPoint", "actionPoint"},
    {"reputation", "reputation"},
    {"population", "population"},
    {"firstEnter", "firstEnter"},
    {"recruitRefreshTimes", "recruitRefreshTimes"},
    {"recruitRefreshTimes2", "recruitRefreshTimes2"},
    {"armyUnitNum", "armyUnitNum"},
    {"buyActionPointTimes", "buyActionPointTimes"},
    {"dailyTask2Times", "dailyTask2Times"},
    {"createTime", "createTime"},
    {"buyMoneyTimes", "buyMoneyTimes"},
    {"buyFoodTimes", "buyFoodTimes"},
    {"buyIronTimes", "buyIronTimes"},
    {"oneOff", "oneOff"},
    {"alternateNum", "alternateNum"},
    {"continueLogin", "continueLogin"},
    {"loginGiftGot", "loginGiftGot"},
    {"loginGiftFlag", "loginGiftFlag"},
    {"doubleHurtBossTimes", "doubleHurtBossTimes"},
    {"score", "score"},
    {"speedBuildTimes", "speedBuildTimes"},
    {"speedSciTimes", "speedSciTimes"},
    {"dailyOneOff", "dailyOneOff"},
};
}  // namespace

JunZhuController::JunZhuController(std::string name) : Controller(std::move(name)) {}

void JunZhuController::initEventWatcher() {
  watch<::xp::data::User>([this](const ::xp::data::User& user) { updateJunZhuModel(&user); });
}

std::shared_ptr<model::JunZhuModel> JunZhuController::model() const {
  if (mModel) return mModel;
  Game* game = Game::instance();
  return game && game->modelManager() ? game->modelManager()->junZhuModel() : nullptr;
}

void JunZhuController::updateJunZhuModel(const ::xp::data::User* user) {
  if (!user) return;
  auto lord = model();
  if (!lord) {
    platform::runtime::trace("[JunZhuController] no lord model; the lord's data is dropped");
    return;
  }
  Value::Record update;
  for (const auto& [field, key] : kUserFields) pickupValidValue(*user, field, key, update);
  lord->setValues(std::move(update));
}

}  // namespace quorvel::controller
