/*
 * Carries a fight from the go button through the server's answer, the playback and the end screens
 * back to where it began. updateFightResult puts the answer into the battle model, showBattleScene
 * changes the scene, startPlayback hands the script to the shared player, and battleEnded leads to
 * the wheel or the result screen. Closing the result screen runs closeBattleScene and starts the
 * next held result. mState->inFight spans all this, so one fight at a time uses the model and the
 * player. During playback the player calls back here, and a step given an onEnd must run it or
 * pass it on.
 */
#include "client/controller/BattleController.h"

#include "client/controller/FightAnswer.h"

#include "client/Constants.h"
#include "client/battle/Battle.h"
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/BarrierController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MessageController.h"
#include "client/controller/battle/DuelEffects.h"
#include "client/model/BattleModel.h"
#include "client/model/ItemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/model/TableSource.h"
#include "client/model/TaskSystemModel.h"
#include "client/model/battle/FightResultModel.h"
#include "client/objects/Effect.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/BattleSceneStage.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewHost.h"
#include "client/view/battle/BattleHeadView.h"
#include "client/view/battle/BattlePKView.h"
#include "client/view/battle/ChouJiangJiangLiGuanView.h"
#include "client/view/battle/KaiChangDongHuaView.h"
#include "client/view/battle/ZhanDouShengLiView.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/battle/ZhanyiTiaoGuoView.h"
#include "client/view/campaign/ZhanYiGuanQiaView.h"
#include "client/view/campaign/ZhanYiView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

namespace quorvel::controller {

namespace battle = ::quorvel::battle;

using platform::runtime::trace;

namespace {

// Reads a missing key or a value of another type as 0. The type is tested first because get would
// throw on a mismatch.
double number(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : 0;
}

std::string textField(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The caller keeps the returned handle in the state and resets it when the view closes, so a late
// call does not reach a screen that has gone. Without a display the handle is empty and fn does
// not run.
platform::runtime::Subscription later(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) {
    trace("battle: no frame scheduler for a delayed call; it is dropped");
    return {};
  }
  return display->scheduler().delayCall(seconds, std::move(fn));
}

}  // namespace

BattleController::BattleController(std::string name) : Controller(std::move(name)) {}

BattleController::~BattleController() {
  mPlaying.clear();
  auto& player = battle::Battle::instance();
  // The stage exists only if startPlayback ran, and only then was this controller set as the
  // player's flow. The player is a shared instance that outlives the controller, so its pointers
  // to the stage and to this object must go.
  if (mStage) {
    player.reset();
    player.setStage(nullptr);
    player.setFlow(nullptr);
  }
}

void BattleController::initEventWatcher() {
  watch<::xp::data::Battle>([this](const ::xp::data::Battle& m) {
    if (auto b = battles()) b->applyBattle(m);
  });
  watch<::xp::data::FightResult>(
      [this](const ::xp::data::FightResult& m) { onDataFightResult(m); });
  watch<::xp::data::BattleCleanOutResult>(
      [this](const ::xp::data::BattleCleanOutResult& m) { onDataBattleCleanOutResult(m); });
  // The server messages above are watched in any case; without models there is nothing more to
  // hook up.
  if (!hasContext() || !ctx().modelsPtr) return;
  auto& models = ctx().models();
  // One handler serves all three models. onModelChange tells the changes apart by the name in the
  // event's data, not by the sender.
  auto route = [this](platform::display::Event& e) { onModelChange(e); };
  if (auto m = models.findModelAs<model::Model>("Military"))
    watchModel(m, model::Model::CHANGE, route);
  if (auto m = battles()) watchModel(m, model::Model::CHANGE, route);
  if (auto m = lord()) watchModel(m, model::Model::CHANGE, route);
}

void BattleController::disposeEventWatcher() {
  // Ends the hurt subscription, so blows of a fight still running no longer reach the head-up
  // view.
  mPlaying.clear();
  // A wheel that spins would refuse the restart's closing of every screen.
  if (hasContext() && ctx().hasScreens())
    if (auto* wheel = inStage<view::ChouJiangJiangLiGuanView>()) wheel->stopSpin();
}

std::shared_ptr<model::BattleModel> BattleController::battles() const {
  // Null without a context or models, so callers test the result. lord() below follows the same
  // rule.
  return hasContext() && ctx().modelsPtr ? ctx().models().findModelAs<model::BattleModel>("Battle")
                                         : nullptr;
}

std::shared_ptr<model::JunZhuModel> BattleController::lord() const {
  return hasContext() && ctx().modelsPtr ? ctx().models().findModelAs<model::JunZhuModel>("JunZhu")
                                         : nullptr;
}

int64_t BattleController::serverTime() const {
  auto system = hasContext() && ctx().modelsPtr
                    ? ctx().models().findModelAs<model::SystemModel>("System")
                    : nullptr;
  // Zero stands for a time that is not known.
  return system ? system->serverTime() : 0;
}

// Takes a key of the text table, not the text itself. A missing onOk is handed on as a null
// callback instead of being wrapped in a guard, since the wrapper would look like a real callback
// and call an empty function.
void BattleController::showBox(const std::string& textKey, std::function<void()> onOk, int style) {
  auto messages = ctx().controllers().messageController();
  if (!messages) return;
  messages->showMessageBox(
      model::TableSource::text(textKey),
      onOk ? MessageController::Callback(scope().guard(std::move(onOk))) : nullptr, nullptr, true,
      style);
}

model::FightResultModel* BattleController::fightResult() const {
  auto b = battles();
  // Gives the result only while a fight is under way. The model owns it, and closeBattleScene
  // clears it, so do not keep the pointer beyond the fight.
  return b && b->hasFightResult() && mState->inFight ? b->fightResult().get() : nullptr;
}

// ---- the guard and the go button -----------------------------------------

bool BattleController::guardPasses(int64_t now) const {
  // Passes before the first request, and again once the full span has gone by: after a send at
  // time t, the moment t + ChallengeGuardMs itself already passes.
  return !mState->battleReqTime || now - *mState->battleReqTime >= ChallengeGuardMs;
}

void BattleController::cb_onZhanDouXinXiBtnChuZhan() {
  // The type was stored by showZhanDouXinXiView when the screen was asked for. A type without a
  // case makes the button do nothing.
  switch (mState->fightType) {
    case Constants::FightType_PVE_BATTLE:
      return onBtnChuZhan_PVEBattle();
    case Constants::FightType_PVE_BARRIER:
      return onBtnChuZhan_PVEBarrier();
    case Constants::FightType_PVE_FAMOUS:
      return onBtnChuZhan_PVEFamous();
    default:
      return;
  }
}

void BattleController::notEnoughActionPoint() {
  // Accepting the box leads to the purchase only. The refused fight is not tried again, and the
  // player has to press the button once more.
  showBox(
      "NotEnoughActionPoint",
      [this] {
        if (auto junZhu = ctx().controllers().junZhuController()) junZhu->buyActionPoint();
      },
      Constants::MsgBox_YesNo);
}

void BattleController::onBtnChuZhan_PVEBattle() {
  auto junZhu = lord();
  if (!junZhu || junZhu->actionPoint() < Constants::BattleActionPointCost) {
    notEnoughActionPoint();
    return;
  }
  const int64_t now = serverTime();
  if (!guardPasses(now)) return;
  ::xp::req::ChallengeBattle request;
  request.set_battle(mState->targetBattle);
  // targetChapter counts from 0 and the request from 1, the same shift as in cb_onBtnGuanQia.
  request.set_chapter(mState->targetChapter + 1);
  auto* screen = inStage<view::ZhanDouXinXiView>();
  // The button goes along with the request, or null when the screen is off the stage. If the
  // request is not sent, the guard time stays untouched, and a refused press does not block the
  // next one.
  if (!mChallengeBattle.send(request, fightAnswer(junZhu->id()),
                             screen ? screen->mBtn_ChuZhan.ptr() : nullptr))
    return;
  mState->battleReqTime = now;
  trace("report: EVENT_BATTLE");
}

void BattleController::onBtnChuZhan_PVEBarrier() {
  // Checked here to spare the player a box that could not lead to a fight, and again on the
  // confirmation, because another request may have gone out while the box was open.
  if (!guardPasses(serverTime())) return;
  showBox(
      "ChallengeBarrierTip",
      [this] {
        // The guard counts from the send: a box confirmed late does not shorten it.
        const int64_t now = serverTime();
        if (!guardPasses(now)) return;
        ::xp::req::ChallengeBarrier request;
        request.set_auto_(0);
        auto* screen = inStage<view::ZhanDouXinXiView>();
        auto junZhu = lord();
        // A tower fight costs no action points, so a missing lord does not stop it; its answer is
        // then matched with id 0.
        if (!mChallengeBarrier.send(request, fightAnswer(junZhu ? junZhu->id() : 0),
                                    screen ? screen->mBtn_ChuZhan.ptr() : nullptr))
          return;
        mState->battleReqTime = now;
      },
      Constants::MsgBox_YesNo);
}

// The cost comes from the famous record, not from the constant of the campaign. The request itself
// is left to the events controller, and the guard time here is neither checked nor set.
void BattleController::onBtnChuZhan_PVEFamous() {
  auto events = ctx().controllers().findControllerAs<HuoDongController>("HuoDong");
  if (!events) return;
  const utils::Value* famous =
      model::TableSource::record("famous", utils::Value(int64_t{events->currFamous()}));
  if (!famous) return;
  auto junZhu = lord();
  if (!junZhu || junZhu->actionPoint() < famous->get("actionPoint").asInt()) {
    notEnoughActionPoint();
    return;
  }
  events->challengeFamous();
}

// ---- a fight result and its playback ----------------------------------------

bool BattleController::ownSideIsLord(const model::FightResultModel& fight) const {
  // True when the lord is user2 and not user1 as well. A fight with the lord's id on both sides
  // gives false.
  auto junZhu = lord();
  return junZhu && fight.user2() == junZhu->id() && fight.user1() != junZhu->id();
}

void BattleController::onDataFightResult(const ::xp::data::FightResult& message) {
  if (mState->inFight) {
    // The fight on screen keeps its model; this one waits for the way back.
    trace("battle: a fight result while a fight plays; held until it ends");
    // Appended at the back while playNextHeld takes from the front, so held fights play in the
    // order they arrived.
    mState->held.push_back(message);
    return;
  }
  updateFightResult(message);
}

// Puts the message into the model and decides whether there is a fight to show. A result that
// arrives during a fight must not come here directly, as it would replace the one being played.
void BattleController::updateFightResult(const ::xp::data::FightResult& message) {
  auto b = battles();
  if (!b) return;
  auto junZhu = lord();
  const int64_t lordId = junZhu ? junZhu->id() : 0;
  b->setFightResult(message, lordId);
  // Refers to the result inside the model, so it must not be used after clearFightResult below.
  auto& fight = *b->fightResult();
  // The lord may stand on either side, so the opposite leader is the one tested: as user1 the lord
  // needs p2Leader, as user2 p1Leader. A leader of 0 means that side has no army.
  const bool enemyNoArmy = (fight.user1() == lordId && fight.p2Leader() == 0) ||
                           (fight.user2() == lordId && fight.p1Leader() == 0);
  if (enemyNoArmy) {
    // Nothing of this fight is kept: a later one starts clean.
    b->clearFightResult();
    showBox(
        "EnemyNoArmy",
        [this] {
          if (auto arena = ctx().controllers().findControllerAs<ArenaController>("Arena"))
            arena->showForBattle();
        },
        Constants::MsgBox_Yes);
    return;
  }
  // Set before the scene is asked for: startPlayback returns at once without it, and from here on
  // further results are held.
  mState->inFight = true;
  showBattleScene();
}

void BattleController::showBattleScene() {
  // Every fight hides the city and its bars, an automatic boss fight too:
  // the way back after its result screen shows them again.
  if (auto building = ctx().controllers().buildingController()) building->closeMainScene();
  auto events = ctx().controllers().findControllerAs<HuoDongController>("HuoDong");
  // An automatic boss fight skips both playback and wheel and goes straight to the result screen.
  if (events && events->isAutoAttackBoss()) {
    showZhanDouShengLiView();
    return;
  }
  auto b = battles();
  auto& fight = *b->fightResult();
  // A side without army cannot be played: the player would never call back.
  const bool playable = fight.p1Leader() != 0 && fight.p2Leader() != 0 &&
                        !fight.p1Fighters().empty() && !fight.p2Fighters().empty();
  if (!ctx().hasScenes() || !playable) {
    trace(playable ? "battle: no scene manager; the fight is not played"
                   : "battle: a side without army; the fight is shown without playback");
    endScreens();
    return;
  }
  // The scene needs the names before it is shown, so this call has to stay ahead of showScene.
  scenes::BattleScene::prepareNextFight(fight.preloadResNames());
  // Playback waits for the scene's callback. The guard ties that callback to this controller's
  // scope, as the scene may come up much later.
  ctx().scenes().showScene(Constants::SceneID_Battle,
                           scope().guard([this](scenes::Scene&) { startPlayback(); }));
}

void BattleController::startPlayback() {
  auto b = battles();
  // Checked again because time has passed since the scene was asked for, and the fight may have
  // ended meanwhile.
  if (!b || !mState->inFight) return;
  auto& fight = *b->fightResult();
  // Made for the first fight and kept for later ones. It gets functions instead of pointers, so
  // the scene manager and the layer are looked up when needed and may be absent.
  if (!mStage)
    mStage = std::make_unique<scenes::BattleSceneStage>(
        [this] { return hasContext() && ctx().hasScenes() ? &ctx().scenes() : nullptr; },
        [] {
          auto* host = view::View::host();
          return host ? host->layer(Constants::LayerTop) : nullptr;
        });
  // The head-up view takes its values before it shows.
  if (auto* head = getView<view::BattleHeadView>()) {
    head->setHead(1, fight.p1LeaderHeaderIcon());
    head->setHead(2, fight.p2LeaderHeaderIcon());
    // A negative level would wrap round in the cast: -1 would turn into 4294967295.
    head->setLv(1, static_cast<unsigned>(std::max(fight.p1LeaderLv(), 0)));
    head->setLv(2, static_cast<unsigned>(std::max(fight.p2LeaderLv(), 0)));
    head->setName(1, fight.p1LeaderName());
    head->setName(2, fight.p2LeaderName());
    // Maximum and current blood both start at the army's size, so the bars begin full and onHurt
    // takes from them.
    head->setMaxBlood(1, static_cast<double>(fight.p1ArmyNum()));
    head->setMaxBlood(2, static_cast<double>(fight.p2ArmyNum()));
    head->setBlood(1, static_cast<double>(fight.p1ArmyNum()));
    head->setBlood(2, static_cast<double>(fight.p2ArmyNum()));
  }
  openView<view::BattleHeadView>({});
  // What to reopen afterwards: nothing when a finished task names this enemy.
  auto tasks = ctx().models().findModelAs<model::TaskSystemModel>("TaskSystem");
  if (fight.systemArmyUnits() != 0 && tasks && tasks->isFinishBattleTask(fight.systemArmyUnits())) {
    mState->reOpenZhanYiBattle = nullptr;
    mState->reOpenGuoGuanZhanJiang = false;
  } else if (auto* campaign = zhanYiView()) {
    // This must be noted before the views close below, since zhanYiView finds nothing once the
    // campaign screen is closed. Just one of the two wishes is set: the page that was open, or the
    // battle selected in the list.
    if (campaign->isShowGuoGuanZhanJiang())
      mState->reOpenGuoGuanZhanJiang = true;
    else
      mState->reOpenZhanYiBattle = campaign->selectedItem();
  }
  closeView<view::campaign::ZhanYiView>();
  closeView<view::campaign::ZhanYiGuanQiaView>();
  closeView<view::ZhanDouXinXiView>();
  if (auto c = ctx().controllers().findControllerAs<AttackCityController>("AttackCity"))
    c->hideViewsForBattleStart();
  if (auto c = ctx().controllers().findControllerAs<HuoDongController>("HuoDong"))
    c->hideViewsForBattleStart();
  auto& player = battle::Battle::instance();
  // Stage and flow must be in place before startBattle, as the player draws on the one and calls
  // the other.
  player.setStage(mStage.get());
  player.setFlow(this);
  // Drops the subscription of an earlier fight, so a blow is not taken off twice.
  mPlaying.clear();
  mPlaying += player.onHurt([this](int side, int hurt) {
    // The player reports damage as an amount and the view takes a change: a blow of 30 arrives as
    // -30.
    if (auto* head = inStage<view::BattleHeadView>()) head->hurt(side, -hurt);
  });
  // On a refused start the end callback cannot be relied on, so the end is called by hand.
  // Otherwise inFight would stay set and each later result would be held.
  if (!player.startBattle(fight.getScript(), scope().guard([this] { battleEnded(); }))) {
    trace("battle: the player did not start the fight; its end screens follow");
    battleEnded();
  }
}

void BattleController::battleEnded() {
  mPlaying.clear();
  endScreens();
}

// Finds where the won gold stands on the enemy's list of prizes, which is where the wheel has to
// stop. -1 means no wheel: no table enemy, no award, no gold, or an amount the list does not hold.
int BattleController::wheelSlot() {
  auto b = battles();
  if (!b) return -1;
  auto& fight = *b->fightResult();
  const auto& award = fight.award();
  if (fight.systemArmyUnits() <= 0 || !award || award->gold() <= 0) return -1;
  const utils::Value* units =
      model::TableSource::record("armyUnits", utils::Value(int64_t{fight.systemArmyUnits()}));
  if (!units) return -1;
  const utils::Value& gold = units->get("gold");
  const auto& list = gold.asList();
  // A single number is a wheel with one prize, so only slot 0 can match.
  if (gold.isNumber()) return gold.asInt() == award->gold() ? 0 : -1;
  // The first equal entry wins: with prizes 10, 20 and 50, an award of 20 gives slot 1.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].asInt() == award->gold()) return static_cast<int>(i);
  return -1;
}

void BattleController::endScreens() {
  const int slot = wheelSlot();
  if (slot >= 0)
    showChouJiangJiangLiGuanView(slot);
  else
    showZhanDouShengLiView();
}

// ---- the way back --------------------------------------------------------

void BattleController::closeBattleScene() {
  // Undoes what showBattleScene and startPlayback did to the screens. It is called from the closed
  // handler of the result screen, whichever way that screen was closed.
  closeView<view::BattleHeadView>();
  closeView<view::ZhanyiTiaoGuoView>();
  if (auto building = ctx().controllers().buildingController()) building->showMainScene();
  if (auto c = ctx().controllers().findControllerAs<AttackCityController>("AttackCity"))
    c->showViewsForBattleEnd();
  if (auto c = ctx().controllers().findControllerAs<HuoDongController>("HuoDong"))
    c->showViewsForBattleEnd();
  if (auto c = ctx().controllers().findControllerAs<ArenaController>("Arena")) c->showForBattle();
  // The wishes are only tested here; the shown handler of the campaign screen takes and clears
  // them.
  if (mState->reOpenZhanYiBattle || mState->reOpenGuoGuanZhanJiang) showZhanYiView();
  if (auto b = battles()) b->clearFightResult();
  // Falls last, after the result is cleared, so a message that comes in during the way back is
  // held and not mixed into it. playNextHeld depends on it being false.
  mState->inFight = false;
}

void BattleController::playNextHeld() {
  if (mState->held.empty() || mState->inFight) return;
  // Taken out of the list before it is shown, because updateFightResult may start a whole new
  // fight. That fight sets inFight again, and the remaining ones wait for its end.
  auto next = std::move(mState->held.front());
  mState->held.erase(mState->held.begin());
  updateFightResult(next);
}

// ---- end screens ---------------------------------------------------------

void BattleController::showZhanDouShengLiView() {
  openView<view::ZhanDouShengLiView>(
      {.shown =
           [this](view::ZhanDouShengLiView&) {
             fillZhanDouShengLiView();
             auto events = ctx().controllers().findControllerAs<HuoDongController>("HuoDong");
             // Nobody presses the button during automatic boss fights, so the screen closes itself
             // after a delay. The handle is kept so that an earlier close can cancel the delay.
             if (events && events->isAutoAttackBoss())
               mState->autoBossClose =
                   later(AutoBossCloseSeconds,
                         scope().guard([this] { closeView<view::ZhanDouShengLiView>(); }));
           },
       .built =
           [this](view::ZhanDouShengLiView& v) {
             connect(v.onZhanDouShengLi, [this] { cb_onZhanDouShengLi(); });
           },
       // Every close of the result screen is the way back; a restart's
       // closing of every screen finds this callback gone with the session.
       .closed =
           [this](view::ZhanDouShengLiView&) {
             // Without the reset, a timer left from this screen could close the result screen of
             // the next fight.
             mState->autoBossClose.reset();
             // The order matters: the way back frees the model and inFight first, then the tower
             // may claim its end award, and the next held fight comes last because it takes over
             // the screens again.
             closeBattleScene();
             if (auto barrier = ctx().controllers().findControllerAs<BarrierController>("Barrier"))
               barrier->getEndAward();
             playNextHeld();
           }});
}

void BattleController::fillZhanDouShengLiView() {
  auto* v = inStage<view::ZhanDouShengLiView>();
  auto b = battles();
  if (!v || !b) return;
  auto& fight = *b->fightResult();
  if (ctx().hasSound()) ctx().sound().stopBackgroundMusic();
  v->setSuccess(fight.isSuccess());
  v->setSelfLoss(static_cast<double>(fight.p1LossArmy()));
  v->setEnemyLoss(static_cast<double>(fight.p2LossArmy()));
  // Cleared first, because a fight without an award skips the block below and would otherwise show
  // the experience of an earlier one.
  v->setExp(0);
  int slot = 0;
  if (const auto& award = fight.award()) {
    v->setExp(static_cast<double>(award->exp()));
    struct Resource {
      const char* name;
      int icon;
      int64_t amount;
    } resources[] = {{"ResName_Money", Constants::ItemIcon_Money, award->money()},
                     {"ResName_Food", Constants::ItemIcon_Food, award->food()},
                     {"ResName_Iron", Constants::ItemIcon_Iron, award->iron()},
                     {"ResName_Gold", Constants::ItemIcon_Gold, award->gold()}};
    // Zero amounts take no slot. The amounts have 64 bits and the view takes an int, so they are
    // clamped before the cast: 3000000000 is shown as 2147483647.
    for (const auto& r : resources)
      if (r.amount != 0 && slot < view::ZhanDouShengLiView::Slots)
        v->setJiangLi(slot++, model::TableSource::text(r.name), r.icon,
                      static_cast<int>(std::clamp<int64_t>(r.amount, INT32_MIN, INT32_MAX)), 0);
    // Items follow the resources and stop at the last slot. With all four resources present, they
    // start at slot 4.
    for (const auto& item : award->items()) {
      if (slot >= view::ZhanDouShengLiView::Slots) break;
      v->setJiangLi(slot++, model::ItemModel::templateName(item.tid),
                    model::ItemModel::templateNumber(item.tid, "icon"), item.pile,
                    model::ItemModel::templateNumber(item.tid, "quality"));
    }
  }
  while (slot < view::ZhanDouShengLiView::Slots) v->setJiangLi(slot++, "", 0, 0, 0);
}

void BattleController::cb_onZhanDouShengLi() {
  // A second press after the screen has gone ends here and does not ask for the award again.
  if (!inStage<view::ZhanDouShengLiView>()) return;
  auto b = battles();
  // The award id must be read and sent before closeView: closing runs closeBattleScene, which
  // clears the fight result from the model.
  if (b && b->hasFightResult())
    if (const auto& award = b->fightResult()->award()) {
      ::xp::req::GetAward request;
      request.set_iid(award->iid());
      send(request);
    }
  closeView<view::ZhanDouShengLiView>();
}

void BattleController::showChouJiangJiangLiGuanView(int target) {
  openView<view::ChouJiangJiangLiGuanView>(
      {.shown = [](view::ChouJiangJiangLiGuanView& v) { v.setBtnStartEnabled(true); },
       .built =
           [this, target](view::ChouJiangJiangLiGuanView& v) {
             connect(v.onBtnStart, [this, target] {
               auto* wheel = inStage<view::ChouJiangJiangLiGuanView>();
               // A press while the wheel turns is ignored, so one spin cannot start another.
               if (!wheel || wheel->isLottering()) return;
               wheel->startWheel(target, scope().guard([this] {
                 // The wheel rests for WheelResultSeconds before the result follows. The result
                 // screen opens before the wheel closes, and the wheel's closed handler then
                 // resets the handle this delayed call came from.
                 mState->wheelResult = later(WheelResultSeconds, scope().guard([this] {
                   showZhanDouShengLiView();
                   closeView<view::ChouJiangJiangLiGuanView>();
                 }));
               }));
               // Stays off for the rest of this showing; the shown handler turns it on for the
               // next.
               wheel->setBtnStartEnabled(false);
             });
           },
       .closed = [this](view::ChouJiangJiangLiGuanView&) { mState->wheelResult.reset(); }});
}

void BattleController::showZhanyiTiaoGuoView() {
  auto junZhu = lord();
  // The skip button is withheld from a lord without any experience, who has to watch the fight to
  // its end.
  if (!junZhu || junZhu->exp() == 0) return;
  openView<view::ZhanyiTiaoGuoView>({.built = [this](view::ZhanyiTiaoGuoView& v) {
    connect(v.onBtnTiaoGuo, [] { battle::Battle::instance().stopBattle(); });
  }});
}

// ---- the flow the player calls ------------------------------------------

void BattleController::onBattleRound(int round, battle::Done onEnd) {
  // The skip button is offered once, at the start of the fight, and not again in later rounds.
  if (round == 1) showZhanyiTiaoGuoView();
  // The view takes over onEnd and with it the duty to let the fight go on. Without the view the
  // round ends at once, as the player waits for that call.
  if (auto* head = inStage<view::BattleHeadView>()) return head->playRound(round, onEnd);
  if (onEnd) onEnd();
}

void BattleController::showBattlePKView(const nlohmann::json& d) {
  // The record is copied into the handler, since the view may be shown after this call has
  // returned.
  openView<view::BattlePKView>({.shown = [d](view::BattlePKView& v) {
    v.setHead(1, static_cast<int>(number(d, "head1")));
    v.setHead(2, static_cast<int>(number(d, "head2")));
    v.setName(1, textField(d, "name1"));
    v.setName(2, textField(d, "name2"));
    // Raised to 0 while still a double, because casting a negative double to unsigned is
    // undefined.
    v.setLv(1, static_cast<unsigned>(std::max(number(d, "lv1"), 0.0)));
    v.setLv(2, static_cast<unsigned>(std::max(number(d, "lv2"), 0.0)));
    for (int side : {1, 2}) {
      const std::string n = std::to_string(side);
      // The key is built from the side, "hp1" or "hp2", and its value serves as maximum and as
      // current blood, so both bars start full.
      v.setMaxBlood(side, number(d, ("hp" + n).c_str()));
      v.setBlood(side, number(d, ("hp" + n).c_str()));
      v.setForce(side, static_cast<int>(number(d, ("force" + n).c_str())));
      v.setStren(side, static_cast<int>(number(d, ("stren" + n).c_str())));
    }
  }});
}

// A duel step with its view gone (closed, or not yet shown) goes on at once:
// the fight waits for it.
void BattleController::onBattlePKRush(battle::Done onEnd) {
  if (auto* v = inStage<view::BattlePKView>()) return v->playRush(onEnd);
  trace("battle: no duel view for the rush; it goes on");
  if (onEnd) onEnd();
}

void BattleController::onBattlePKSkill(int side, int skill, double hurt, battle::Done onEnd) {
  if (auto* v = inStage<view::BattlePKView>()) {
    // A skill may have no effect of its own. The attack then plays with a null effect but keeps
    // the common hit effect.
    const auto effect = fight::DuelEffect::skill(side, skill);
    return v->playAttack(side, hurt, skill == 2, effect ? effect->make() : nullptr,
                         fight::DuelEffect::hit().make(), onEnd);
  }
  trace("battle: no duel view for a blow; it goes on");
  if (onEnd) onEnd();
}

void BattleController::onBattlePKKO(int side, double hurt, battle::Done onEnd) {
  // The blow is drawn for the striking side and the hit for the other: side 1 strikes and side 2
  // shows the hit, and the reverse.
  if (auto* v = inStage<view::BattlePKView>())
    return v->playKOAttack(side, hurt, fight::DuelEffect::knockOut(side).make(),
                           fight::DuelEffect::knockOutHit(side == 1 ? 2 : 1).make(), onEnd);
  trace("battle: no duel view for the knock-out; it goes on");
  if (onEnd) onEnd();
}

void BattleController::onBattleResult(int winside, battle::Done onEnd) {
  if (auto* v = inStage<view::BattlePKView>()) return v->playResult(winside, onEnd);
  if (onEnd) onEnd();
}

void BattleController::closeBattlePKView() { closeView<view::BattlePKView>(); }

void BattleController::showKaiChangDongHuaView(battle::Done onEnd) {
  auto* overlay = getView<view::KaiChangDongHuaView>();
  // An opening that cannot be shown must not stop the flow, so it counts as ended right away.
  if (!overlay) {
    if (onEnd) onEnd();
    return;
  }
  // The lines are added before the view opens, to be there when it starts to play them.
  overlay->addContent(0, 3, model::TableSource::text("KaiChangDongHua1"));
  overlay->addContent(1, 34, model::TableSource::text("KaiChangDongHua2"));
  overlay->addContent(0, 2, model::TableSource::text("KaiChangDongHua3"));
  openView<view::KaiChangDongHuaView>({.built = [this, onEnd](view::KaiChangDongHuaView& v) {
    connect(v.onDialogEnd, [onEnd] {
      if (onEnd) onEnd();
    });
  }});
}

// ---- model changes -------------------------------------------------------

void BattleController::onModelChange(platform::display::Event& e) {
  const auto* data = e.dataAs<utils::Value>();
  // A change event without data names no model part and is ignored.
  if (!data) return;
  const std::string name = data->get("name").asText();
  if (name == "Battle") {
    const auto& record = data->asRecord();
    // The record is not null, which tells updateZhanYiView to keep the player's selection. The
    // null passed to the next call means the battle selected there.
    updateZhanYiView(&record);
    updateZhanYiGuanQiaView(nullptr);
  } else if (name == "JunZhu") {
    updateZhanDouXinXiView2();
    updateZhanYiSaoDangView(false);
  }
  // A test for the start of the name: "uintArmy1" matches, "myuintArmy" does not. The spelling is
  // part of the key and has to stay the same as in the events.
  if (name.rfind("uintArmy", 0) == 0) updateZhanYiGuanQiaView2();
}

}  // namespace quorvel::controller
