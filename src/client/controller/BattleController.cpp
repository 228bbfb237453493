#include "client/controller/BattleController.h"

#include "client/Constants.h"
#include "client/battle/Battle.h"
#include "client/controller/ArenaController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/MessageController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/battle/FightResultModel.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/BattleSceneStage.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewHost.h"
#include "client/view/battle/BattleHeadView.h"
#include "client/view/battle/BattlePKView.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace quorvel::controller {

using platform::runtime::trace;

namespace {

double number(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : 0;
}

std::string text(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

BattleController::BattleController(std::string name) : Controller(std::move(name)) {}

BattleController::~BattleController() {
  mPlaying.clear();
  auto& player = battle::Battle::instance();
  if (mStage) {
    player.reset();
    player.setStage(nullptr);
    player.setFlow(nullptr);
  }
}

void BattleController::initEventWatcher() {
  watch<::xp::data::FightResult>(
      [this](const ::xp::data::FightResult& m) { onDataFightResult(m); });
}

void BattleController::onDataFightResult(const ::xp::data::FightResult& message) {
  if (mState->fight) {
    trace("battle: a fight result while a fight plays; dropped");
    return;
  }
  int64_t lord = 0;
  if (hasContext() && ctx().modelsPtr)
    if (auto junZhu = ctx().models().junZhuModel()) lord = junZhu->get(model::JunZhuModel::Id);
  // A fresh model for every fight: nothing of the last one plays again.
  auto fight = model::Model::create<model::FightResultModel>(ctx().tablesPtr, lord);
  fight->fill(message);
  if (fight->p2Leader() <= 0) {
    ctx().controllers().messageController()->showSimpleMsg(ctx().texts().getText("EnemyNoArmy"));
    return;
  }
  // An automatic boss attack's result is not played.
  if (auto huoDong = eventController(); huoDong && huoDong->isAutoAttackBoss()) {
    trace("battle: an automatic boss attack's result; not played");
    mState->autoEnd = ctx().runtime().timers().setTimeout(
        AutoResultMs, scope().guard([this] { handOversAfterBattle(); }));
    return;
  }
  mState->fight = std::move(fight);
  showBattleScene();
}

std::shared_ptr<HuoDongController> BattleController::eventController() const {
  if (!hasContext() || !ctx().controllersPtr || !ctx().controllers().registered("HuoDong"))
    return nullptr;
  return ctx().controllers().huoDongController();
}

void BattleController::showZhanDouXinXiView(int fightType) {
  trace("battle: the pre-fight screen is not built yet (fight type " + std::to_string(fightType) +
        ")");
}

void BattleController::handOversAfterBattle() {
  if (auto huoDong = eventController()) huoDong->showViewsForBattleEnd();
  if (hasContext() && ctx().controllersPtr && ctx().controllers().registered("Arena"))
    ctx().controllers().arenaController()->showForBattle();
}

void BattleController::showBattleScene() {
  if (!ctx().hasScenes()) {
    trace("battle: no scene manager; the fight is not played");
    mState->fight.reset();
    return;
  }
  if (auto building = ctx().controllers().buildingController()) building->closeMainScene();
  scenes::BattleScene::prepareNextFight(mState->fight->preloadResNames());
  ctx().scenes().showScene(Constants::SceneID_Battle,
                           scope().guard([this](scenes::Scene&) { startPlayback(); }));
}

void BattleController::startPlayback() {
  auto* fight = mState->fight.get();
  if (!fight) return;
  if (!mStage)
    mStage = std::make_unique<scenes::BattleSceneStage>(
        [this] { return hasContext() && ctx().hasScenes() ? &ctx().scenes() : nullptr; },
        [] {
          auto* host = view::View::host();
          return host ? host->layer(Constants::LayerTop) : nullptr;
        });
  // The head-up view takes its values before it shows.
  if (auto* head = getView<view::BattleHeadView>()) {
    head->setHead(1, fight->p1LeaderHeaderIcon());
    head->setHead(2, fight->p2LeaderHeaderIcon());
    head->setLv(1, static_cast<unsigned>(std::max(fight->p1LeaderLv(), 0)));
    head->setLv(2, static_cast<unsigned>(std::max(fight->p2LeaderLv(), 0)));
    head->setName(1, fight->p1LeaderName());
    head->setName(2, fight->p2LeaderName());
    head->setMaxBlood(1, static_cast<double>(fight->p1ArmyNum()));
    head->setMaxBlood(2, static_cast<double>(fight->p2ArmyNum()));
    head->setBlood(1, static_cast<double>(fight->p1ArmyNum()));
    head->setBlood(2, static_cast<double>(fight->p2ArmyNum()));
  }
  if (auto huoDong = eventController()) huoDong->hideViewsForBattleStart();
  openView<view::BattleHeadView>({});
  auto& player = battle::Battle::instance();
  player.setStage(mStage.get());
  player.setFlow(this);
  mPlaying.clear();
  mPlaying += player.onHurt([this](int side, int hurt) {
    if (auto* head = inStage<view::BattleHeadView>()) head->hurt(side, -hurt);
  });
  player.startBattle(fight->getScript(), scope().guard([this] { battleEnded(); }));
}

void BattleController::battleEnded() {
  mPlaying.clear();
  trace("battle: the result screen is not built yet; the fight ends here");
  closeView<view::BattleHeadView>();
  mState->fight.reset();
  // The event screens come back over the city once it shows.
  if (auto building = ctx().controllers().buildingController())
    building->showMainScene(scope().guard([this] { handOversAfterBattle(); }));
  else
    handOversAfterBattle();
}

// ---- the flow the player calls ------------------------------------------

void BattleController::onBattleRound(int round, battle::Done onEnd) {
  if (auto* head = inStage<view::BattleHeadView>()) return head->playRound(round, onEnd);
  if (onEnd) onEnd();
}

void BattleController::showBattlePKView(const nlohmann::json& d) {
  openView<view::BattlePKView>({.shown = [d](view::BattlePKView& v) {
    v.setHead(1, static_cast<int>(number(d, "head1")));
    v.setHead(2, static_cast<int>(number(d, "head2")));
    v.setName(1, text(d, "name1"));
    v.setName(2, text(d, "name2"));
    v.setLv(1, static_cast<unsigned>(std::max(number(d, "lv1"), 0.0)));
    v.setLv(2, static_cast<unsigned>(std::max(number(d, "lv2"), 0.0)));
    for (int side : {1, 2}) {
      const std::string n = std::to_string(side);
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
  if (auto* v = inStage<view::BattlePKView>())
    return v->playAttack(side, hurt, skill == 2, nullptr, nullptr, onEnd);
  trace("battle: no duel view for a blow; it goes on");
  if (onEnd) onEnd();
}

void BattleController::onBattlePKKO(int side, double hurt, battle::Done onEnd) {
  if (auto* v = inStage<view::BattlePKView>())
    return v->playKOAttack(side, hurt, nullptr, nullptr, onEnd);
  trace("battle: no duel view for the knock-out; it goes on");
  if (onEnd) onEnd();
}

void BattleController::onBattleResult(int winside, battle::Done onEnd) {
  if (auto* v = inStage<view::BattlePKView>()) return v->playResult(winside, onEnd);
  if (onEnd) onEnd();
}

void BattleController::closeBattlePKView() { closeView<view::BattlePKView>(); }

void BattleController::showKaiChangDongHuaView(battle::Done onEnd) {
  trace("battle: the opening dialogue is not built yet; it goes on");
  if (onEnd) onEnd();
}

}  // namespace quorvel::controller
