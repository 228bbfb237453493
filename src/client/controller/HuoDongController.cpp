/*
 * Runs the activity hub, sends its four tiles on to their screens, and hides and restores event
 * screens around a fight. Boss and famous-generals pushes arrive through the watches set in
 * initEventWatcher, and model changes come back through onModelChange, which redraws the screens
 * on stage. Other controllers are reached through small wrappers that do nothing, or return 0,
 * when the controller is absent. hideViewsForBattleStart and showViewsForBattleEnd work as a pair:
 * the first records that the famous screen was up, and the second uses that record up.
 */
#include "client/controller/HuoDongController.h"

#include <utility>

#include "client/Constants.h"
#include "client/controller/ArenaController.h"
#include "client/controller/BattleController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/RobController.h"
#include "client/model/ArenaModel.h"
#include "client/model/BossModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/FamousModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/RobModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/MingJiangZhuanView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using utils::Value;
using view::event::HuoDongView;

HuoDongController::HuoDongController(std::string name) : Controller(std::move(name)) {}

HuoDongController::~HuoDongController() = default;

void HuoDongController::initEventWatcher() {
  // Boxes handed over earlier through setBoxes are kept; a set confirm callback is the sign that
  // they were.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  watch<::xp::data::Boss>([this](const ::xp::data::Boss& m) { updateBoss(m); });
  watch<::xp::data::Famous>([this](const ::xp::data::Famous& m) { updateFamous(m); });
  // The two message watches above need no models, so they stand even when this returns early.
  if (!hasContext() || !ctx().modelsPtr) return;
  // The three models share this handler, so onModelChange has to tell them apart by the name
  // inside the data. An event that carries no Value is dropped.
  auto route = [this](platform::display::Event& e) {
    if (const auto* data = e.dataAs<Value>()) onModelChange(*data);
  };
  watchModel(ctx().models().famousModel(), model::Model::CHANGE, route);
  watchModel(ctx().models().bossModel(), model::Model::CHANGE, route);
  watchModel(ctx().models().militaryModel(), model::Model::CHANGE, route);
}

std::shared_ptr<model::BossModel> HuoDongController::boss() const {
  return ctx().models().bossModel();
}

std::shared_ptr<model::FamousModel> HuoDongController::famous() const {
  return ctx().models().famousModel();
}

int64_t HuoDongController::serverTime() const { return ctx().models().systemModel()->serverTime(); }

int64_t HuoDongController::gold() const {
  // Gold held beyond 32 bits saturates rather than wraps.
  return static_cast<int64_t>(
      model::Model::saturatedInt32(Value(ctx().models().junZhuModel()->gold())));
}

// Another subsystem's controller, when the game has it.
template <typename C>
std::shared_ptr<C> HuoDongController::controller(const char* key) {
  // Null here means the other subsystem is not there, so callers test the pointer before using it.
  auto* controllers = ctx().controllersPtr;
  return controllers ? controllers->findControllerAs<C>(key) : nullptr;
}

// Without an arena model the rank is 0, which the hub treats the same as an arena that is not open
// yet.
int HuoDongController::arenaRank() const {
  auto arena = ctx().models().findModelAs<model::ArenaModel>("Arena");
  return arena ? arena->rank() : 0;
}

// A missing raid model counts as inactive, so the hub then asks before entering.
bool HuoDongController::robActive() const {
  auto rob = ctx().models().findModelAs<model::RobModel>("Rob");
  return rob && rob->isActive();
}

void HuoDongController::showArena() {
  if (auto c = controller<ArenaController>("Arena")) c->showJingJiChangView();
}

void HuoDongController::enterRob() {
  if (auto c = controller<RobController>("Rob")) c->enterRob();
}

void HuoDongController::showRob() {
  if (auto c = controller<RobController>("Rob")) c->showXinGongChengLueDiView();
}

int HuoDongController::allocArmyShortType() {
  auto c = controller<MilitaryController>("Military");
  return c ? c->autoAllocArmy() : 0;
}

int HuoDongController::buildingLevel(int building) const {
  return ctx().models().buildingModel()->getBuildingLv(building);
}

void HuoDongController::showBarracks(int building) {
  if (auto c = controller<BuildingController>("Building")) c->showBingYingView(building);
}

void HuoDongController::showFormation() {
  if (auto c = controller<MilitaryController>("Military")) c->showBuZhenView();
}

void HuoDongController::showPreFight(int fightType) {
  if (auto c = controller<BattleController>("Battle")) c->showZhanDouXinXiView(fightType);
}

void HuoDongController::onModelChange(const Value& data) {
  const std::string name = data.get("name").asText();
  if (name == "Famous") {
    // The heads of the new five load first, a moment later.
    mState->famousRefresh =
        ctx().runtime().timers().setTimeout(FamousRefreshDelayMs, scope().guard([this] {
          // The screen may have left the stage during the 100 ms wait. Holding heads then would
          // keep textures for a screen whose closed handler has already let them go.
          if (!inStage<view::event::MingJiangZhuanView>()) return;
          holdFamousHeads();
          updateMingJiangZhuanView();
        }));
  } else if (name == "Boss") {
    updateHuoDongView();
    updateTaoFaDongZhuoView();
    updateTaoFaDongZhuoView2();
  } else if (name.rfind("uintArmy", 0) == 0) {
    // Looking backwards from position 0 can match only at the start, so uintArmy2 gets here and
    // myuintArmy does not. The hub is not redrawn because its effect depends on the boss state
    // alone.
    updateTaoFaDongZhuoView();
    updateTaoFaDongZhuoView2();
  }
}

// ---- the hub -----------------------------------------------------------------

void HuoDongController::showHuoDongView() {
  // The effect is drawn from shown because updateHuoDongView acts only on a hub that is in stage.
  openView<HuoDongView>(
      {.shown = [this](HuoDongView&) { updateHuoDongView(); },
       .built =
           [this](HuoDongView& v) { connect(v.onBtnJinRu, [this] { cb_onBtnHuoDongJinRu(); }); }});
}

void HuoDongController::updateHuoDongView() {
  if (auto* v = inStage<HuoDongView>()) v->showHuoDongEffect(boss()->isAcitve());
}

// Each tile checks its own conditions in order. The first one that fails shows its message and
// leaves the hub open.
void HuoDongController::cb_onBtnHuoDongJinRu() {
  auto* v = inStage<HuoDongView>();
  if (!v) return;
  auto lord = ctx().models().junZhuModel();
  // Returns nothing, so a case can show its message and leave in one return statement. Without a
  // simple box the press ends silently.
  auto simple = [this](const std::string& t) {
    if (mBoxes.simple) mBoxes.simple(t);
  };
  switch (v->selectedIndex()) {
    case TileArena:
      if (arenaRank() <= 0) return simple(text("ArenaActiveTip"));
      showArena();
      return;
    case TileRob:
      // The limit itself is enough: a lord exactly at RobLevel passes, one level below is refused.
      if (lord->level() < Constants::RobLevel)
        return simple(
            utils::StringFomart::formatString(text("RobLevelLimitTip"), Constants::RobLevel));
      // While raids are inactive the player has to agree before enterRob runs; the raid screen is
      // shown directly only when they are active.
      if (!robActive()) {
        if (mBoxes.confirm)
          mBoxes.confirm(text("RobEnterTip"), scope().guard([this] { enterRob(); }), nullptr);
        return;
      }
      showRob();
      return;
    case TileFamous:
      if (lord->level() < Constants::FamousHeroLevel)
        return simple(text("FamousHeroLevelLimitTip"));
      showMingJiangZhuanView();
      return;
    case TileBoss:
      if (lord->level() < Constants::BossActivityLevel)
        return simple(text("BossActivityLevelLimitTip"));
      // The order decides the message: a lord below the level sees the level tip even while the
      // event is closed, and canJoinBossActivity is asked only once the event is open.
      if (!boss()->isAcitve()) return simple(text("BossActivityOpenTimeTip"));
      if (!lord->canJoinBossActivity()) return simple(text("BossJoinTip"));
      showTaoFaDongZhuoView();
      return;
    default:
      return;
  }
}

// ---- around a playback -------------------------------------------------------

void HuoDongController::hideViewsForBattleStart() {
  // The flag is set only if the screen was up, so a fight started from elsewhere does not open it
  // afterwards.
  if (inStage<view::event::MingJiangZhuanView>()) {
    mState->needRecoverFamousView = true;
    // Closing runs the screen's closed handler, which clears the picked general and releases the
    // heads. The reopening after the fight holds the heads again.
    closeView<view::event::MingJiangZhuanView>();
  }
  closeTaoFaDongZhuoViewForBattle();
}

void HuoDongController::showViewsForBattleEnd() {
  // The playback is over, so no automatic result is awaited any more.
  mState->autoResultExpected = false;
  if (mState->needRecoverFamousView) {
    // Cleared before reopening, so a second call without a new fight does not bring the screen up
    // again.
    mState->needRecoverFamousView = false;
    showMingJiangZhuanView();
  }
  openTaoFaDongZhuoViewForBattle();
}

}  // namespace quorvel::controller
