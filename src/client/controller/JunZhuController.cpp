#include "client/controller/JunZhuController.h"

#include <string>
#include <type_traits>
#include <utility>

#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

namespace {
using model::JunZhuModel;
using ::xp::data::User;

// One field of the message: whether it is there, and its value under its
// model key. The value goes in as it came (a 64-bit id stays exact); the key's
// type decides only how it reads, and a wire type that does not convert to
// it does not build.
struct UserField {
  void (*copy)(const User& user, utils::Value::Record& update);
};

template <auto Has, auto Get, const auto& K>
constexpr UserField field() {
  using Wire = std::decay_t<decltype((std::declval<const User&>().*Get)())>;
  static_assert(std::is_convertible_v<Wire, typename std::decay_t<decltype(K)>::Type>,
                "the wire field does not read as its model key's type");
  return {[](const User& user, utils::Value::Record& update) {
    if ((user.*Has)()) model::Model::put(update, K, (user.*Get)());
  }};
}

constexpr UserField kUserFields[] = {
    field<&User::has_id, &User::id, JunZhuModel::Id>(),
    field<&User::has_name, &User::name, JunZhuModel::KingName>(),
    field<&User::has_head, &User::head, JunZhuModel::Figure>(),
    field<&User::has_level, &User::level, JunZhuModel::Level>(),
    field<&User::has_exp, &User::exp, JunZhuModel::Exp>(),
    field<&User::has_levelupexp, &User::levelupexp, JunZhuModel::LevelUpExp>(),
    field<&User::has_money, &User::money, JunZhuModel::Money>(),
    field<&User::has_food, &User::food, JunZhuModel::Food>(),
    field<&User::has_iron, &User::iron, JunZhuModel::Iron>(),
    field<&User::has_gold, &User::gold, JunZhuModel::Gold>(),
    field<&User::has_accgold, &User::accgold, JunZhuModel::AccGold>(),
    field<&User::has_rank, &User::rank, JunZhuModel::Rank>(),
    field<&User::has_actionpoint, &User::actionpoint, JunZhuModel::ActionPoint>(),
    field<&User::has_reputation, &User::reputation, JunZhuModel::Reputation>(),
    field<&User::has_population, &User::population, JunZhuModel::Population>(),
    field<&User::has_firstenter, &User::firstenter, JunZhuModel::FirstEnter>(),
    field<&User::has_recruitrefreshtimes, &User::recruitrefreshtimes,
          JunZhuModel::RecruitRefreshTimes>(),
    field<&User::has_recruitrefreshtimes2, &User::recruitrefreshtimes2,
          JunZhuModel::RecruitRefreshTimes2>(),
    field<&User::has_armyunitnum, &User::armyunitnum, JunZhuModel::ArmyUnitNum>(),
    field<&User::has_buyactionpointtimes, &User::buyactionpointtimes,
          JunZhuModel::BuyActionPointTimes>(),
    field<&User::has_dailytask2times, &User::dailytask2times, JunZhuModel::DailyTask2Times>(),
    field<&User::has_createtime, &User::createtime, JunZhuModel::CreateTime>(),
    field<&User::has_buymoneytimes, &User::buymoneytimes, JunZhuModel::BuyMoneyTimes>(),
    field<&User::has_buyfoodtimes, &User::buyfoodtimes, JunZhuModel::BuyFoodTimes>(),
    field<&User::has_buyirontimes, &User::buyirontimes, JunZhuModel::BuyIronTimes>(),
    field<&User::has_oneoff, &User::oneoff, JunZhuModel::OneOff>(),
    field<&User::has_alternatenum, &User::alternatenum, JunZhuModel::AlternateNum>(),
    field<&User::has_continuelogin, &User::continuelogin, JunZhuModel::ContinueLogin>(),
    field<&User::has_logingiftgot, &User::logingiftgot, JunZhuModel::LoginGiftGot>(),
    field<&User::has_logingiftflag, &User::logingiftflag, JunZhuModel::LoginGiftFlag>(),
    field<&User::has_doublehurtbosstimes, &User::doublehurtbosstimes,
          JunZhuModel::DoubleHurtBossTimes>(),
    field<&User::has_score, &User::score, JunZhuModel::Score>(),
    field<&User::has_speedbuildtimes, &User::speedbuildtimes, JunZhuModel::SpeedBuildTimes>(),
    field<&User::has_speedscitimes, &User::speedscitimes, JunZhuModel::SpeedSciTimes>(),
    field<&User::has_dailyoneoff, &User::dailyoneoff, JunZhuModel::DailyOneOff>(),
};
}  // namespace

JunZhuController::JunZhuController(std::string name) : Controller(std::move(name)) {}

void JunZhuController::initEventWatcher() {
  watch<User>([this](const User& user) { updateJunZhuModel(&user); });
}

Controller::Value::Record JunZhuController::userUpdate(const User& user) {
  Value::Record update;
  for (const UserField& f : kUserFields) f.copy(user, update);
  return update;
}

void JunZhuController::updateJunZhuModel(const User* user) {
  if (!user) return;
  if (!hasContext() || !ctx().modelsPtr) {
    platform::runtime::trace("[JunZhuController] no lord model; the lord's data is dropped");
    return;
  }
  ctx().models().junZhuModel()->setValues(userUpdate(*user));
}

}  // namespace quorvel::controller
