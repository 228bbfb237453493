/*
 * Copies the fields present in a User message into the lord model, and repaints the lord view from
 * that model when it reports a change. Data runs one way: message, record, model, change event,
 * view. The view's values are read from the models; the record tells only which keys changed. The
 * same event, after a delay, can play a level-up effect, judged against the last level kept in
 * mState. The view's buy button leads through checks and a question box to a purchase request,
 * whose outcome comes back as another User message.
 */
#include "client/controller/JunZhuController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/model/ArmyModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/objects/Effect.h"
#include "client/scenes/Scene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/ViewHost.h"
#include "client/view/main/JunZhuView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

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
  // Has, Get and K are template arguments, so the lambda captures nothing. That lets it convert to
  // the plain function pointer in UserField and keeps the table constexpr.
  return {[](const User& user, utils::Value::Record& update) {
    // An absent field adds no key at all, rather than a zero. A message holding only money gives a
    // record with the single key Money, so the other values are not part of the update.
    if ((user.*Has)()) model::Model::put(update, K, (user.*Get)());
  }};
}

// A User field reaches the model only through a row here. A new wire field needs its own row, or
// userUpdate leaves it out.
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

// Null when there is no context or no models yet; callers that read the result test it first.
std::shared_ptr<model::JunZhuModel> JunZhuController::lord() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().junZhuModel();
}

// The lord model is looked up once, when this runs, and the change watch is set on that result, so
// the models have to exist before this call.
void JunZhuController::initEventWatcher() {
  watch<User>([this](const User& user) { updateJunZhuModel(&user); });
  watchModel(lord(), model::Model::CHANGE, [this](platform::display::Event& e) {
    const auto* data = e.dataAs<Value>();
    // A change event without a Value payload carries no keys to go by, so it neither repaints nor
    // checks the level.
    if (!data) return;
    Value::Record record = data->asRecord();
    updateJunZhuView(&record);
    auto* display = platform::display::DisplayFramework::current();
    // The view is already repainted by now; only the effect depends on the display and on Level
    // being among the changed keys.
    if (!display || !record.count(std::string(model::JunZhuModel::Level.name))) return;
    // The record is captured by value because the delayed call runs after this handler and its
    // local record are gone.
    scope() += display->scheduler().delayCall(
        LevelUpDelay, scope().guard([this, record] { levelUpEffect(record); }));
  });
}

Controller::Value::Record JunZhuController::userUpdate(const User& user) {
  Value::Record update;
  for (const UserField& f : kUserFields) f.copy(user, update);
  return update;
}

void JunZhuController::updateJunZhuModel(const User* user) {
  if (!user) return;
  // The message is not queued for later: its values reach the model only if a later User message
  // carries them again.
  if (!hasContext() || !ctx().modelsPtr) {
    platform::runtime::trace("[JunZhuController] no lord model; the lord's data is dropped");
    return;
  }
  // All the fields go in with one setValues call, as one record, instead of one call a field.
  ctx().models().junZhuModel()->setValues(userUpdate(*user));
}

void JunZhuController::showJunZhuView() {
  // Showing passes a null record, which fillJunZhuView takes as "everything changed", so the view
  // starts from the model's full current state.
  openView<view::JunZhuView>(
      {.shown = [this](view::JunZhuView& v) { fillJunZhuView(v, nullptr); },
       .built =
           [this](view::JunZhuView& v) { connect(v.onBtnGouMai, [this] { buyActionPoint(); }); }});
}

// Does nothing while the view is not on stage. No change is lost by that, since showing the view
// fills it from the model.
void JunZhuController::updateJunZhuView(const Value::Record* record) {
  if (auto* v = inStage<view::JunZhuView>()) fillJunZhuView(*v, record);
}

// A null record repaints everything. With a record, the rows guarded by has() are set only if
// their key is in it; the unguarded rows are set on each call, as they also draw on limits and on
// other models that the record says nothing about.
void JunZhuController::fillJunZhuView(view::JunZhuView& v, const Value::Record* record) {
  auto lordModel = lord();
  if (!lordModel) return;
  const model::JunZhuModel& m = *lordModel;
  auto has = [record](auto key) { return !record || record->count(std::string(key.name)); };
  using K = model::JunZhuModel;
  if (has(K::KingName)) v.setKingName(m.kingName());
  if (has(K::Figure)) v.setFigure(m.figure());
  if (has(K::Level)) v.setLevel(m.level());
  if (has(K::LevelUpExp)) v.setMaxExp(static_cast<double>(m.levelUpExp()));
  if (has(K::Exp)) v.setExp(static_cast<double>(m.exp()));

  // Before the army list arrives the military model has no army types: 0.
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto total = [&military](int type) -> double {
    auto army = military ? military->getArmyModel(type) : nullptr;
    return army ? army->total() : 0;
  };
  // Held as a double so that the product below is not computed in int. With 3 generals and a limit
  // of 200 the row shows 600.
  const double idleGenerals = military ? military->armyUnitGeneralCount() : 0;
  v.setWuJiangTongBing(idleGenerals * m.maxNumInArmyUnit());
  v.setDaoBing(total(Constants::ArmyTypeDao));
  v.setQiangBing(total(Constants::ArmyTypeQiang));
  v.setGongBing(total(Constants::ArmyTypeGong));
  v.setShengWang(m.reputation(), m.maxReputation());
  v.setJunZhuTitle(m.title());
  v.setXingDongLi(m.actionPoint(), m.maxActionPoint());
  // A capacity of -1, meaning not known, is shown as 0.
  v.setWuJiang(military ? military->generalNumber() : 0, std::max(0, generalCapacityOrNone()));
  v.setBingLi(military ? military->totalArmyUnitArmyNum() : 0,
              military ? military->totalArmyNum() : 0);
  v.setZhuangTai(m.country());
  // Both must hold: room for more points and purchases left. 50 of 100 points with 2 of 3
  // purchases used enables the button; 100 of 100 points disables it whatever the purchases.
  v.setBtnGouMaiEnabled(m.actionPoint() < m.maxActionPoint() &&
                        m.buyActionPointTimes() < m.maxBuyActionPointTimes());
  // Only a full refresh or a reset's record carries it: a lord message never does.
  if (has(K::UnionName)) v.setZhanli(military ? military->totalArmyUnitsPower() : 0);
}

// Returns -1 when the building model or the tables are missing, so callers can tell "unknown" from
// a real capacity.
int JunZhuController::generalCapacityOrNone() const {
  // The building model (the office's level) decides it once the city is built.
  auto building = hasContext() && ctx().modelsPtr
                      ? ctx().models().findModelAs<model::BuildingModel>("Building")
                      : nullptr;
  if (!building || !ctx().tablesPtr) return -1;
  return building->generalCapacity(ctx().tables());
}

void JunZhuController::levelUpEffect(const Value::Record& record) {
  auto it = record.find(std::string(model::JunZhuModel::Level.name));
  if (it == record.end()) return;
  const int level = model::Model::saturatedInt32(it->second);
  // A level of zero or less must not be stored: it would make the next real level look like the
  // first one seen, and its effect would be skipped.
  if (level <= 0) return;
  // While lastLevel is 0, a first level of 12 is only remembered. A following 13 plays the effect,
  // a repeated 13 does not, and a jump from 13 to 16 plays it once.
  if (level > mState->lastLevel && mState->lastLevel > 0) playLevelUp();
  mState->lastLevel = level;
}

// Missing screens or scenes count as a reason to wait, so the effect is put off rather than
// dropped. It may play only when the base scene is current and shown and the "RenWuWanCheng" view
// is not in stage.
bool JunZhuController::levelUpMustWait() const {
  if (!ctx().hasScreens() || !ctx().hasScenes()) return true;
  if (ctx().screens().isViewInStage("RenWuWanCheng")) return true;
  const auto& scene = ctx().scenes().currentScene();
  return !scene || scene->id() != Constants::SceneID_Base || !scene->isShow();
}

// Polls by scheduling itself again every LevelUpDelay until levelUpMustWait turns false. Each
// level-up runs its own chain, so two that wait together both play.
void JunZhuController::playLevelUp() {
  auto* display = platform::display::DisplayFramework::current();
  if (levelUpMustWait()) {
    // Until the battle is over and no task popup covers the city.
    if (display)
      scope() +=
          display->scheduler().delayCall(LevelUpDelay, scope().guard([this] { playLevelUp(); }));
    return;
  }
  auto* host = view::View::host();
  auto top = host ? host->layer(Constants::LayerTop) : nullptr;
  // Unlike the wait above, a missing host or top layer ends the attempt without a retry.
  if (!top) return;
  auto effect = utils::pool::ObjectPool::createEffect("levelUp");
  if (!effect) return;
  effect->x = LevelUpX;
  effect->y = LevelUpY;
  top->addChild(effect);
  effect->play();
}

// The checks run in order: purchases left, a known price, enough gold, and then the question.
// Nothing is sent before the box's callback runs, and the model is not changed here; new values
// come in through updateJunZhuModel.
void JunZhuController::buyActionPoint() {
  auto lordModel = lord();
  if (!lordModel) return;
  const model::JunZhuModel& m = *lordModel;
  auto messages = ctx().controllers().messageController();
  auto text = [this](const char* key) { return ctx().texts().getText(key); };
  if (m.buyActionPointTimes() >= m.maxBuyActionPointTimes()) {
    messages->showMessageBox(text("BuyActionPointTip2"), nullptr, nullptr, true,
                             Constants::MsgBox_Yes);
    return;
  }
  const std::optional<int> price = m.buyActionPointPrice();
  if (!price) return;  // traced by the model
  // Gold equal to the price is enough: at a price of 50, holding 50 goes on and holding 49 stops
  // here.
  if (*price > m.gold()) {
    messages->showMsgNotEnoughGold(*price);
    return;
  }
  // The argument order has to match the placeholders in the text. The third is the purchases left:
  // a limit of 5 with 2 used gives 3.
  const std::string ask = utils::StringFomart::formatString(
      text("BuyActionPointTip"), *price, m.actionPointNum(),
      m.maxBuyActionPointTimes() - m.buyActionPointTimes(), static_cast<int64_t>(m.gold()));
  // The count is captured when the box opens, before any request, so it serves as the baseline for
  // the reply.
  messages->showMessageBox(ask, scope().guard([this, before = m.buyActionPointTimes()] {
    // The purchase shows as the day's count of purchases rising.
    mBuyActionPoint.send(::xp::req::BuyActionPoint(),
                         CostlyRequest::when<::xp::data::User>([before](const auto& u) {
                           // The presence test comes first because an absent field reads as its
                           // default. With 2 purchases before, a User carrying 3 matches; one
                           // carrying 2, or no count, does not.
                           return u.has_buyactionpointtimes() && u.buyactionpointtimes() > before;
                         }));
  }));
}

}  // namespace quorvel::controller
