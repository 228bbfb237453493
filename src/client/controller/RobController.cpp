/*
 * Turns raid messages into model entries and keeps the raid screen in step with them. Lords are
 * stored from the message alone, the computer's camps mostly from the robNpc table, and the
 * screen's list, panel and refresh button are filled from those entries. Joining is a round trip:
 * a flag raised with the request makes the next own raid info open the screen. While the screen is
 * on stage, one timer follows the targets' cooldowns and another the refresh time, both by server
 * time. A raid passes an army check and an action point check before its request goes out.
 */
#include "client/controller/RobController.h"

#include "client/controller/FightAnswer.h"

#include <algorithm>
#include <utility>

#include "client/EventReport.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MilitaryController.h"
#include "client/model/ArmyModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/RobModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/rob/XinGongChengLueDiView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::Model;
using model::RobModel;
using model::RobTargetModel;
using utils::Value;
using view::rob::XinGongChengLueDiView;

namespace {
constexpr int RobTypeId = 0x650242;
}

RobController::RobController(std::string name) : Controller(std::move(name)) {}
RobController::~RobController() = default;

void RobController::initEventWatcher() {
  // Boxes given earlier through setBoxes are kept, recognised by their confirm callback; without
  // that callback the context's boxes replace the whole set.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  if (!mHooksGiven && hasContext()) mHooks = arena::Hooks::of(ctx());
  watch<::xp::data::SelfRobInfo>(
      [this](const ::xp::data::SelfRobInfo& m) { updateSelfRobInfo(m); });
  watch<::xp::data::RobTarget>([this](const ::xp::data::RobTarget& m) { updateRobTarget(m); });
  watch<::xp::data::RobTargetList>(
      [this](const ::xp::data::RobTargetList& m) { updateRobTargetList(m); });
  watch<::xp::data::ReqResult>([this](const ::xp::data::ReqResult& m) { onReqResult(m); });
  // A change record named "Rob" re-evaluates the refresh button, so updateSelfRobInfo can store a
  // new refresh time without touching the view itself.
  if (auto model = robModel())
    watchModel(model, Model::CHANGE, [this](platform::display::Event& e) {
      const auto* data = e.dataAs<Value>();
      if (data && data->get("name").asText() == "Rob") updateRefreshButton();
    });
}

// Null without a context or its models. The handlers that store messages test for this and drop
// the message, whereas serverTime and lordLevel go straight to the models and need them present.
std::shared_ptr<RobModel> RobController::robModel() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().robModel();
}
int64_t RobController::serverTime() const { return ctx().models().systemModel()->serverTime(); }
int RobController::lordLevel() const { return ctx().models().junZhuModel()->level(); }
// ---- messages ---------------------------------------------------------------

void RobController::updateSelfRobInfo(const ::xp::data::SelfRobInfo& m) {
  auto model = robModel();
  if (!model) return;
  Value::Record update;
  // Fields the message leaves out stay out of the update, so a partial message keeps the stored
  // values.
  if (m.has_times()) Model::put(update, RobModel::Times, Value(utils::WireInt64{m.times()}));
  if (m.has_cd()) Model::put(update, RobModel::Cd, m.cd());
  if (m.has_refreshtime()) Model::put(update, RobModel::RefreshTime, m.refreshtime());
  model->setValues(std::move(update));
  // Cleared before opening, so a later raid info updates the model without opening the screen
  // again. The values are stored first, so the screen's first fill already reads them.
  if (mState->entering) {
    mState->entering = false;
    showXinGongChengLueDiView();
  }
}

// Finds the lord's entry by id, or adds one that gets its id in the same update as the rest. The
// model is used without a test, so callers must have checked robModel.
void RobController::storePlayer(const ::xp::data::RobTarget& t) {
  auto model = robModel();
  auto entry = model->getRobTargetModel(t.id());
  Value::Record update;
  if (!entry) {
    entry = Model::create<RobTargetModel>(RobModel::getRobTargetSubModelName(t.id()));
    model->addSubModel(RobModel::SubModelType_RobTarget, entry);
    Model::put(update, RobTargetModel::Id, t.id());
  }
  // The getter is read even for an absent field, but the flag keeps that default from overwriting
  // what an earlier message stored.
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) Model::put(update, key, value);
  };
  copy(t.has_times(), RobTargetModel::Times, t.times());
  copy(t.has_cd(), RobTargetModel::Cd, t.cd());
  copy(t.has_figure(), RobTargetModel::Figure, t.figure());
  // A lord stored from a list is a lord whatever the entry says.
  Model::put(update, RobTargetModel::IsPlayer, true);
  copy(t.has_money(), RobTargetModel::Money, static_cast<double>(t.money()));
  copy(t.has_food(), RobTargetModel::Food, static_cast<double>(t.food()));
  copy(t.has_iron(), RobTargetModel::Iron, static_cast<double>(t.iron()));
  copy(t.has_power(), RobTargetModel::Power, t.power());
  copy(t.has_armynum(), RobTargetModel::ArmyNum, t.armynum());
  copy(t.has_level(), RobTargetModel::Level, t.level());
  copy(t.has_name(), RobTargetModel::TargetName, t.name());
  entry->setValues(std::move(update));
}

// Takes just the id, times and cooldown from the message. Name, level and resources come from the
// camp's robNpc record, and figure, power and army size are computed from the army unit that
// record names. As in storePlayer, the caller must have checked the model.
void RobController::storeCamp(const ::xp::data::RobTarget& t) {
  auto model = robModel();
  auto entry = model->getNpcRobTargetModel(t.id());
  if (!entry) {
    entry = Model::create<RobTargetModel>(RobModel::getNpcRobTargetSubModelName(t.id()));
    model->addSubModel(RobModel::SubModelType_NpcRobTarget, entry);
    // Set at once rather than with the later batch, because a camp without a record returns before
    // that batch is applied.
    entry->set(RobTargetModel::Id, t.id());
  }
  // Missing tables and a missing record end the same way: a trace, with the entry's other values
  // left as they were.
  const Value* record =
      ctx().tablesPtr ? ctx().tables().getRecord("robNpc", Value(t.id())) : nullptr;
  if (!record) {
    platform::runtime::trace("[Rob] camp " + std::to_string(t.id()) + " has no robNpc record");
    return;
  }
  Value::Record update;
  if (t.has_times()) Model::put(update, RobTargetModel::Times, t.times());
  if (t.has_cd()) Model::put(update, RobTargetModel::Cd, t.cd());
  Model::put(update, RobTargetModel::IsPlayer, false);
  Model::put(update, RobTargetModel::Money, record->get("money").asNumber());
  Model::put(update, RobTargetModel::Food, record->get("food").asNumber());
  Model::put(update, RobTargetModel::Iron, record->get("iron").asNumber());
  Model::put(update, RobTargetModel::Level, static_cast<int>(record->get("level").asInt()));
  Model::put(update, RobTargetModel::TargetName, record->get("name").asText());
  const auto army = MilitaryController::getArmyUnitFightInfo(
      static_cast<int>(record->get("armyUnit").asInt()), *ctx().models().militaryModel()->links());
  Model::put(update, RobTargetModel::Figure, army.figure);
  Model::put(update, RobTargetModel::Power, army.power);
  Model::put(update, RobTargetModel::ArmyNum, army.armyNum);
  entry->setValues(std::move(update));
}

// An absent player flag counts as zero, so such a target is stored as a camp.
void RobController::updateRobTarget(const ::xp::data::RobTarget& t) {
  if (!robModel()) return;
  if (t.has_isplayer() && t.isplayer() != 0)
    storePlayer(t);
  else
    storeCamp(t);
  // The new cooldown may end sooner than the one being waited for, so the wait is worked out
  // again.
  startRefreshTimer();
}

void RobController::updateRobTargetList(const ::xp::data::RobTargetList& m) {
  auto model = robModel();
  if (!model) return;
  const bool camps = m.has_isnpclist() && m.isnpclist() != 0;
  // A list replaces its own kind whole: targets missing from it disappear, those of the other kind
  // stay. Clearing must come before storing, or the new entries would be removed as well.
  model->clearSubModels(camps ? RobModel::SubModelType_NpcRobTarget
                              : RobModel::SubModelType_RobTarget);
  for (const auto& t : m.list()) camps ? storeCamp(t) : storePlayer(t);
  // New lords to raid answer a refresh; the camps' list does not.
  if (!camps) mRefresh.settle();
  // Done once after the loop, so the screen gets one complete list instead of one for each target.
  updateList();
  startRefreshTimer();
}

void RobController::onReqResult(const ::xp::data::ReqResult& m) {
  if (m.reqtype() != RobTypeId) return;
  const char* keys[] = {"RobErr1", "RobErr2", "RobErr3"};
  // The parameter counts from one: 1 picks RobErr1 at index 0, 3 picks RobErr3 at index 2. An
  // absent or outlying value shows nothing, which also keeps the index inside the array.
  if (!m.has_intparam() || m.intparam() < 1 || m.intparam() > 3) return;
  if (mBoxes.simple) mBoxes.simple(text(keys[m.intparam() - 1]));
}

// ---- screen -----------------------------------------------------------------

void RobController::enterRob() {
  auto model = robModel();
  if (!model || model->isActive()) return;
  // Raised before sending, so the answer finds the flag set however soon it comes.
  mState->entering = true;
  send(::xp::req::EnterRob{});
}

// The shown callback fills every part from the model, so opening needs no further message, and it
// starts the cooldown timer that closing drops. The built callback wires the buttons, and ties the
// target panel to the list's selection.
void RobController::showXinGongChengLueDiView() {
  openView<XinGongChengLueDiView>({.shown =
                                       [this](XinGongChengLueDiView&) {
                                         updateList();
                                         updateTargetPanel();
                                         updateRefreshButton();
                                         startRefreshTimer();
                                       },
                                   .built =
                                       [this](XinGongChengLueDiView& v) {
                                         connect(v.onBtnShuaXin, [this] { cb_onBtnShuaXin(); });
                                         connect(v.onBtnLueDuo, [this] { cb_onBtnLueDuo(); });
                                         connect(v.onListSelectedChange,
                                                 [this] { updateTargetPanel(); });
                                         connect(v.onBtnBuBing, [this] { cb_onBtnBuBing(); });
                                       },
                                   .closed =
                                       [this](XinGongChengLueDiView&) {
                                         mState->refreshTimer.reset();
                                         mState->refreshButtonCall.reset();
                                       }});
}

void RobController::updateList() {
  auto* v = inStage<XinGongChengLueDiView>();
  auto model = robModel();
  if (!v || !model) return;
  v->setDataProvider(model->getRobTargetListCollection(lordLevel(), serverTime()));
  auto lord = ctx().models().junZhuModel();
  v->setActionPoint(lord->actionPoint(), lord->maxActionPoint());
  // Disabled when the hook reports all units full; without the hook the button stays enabled.
  v->setBtnBuBingEnabled(mHooks.allUnitsFull ? !mHooks.allUnitsFull() : true);
}

// Runs on opening and on a change of selection. With nothing selected it returns, and the panel
// keeps its last content. The gains are asked for at the lord's own level, not the target's.
void RobController::updateTargetPanel() {
  auto* v = inStage<XinGongChengLueDiView>();
  if (!v) return;
  auto t = v->selectedItem();
  if (!t) return;
  const int level = lordLevel();
  v->setTargetInfo(t->targetName(), t->isPlayer(), t->figure(), t->level(), t->armyNum(),
                   t->power(), t->getRobMoney(level), t->getRobFood(level), t->getRobIron(level));
  v->setCostActionPt(utils::StringFomart::formatString(text("RobCost"), t->costActPt()));
}

// Enables the button once the refresh time has come, and otherwise schedules a call to itself.
// With a refresh time of 10000 and a server time of 7000 the button is disabled and the next check
// comes after 3500 ms; the extra 500 puts that check past the moment itself, so it doesn't find
// the time still ahead.
void RobController::updateRefreshButton() {
  auto* v = inStage<XinGongChengLueDiView>();
  auto model = robModel();
  if (!v || !model) return;
  const int64_t now = serverTime();
  const int64_t at = model->refreshTime();
  v->setBtnShuaXinEnabled(at <= now);
  if (at > now)
    mState->refreshButtonCall = ctx().runtime().timers().setTimeout(
        utils::saturating_add(utils::saturating_sub(at, now), 500),
        scope().guard([this] { updateRefreshButton(); }));
}

// Waits for the cooldown time the model reports, redraws the list, then calls itself for the next
// one; the chain ends at NoCooldown or when the screen is gone. The old timer is dropped first, so
// repeated calls from the message handlers leave at most one running.
void RobController::startRefreshTimer() {
  mState->refreshTimer.reset();
  auto model = robModel();
  if (!model || !inStage<XinGongChengLueDiView>()) return;
  const int64_t now = serverTime();
  const int64_t at = model->getFastTargetCDTime(now);
  if (at == RobModel::NoCooldown) return;
  mState->refreshTimer =
      ctx().runtime().timers().setTimeout(utils::saturating_sub(at, now), scope().guard([this] {
        auto* v = inStage<XinGongChengLueDiView>();
        auto m = robModel();
        if (!v || !m) return;
        // The redraw comes from a timer, not from the player, so the selected target must stay
        // selected.
        v->setDataProviderWithoutChangeSel(
            m->getRobTargetListCollection(lordLevel(), serverTime()));
        startRefreshTimer();
      }));
}

void RobController::cb_onBtnShuaXin() {
  auto* v = inStage<XinGongChengLueDiView>();
  if (!v) return;
  ::xp::req::RefreshRobTargets request;
  // The request stays tied to the pressed button; updateRobTargetList settles it when a list of
  // lords arrives.
  mRefresh.send(request, v->mBtn_ShuaXin.ptr());
}

// The checks run in order and each stops the raid with its own box, whose confirmation leads to
// the remedy: the formation screen, or buying action points. The player must press raid again
// afterwards.
void RobController::cb_onBtnLueDuo() {
  auto* v = inStage<XinGongChengLueDiView>();
  if (!v) return;
  auto t = v->selectedItem();
  if (!t) return;
  // A missing hook counts as having no army.
  if (!mHooks.hasActiveArmy || !mHooks.hasActiveArmy()) {
    if (mBoxes.confirm)
      mBoxes.confirm(text("NoArmyUnit"), scope().guard([this] {
        if (mHooks.showFormation) mHooks.showFormation();
      }),
                     nullptr);
    return;
  }
  // Having exactly the cost is enough: 5 points pay for a raid that costs 5, while 4 bring up the
  // box.
  if (ctx().models().junZhuModel()->actionPoint() < t->costActPt()) {
    if (mBoxes.confirm)
      mBoxes.confirm(text("NotEnoughActionPoint"), scope().guard([this] {
        if (mHooks.buyActionPoint) mHooks.buyActionPoint();
      }),
                     nullptr);
    return;
  }
  rob(t->id(), t->isPlayer());
}

void RobController::rob(int64_t target, bool isPlayer) {
  ::xp::req::Rob request;
  request.set_target(target);
  request.set_isplayer(isPlayer ? 1 : 0);
  // The raid is answered by its fight: against that lord, or the computer's camp.
  const int64_t lordId = ctx().models().junZhuModel()->id();
  // A camp is given to fightAnswer as 0, since its id is no lord's. If the send is refused,
  // nothing is reported and the screens stay open for another try.
  if (!mRob.send(request, fightAnswer(lordId, isPlayer ? target : 0))) return;
  EventReport::instance().event("EVENT_ROB");
  ctx().screens().closeView("HuoDong");
  closeView<XinGongChengLueDiView>();
}

void RobController::cb_onBtnBuBing() {
  // Zero means there is nothing to tell the player, and a missing hook gives the same result.
  // Another value is the army type that ran short, used below to find its name.
  const int r = mHooks.autoAllocArmy ? mHooks.autoAllocArmy() : 0;
  if (r == 0) return;
  // The name of the short type from its template army: the lord's armies
  // may not have arrived yet.
  auto army = Model::create<model::ArmyModel>(std::string{});
  army->set(model::ArmyModel::ArmyType, r);
  if (mBoxes.confirm)
    mBoxes.confirm(utils::StringFomart::formatString(text("AutoAllocFail"), army->armyName()),
                   scope().guard([this] {
                     if (mHooks.showBarracks) mHooks.showBarracks();
                   }),
                   nullptr);
}

}  // namespace quorvel::controller
