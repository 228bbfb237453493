// The campaign screen, the stage screen and the pre-battle screen of the
// fight flow.
#include <cmath>

#include "client/Constants.h"
#include "client/controller/BarrierController.h"
#include "client/controller/BattleController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/MessageController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/battle/EnemySummary.h"
#include "client/model/ArmyModel.h"
#include "client/model/BarrierModel.h"
#include "client/model/BattleModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/model/TaskSystemModel.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/CheckedIndex.h"
#include "client/utils/StringFomart.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/campaign/ZhanYiGuanQiaView.h"
#include "client/view/campaign/ZhanYiView.h"
#include "client/view/components/HeldTextures.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

namespace quorvel::controller {

using platform::runtime::trace;
using utils::Value;

namespace {

// Wraps a numeric id in a Value for the table lookup. The row may be missing, so callers test the
// pointer before they read a field from it.
const Value* record(std::string_view table, int64_t id) {
  return model::TableSource::record(table, Value(id));
}

// The stage records of a battle, by stage index.
const Value::List& chaptersOf(const Value& battle) { return battle.get("chapters").asList(); }

}  // namespace

// ---- the campaign screen -------------------------------------------------

view::campaign::ZhanYiView* BattleController::zhanYiView() const {
  // Finds the campaign screen while it still waits to open as well as when it is open;
  // startPlayback asks it what to reopen after the fight. The raw pointer does not keep the view
  // alive, so use it at once and do not store it.
  if (!hasContext() || !ctx().hasScreens()) return nullptr;
  auto v = std::dynamic_pointer_cast<view::campaign::ZhanYiView>(
      ctx().screens().getView(view::campaign::ZhanYiView::Key));
  return v && (v->isOpen() || v->waitingOpen()) ? v.get() : nullptr;
}

// The opening is a lambda because it runs either at once or as the callback of the texture hold.
// Its three handlers split the work: built connects the buttons, shown fills the screen from the
// models, closed gives up what the screen held and chose.
void BattleController::showZhanYiView() {
  auto open = [this] {
    openView<view::campaign::ZhanYiView>(
        {.shown =
             [this](view::campaign::ZhanYiView& v) {
               updateZhanYiView(nullptr);
               if (auto barrier =
                       ctx().controllers().findControllerAs<BarrierController>("Barrier"))
                 barrier->updateBarrierView(nullptr);
               // The way back from a fight leaves its wish in the state. exchange takes it and
               // clears it in one step, so a later plain opening does not repeat it. The flag for
               // the other page is looked at only when no battle is set.
               if (auto item = std::exchange(mState->reOpenZhanYiBattle, nullptr)) {
                 // Has to follow updateZhanYiView(nullptr), which selects the default battle and
                 // would undo this choice, and to precede the stage screen, which takes its battle
                 // from the selection.
                 v.setSelectedItem(item);
                 showZhanYiGuanQiaView();
               } else if (std::exchange(mState->reOpenGuoGuanZhanJiang, false)) {
                 v.showGuoGuanZhanJiang();
               }
             },
         .built =
             [this](view::campaign::ZhanYiView& v) {
               connect(v.onBtnChuzheng, [this] { showZhanYiGuanQiaView(); });
               connect(v.onBattleListSelectedChange,
                       [this](std::shared_ptr<model::BattleItemModel> item) {
                         udpateZhanYiView2(std::move(item));
                       });
               if (auto barrier =
                       ctx().controllers().findControllerAs<BarrierController>("Barrier"))
                 barrier->wireZhanYiView(v);
             },
         .closed =
             [this](view::campaign::ZhanYiView&) {
               // Zero and -1 stand for no battle and no stage chosen. With either of them
               // updateZhanDouXinXiView leaves the enemy side of a campaign fight unfilled.
               mState->zhanYiTextures.release();
               mState->targetBattle = 0;
               mState->targetChapter = -1;
             }});
  };
  // Without an assets manager there is nothing to wait for, and the screen opens straight away.
  if (!ctx().assetsManagerPtr) return open();
  mState->zhanYiTextures =
      ctx().assetsManager().holdTextures({"battleUiHead"}, scope().guard(open));
}

// A null record means a fresh opening, which moves the selection to the chosen battle. A change of
// the battle model passes its record instead, and the player's selection in the list is then left
// alone.
void BattleController::updateZhanYiView(const Value::Record* data) {
  auto* v = inStage<view::campaign::ZhanYiView>();
  auto b = battles();
  if (!v || !b) return;
  auto tasks = ctx().models().findModelAs<model::TaskSystemModel>("TaskSystem");
  // The battle of a current task comes first. If there is none, or it is not active yet, the
  // battle the player has reached takes its place.
  auto chosen = b->currentTaskBattle(tasks.get());
  if (!chosen || !chosen->active()) chosen = b->currentBattle();
  v->setBattleListCollection(b->battleListCollection());
  if (!data) v->setSelectedItem(chosen);
  v->pageToCurrentItem();
  udpateZhanYiView2(chosen);
}

// Fills the two description texts and remembers the battle as the target. A null item falls back
// to the current battle; if there is none either, both texts are emptied and the old target stays.
void BattleController::udpateZhanYiView2(std::shared_ptr<model::BattleItemModel> item) {
  auto* v = inStage<view::campaign::ZhanYiView>();
  auto b = battles();
  if (!v || !b) return;
  if (!item) item = b->currentBattle();
  if (!item) {
    v->setDesc1("");
    v->setDesc2("");
    return;
  }
  v->setDesc1(item->data().get("desc").asText());
  v->setDesc2(item->data().get("desc2").asText());
  // cb_onBtnGuanQia, targetArmyUnits and the challenge request read this id later, so the text
  // shown and the target are set together here.
  mState->targetBattle = item->id();
}

// ---- the stage screen -----------------------------------------------------

void BattleController::showZhanYiGuanQiaView() {
  // The stage screen depends on the campaign screen: with that screen off the stage or nothing
  // selected in it, the call does nothing.
  auto* campaign = inStage<view::campaign::ZhanYiView>();
  auto item = campaign ? campaign->selectedItem() : nullptr;
  if (!item) return;
  openView<view::campaign::ZhanYiGuanQiaView>(
      {.shown =
           [this, item](view::campaign::ZhanYiGuanQiaView&) {
             // The item is captured by value, so the screen shows the battle that was selected at
             // the call even if the selection moves before the view is shown.
             updateZhanYiGuanQiaView(item);
             updateZhanYiGuanQiaView2();
           },
       .built =
           [this](view::campaign::ZhanYiGuanQiaView& v) {
             connect(v.onBtnSaodang, [this] { onBtnSaodang(); });
             connect(v.onBtnBuBing, [this] { onBtnBuBing(); });
             connect(v.onBtnGuanQia, [this](int index) { cb_onBtnGuanQia(index); });
           }});
}

// Draws the stages of one battle as cleared, current or still locked by comparing it with the
// player's progress. A null item, as passed on a model change, means the battle selected in the
// campaign screen.
void BattleController::updateZhanYiGuanQiaView(std::shared_ptr<model::BattleItemModel> item) {
  auto* campaign = inStage<view::campaign::ZhanYiView>();
  auto* v = inStage<view::campaign::ZhanYiGuanQiaView>();
  auto b = battles();
  if (!campaign || !v || !b) return;
  if (!item) item = campaign->selectedItem();
  if (!item) return;
  const Value& data = item->data();
  const auto& chapters = chaptersOf(data);
  const int n = static_cast<int>(chapters.size());
  const int reached = b->battle();
  const int id = item->id();
  // A battle beyond the player's progress is not drawn, and the target stays as it was.
  if (id > reached) return;
  // The last open stage: the player's own chapter in the battle being fought, the final one in a
  // battle already won. With progress at battle 5, chapter 2, item 5 gives 2, while item 4 with 8
  // stages gives 7.
  const int current = id == reached ? b->chapter() : n - 1;
  // Also catches a battle without stages, where n - 1 is -1, and a chapter past the end of the
  // list.
  if (current < 0 || current >= n) return;
  v->setZhanYiName(data.get("name").asText());
  mState->targetBattle = id;
  // Bounded by the stage slots of the view as well as by the list, so a longer battle does not
  // write past the last slot.
  for (int i = 0; i < n && i < view::campaign::ZhanYiGuanQiaView::Stages; ++i) {
    const Value* r = model::TableSource::record("chapter", chapters[static_cast<size_t>(i)]);
    if (!r) {
      trace("campaign: no stage record for stage " + std::to_string(i + 1));
      continue;
    }
    // The second test is needed for the final stage of a won battle: there i equals current, yet
    // the stage is cleared. In the battle being fought with current at 2, stages 0 and 1 are
    // cleared and 2 is not.
    const bool cleared = i < current || id < reached;
    v->setGuanQia(i, static_cast<int>(r->get(cleared ? "icon2" : "icon").asInt()),
                  static_cast<int>(r->get("star").asInt()), r->get("name").asText(), i <= current,
                  i == current && id == reached);
  }
}

// The refill button goes off only when it is known that the army units are full. With the military
// model or the lord missing, full is false and the button stays on.
void BattleController::updateZhanYiGuanQiaView2() {
  auto* v = inStage<view::campaign::ZhanYiGuanQiaView>();
  if (!v) return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto junZhu = lord();
  const bool full = military && junZhu &&
                    military->isAllArmyUnitsFull(static_cast<int>(junZhu->maxNumInArmyUnit()));
  v->setBtnBuBingEnabled(!full);
}

// The checks run in a fixed order, and the first that fails shows its box and ends the tap: an
// active army unit, the stage's award fight, the lord's level. Only a tap that passes them sets
// the target stage.
void BattleController::cb_onBtnGuanQia(int index) {
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  if (!military || !military->hasAcitveArmyUnit()) {
    showBox(
        "NoArmyUnit",
        [this] {
          if (auto m = ctx().controllers().militaryController()) m->showBuZhenView();
        },
        Constants::MsgBox_YesNo);
    return;
  }
  auto b = battles();
  // The index counts from 0, the model's stages from 1. The first stage is index 0 here and is
  // asked for as 1.
  if (b && !b->canChapterAwardChallenge(mState->targetBattle, index + 1)) {
    showBox("BattleChapterAwardTip", nullptr, Constants::MsgBox_Yes);
    return;
  }
  const Value* battle = record("battle", mState->targetBattle);
  if (!battle) return;
  auto junZhu = lord();
  const int64_t needLevel = battle->get("needLevel").asInt();
  if (junZhu && needLevel > junZhu->level()) {
    auto messages = ctx().controllers().messageController();
    if (messages)
      messages->showMessageBox(utils::StringFomart::formatString(
                                   model::TableSource::text("GuanQiaLevelLimit"), needLevel),
                               nullptr, nullptr, true, Constants::MsgBox_Yes);
    return;
  }
  // Set before the pre-battle screen is asked for, because targetArmyUnits reads it at once to
  // pick the enemy's head texture.
  mState->targetChapter = index;
  showZhanDouXinXiView(Constants::FightType_PVE_BATTLE);
}

void BattleController::onBtnSaodang() {
  auto junZhu = lord();
  // A missing lord counts as a level too low, so the sweep screen does not open without one.
  if (!junZhu || junZhu->level() < Constants::BattleCleanOutLevel) {
    if (auto messages = ctx().controllers().messageController())
      messages->showSimpleMsg(utils::StringFomart::formatString(
          model::TableSource::text("BattleCleanOutLevel"), Constants::BattleCleanOutLevel));
    return;
  }
  showZhanYiSaoDangView();
}

// autoAllocArmy reports the troop type it ran short of, and 0 ends the tap without a message. For
// another value the box names that type and offers the way to a barracks.
void BattleController::onBtnBuBing() {
  auto m = ctx().controllers().militaryController();
  if (!m) return;
  const int shortType = m->autoAllocArmy();
  if (shortType == 0) return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto army = military ? military->getArmyModel(shortType) : nullptr;
  auto messages = ctx().controllers().messageController();
  if (!messages) return;
  messages->showMessageBox(
      utils::StringFomart::formatString(model::TableSource::text("AutoAllocFail"),
                                        army ? army->armyName() : std::string("ERROR")),
      scope().guard([this] {
        auto building = ctx().models().findModelAs<model::BuildingModel>("Building");
        // Takes the first of 12, 13 and 14 that has been built: with levels 0, 2 and 5 the loop
        // stops at 13. If none is built, 12 remains.
        int id = 12;
        for (int b : {12, 13, 14})
          if (building && building->getBuildingLv(b) > 0) {
            id = b;
            break;
          }
        if (auto c = ctx().controllers().buildingController()) c->showBingYingView(id);
      }),
      nullptr, true, Constants::MsgBox_YesNo);
}

// ---- the pre-battle screen ------------------------------------------------

const Value* BattleController::targetArmyUnits(int fightType) const {
  // Follows the tables from the target battle to its stage, from the stage to its army row. A gap
  // at any step gives null, which callers take as no known enemy. The tower model supplies its own
  // row.
  if (fightType == Constants::FightType_PVE_BATTLE) {
    const Value* battle = record("battle", mState->targetBattle);
    if (!battle) return nullptr;
    // targetChapter can be -1 after the campaign screen has closed, so the element goes through a
    // checked lookup and is tested for null.
    const Value* chapterId = utils::checkedElement(chaptersOf(*battle), mState->targetChapter,
                                                   utils::IndexBase::Zero, "the battle's stages");
    const Value* chapter = chapterId ? model::TableSource::record("chapter", *chapterId) : nullptr;
    return chapter ? model::TableSource::record("armyUnits", chapter->get("army")) : nullptr;
  }
  if (fightType == Constants::FightType_PVE_BARRIER) {
    auto tower = ctx().models().findModelAs<model::BarrierModel>("Barrier");
    return tower ? tower->currArmyUnits() : nullptr;
  }
  return nullptr;
}

void BattleController::showZhanDouXinXiView(int fightType) {
  // Stored before anything opens: the handlers below run later, perhaps after the textures arrive,
  // and read the type from the state. A type refused further down has still been stored.
  mState->fightType = fightType;
  auto open = [this] {
    openView<view::ZhanDouXinXiView>(
        {.shown =
             [this](view::ZhanDouXinXiView& v) {
               updateZhanDouXinXiView(v);
               updateZhanDouXinXiView2();
             },
         .built =
             [this](view::ZhanDouXinXiView& v) {
               connect(v.onBtnChuZhan, [this] { cb_onZhanDouXinXiBtnChuZhan(); });
             },
         .closed = [this](view::ZhanDouXinXiView&) { mState->xinXiTextures.release(); }});
  };
  // This type goes without the texture hold and without the check for an own leader, which both
  // other types pass first.
  if (fightType == Constants::FightType_PVE_FAMOUS) return open();
  if (fightType != Constants::FightType_PVE_BATTLE && fightType != Constants::FightType_PVE_BARRIER)
    return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto leader = military ? military->armyUnitsLeader() : nullptr;
  if (!leader) {
    trace("battle: no own leader; the pre-battle screen does not open");
    return;
  }
  // Collects the images the screen needs before it opens: the own leader's head, the enemy's if
  // its army row has a leader, and the reward icons. They stay held until the closed handler
  // releases them.
  std::vector<std::string> names{leader->iconName()};
  if (const Value* units = targetArmyUnits(fightType)) {
    const auto enemy = fight::EnemySummary::of(*units);
    if (enemy.leader)
      names.push_back(view::components::HeldTextures::generalHead(
          static_cast<int>(enemy.leader->get("figure").asInt())));
  }
  for (int icon : {Constants::UnknowItemIcon, Constants::ItemIcon_Food, Constants::ItemIcon_Iron,
                   Constants::ItemIcon_Money})
    names.push_back(view::components::HeldTextures::itemIcon112(icon));
  if (!ctx().assetsManagerPtr) return open();
  mState->xinXiTextures = ctx().assetsManager().holdTextures(std::move(names), scope().guard(open));
}

// Side 1 is the player's army, side 2 the enemy's. Without an own leader nothing is filled.
void BattleController::updateZhanDouXinXiView(view::ZhanDouXinXiView& v) {
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto leader = military ? military->armyUnitsLeader() : nullptr;
  if (!leader) return;
  v.setHeadIcon(1, leader->figure());
  v.setQuality(1, leader->quality());
  v.setName(1, leader->generalName());
  v.setLevel(1, leader->level());
  v.setPower(1, static_cast<int>(military->totalArmyUnitsPower()));
  for (int type = 1; type <= 3; ++type)
    v.setTroops(1, type, static_cast<long long>(military->getArmyUnitArmyNum(type)));
  const int type = mState->fightType;
  if (type == Constants::FightType_PVE_BATTLE &&
      (mState->targetBattle <= 0 || mState->targetChapter < 0))
    return;
  if (type == Constants::FightType_PVE_BATTLE || type == Constants::FightType_PVE_BARRIER) {
    if (const Value* units = targetArmyUnits(type)) fillEnemy(v, *units, false);
  } else if (type == Constants::FightType_PVE_FAMOUS) {
    auto events = ctx().controllers().findControllerAs<HuoDongController>("HuoDong");
    const Value* famous = events ? record("famous", events->currFamous()) : nullptr;
    const Value* units =
        famous ? model::TableSource::record("armyUnits", famous->get("army")) : nullptr;
    if (!famous || !units) return;
    v.setXingDongLiXiaoHao(static_cast<int>(famous->get("actionPoint").asInt()));
    fillEnemy(v, *units, true);
    if (v.mLabel_Name1->text().empty()) return;
    v.setExp(famous->get("exp").asNumber());
    // Slots are handed out as rewards turn up. Without money the item moves up to slot 0 and the
    // chance item to slot 1.
    int slot = 0;
    if (const auto money = famous->get("money").asInt())
      v.setJiangLi(slot++, model::TableSource::text("ResName_Money"), Constants::ItemIcon_Money,
                   static_cast<int>(money), 0);
    const int tid = static_cast<int>(famous->get("item").asInt());
    v.setJiangLi(slot++, model::ItemModel::templateName(tid),
                 model::ItemModel::templateNumber(tid, "icon"),
                 static_cast<int>(famous->get("itemNum").asInt()), 0);
    v.setJiangLi(slot++, model::TableSource::text("AwardProbItem"), Constants::UnknowItemIcon, 1,
                 0);
    while (slot < view::ZhanDouXinXiView::Rewards) v.setJiangLi(slot++, "", 0, 0, 0);
  }
}

// Shared by the campaign, the tower and the famous fights. The recover value is set even for an
// army without a leader; the rest of the enemy side needs one.
void BattleController::fillEnemy(view::ZhanDouXinXiView& v, const Value& units, bool famous) {
  // The table holds a fraction and the view takes whole percent, with the rest cut off: 0.256
  // becomes 25.
  v.setRecover(std::trunc(units.get("recover").asNumber() * 100));
  const auto enemy = fight::EnemySummary::of(units);
  if (!enemy.leader) return;
  v.setHeadIcon(2, static_cast<int>(enemy.leader->get("figure").asInt()));
  v.setQuality(2, static_cast<int>(enemy.leader->get("quality").asInt()));
  v.setName(2, enemy.leader->get("name").asText());
  v.setLevel(2, enemy.leaderLevel);
  v.setPower(2, static_cast<int>(std::trunc(enemy.power)));
  for (int type = 1; type <= 3; ++type) v.setTroops(2, type, enemy.troops[type - 1]);
  // A famous fight has its experience and rewards in its own record, and the caller fills them
  // after this returns.
  if (famous) return;
  v.setExp(units.get("exp").asNumber());
  int slot = 0;
  struct Resource {
    const char* name;
    int icon;
    const char* field;
  } resources[] = {{"ResName_Money", Constants::ItemIcon_Money, "money"},
                   {"ResName_Food", Constants::ItemIcon_Food, "food"},
                   {"ResName_Iron", Constants::ItemIcon_Iron, "iron"}};
  // A zero amount takes no slot: 500 money, no food and 200 iron fill slots 0 and 1. The loop at
  // the end blanks the slots left over, which may still show an earlier enemy's rewards.
  for (const auto& r : resources)
    if (const auto amount = units.get(r.field).asInt())
      v.setJiangLi(slot++, model::TableSource::text(r.name), r.icon, static_cast<int>(amount), 0);
  // The field may be a single number or a list. One positive entry is enough for the chance icon,
  // and several still give just one icon.
  bool item = units.get("item").asInt() > 0;
  for (const auto& e : units.get("item").asList()) item = item || e.asInt() > 0;
  if (item)
    v.setJiangLi(slot++, model::TableSource::text("AwardProbItem"), Constants::UnknowItemIcon, 1,
                 0);
  while (slot < view::ZhanDouXinXiView::Rewards) v.setJiangLi(slot++, "", 0, 0, 0);
}

// Runs when the screen is shown and again on each change of the lord's model, to keep the action
// points current while it is open.
void BattleController::updateZhanDouXinXiView2() {
  auto* v = inStage<view::ZhanDouXinXiView>();
  auto junZhu = lord();
  if (!v || !junZhu) return;
  v->setXingDongLi(junZhu->actionPoint(), junZhu->maxActionPoint());
  // The famous fight is left out on purpose of the cost: updateZhanDouXinXiView took it from the
  // record, and writing 0 here would wipe it.
  if (mState->fightType == Constants::FightType_PVE_BATTLE)
    v->setXingDongLiXiaoHao(Constants::BattleActionPointCost);
  else if (mState->fightType != Constants::FightType_PVE_FAMOUS)
    v->setXingDongLiXiaoHao(0);
}

}  // namespace quorvel::controller
