// The world boss of the event controller: its state, its screen, the
// attacks by hand and in automatic mode, the cooldown clear and the
// replenishing.
#include <algorithm>

#include "client/Constants.h"
#include "client/controller/HuoDongController.h"

#include "client/controller/FightAnswer.h"
#include "client/model/ArmyModel.h"
#include "client/model/BossModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/TaoFaDongZhuoView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::BossActivityPlayerModel;
using model::BossModel;
using model::Model;
using utils::StringFomart;
using utils::Value;
using view::event::TaoFaDongZhuoView;

namespace {
// Delays before an automatic try: the usual one, the longer one when the screen reopens after a
// fight, and the short one right after the player turns the mode on.
constexpr int64_t AutoTryMs = 1000;
constexpr int64_t AutoTryAfterFightMs = 3000;
constexpr int64_t AutoTryAtStartMs = 100;
// Searched in this order by autoAllocArmy(), which takes the first one that is built.
constexpr int Barracks[] = {Constants::BuildingBarracks1, Constants::BuildingBarracks2,
                            Constants::BuildingBarracks3};
}  // namespace

// Merges a partial message into the boss model: a field the message lacks keeps its old value. The
// ranking rows are changed first, and the boss's own fields are written last in one setValues
// call.
void HuoDongController::updateBoss(const ::xp::data::Boss& m) {
  auto model = boss();
  Value::Record update;
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) Model::put(update, key, value);
  };
  copy(m.has_id(), BossModel::Id, m.id());
  copy(m.has_armynum(), BossModel::ArmyNum, static_cast<double>(m.armynum()));
  if (m.has_lefttime()) {
    Model::put(update, BossModel::LeftTime, int64_t{m.lefttime()});
    // The end as the server's clock sees it now: a later redraw shows what
    // is left of it.
    Model::put(update, BossModel::EndTime, serverTime() + std::max(0, m.lefttime()));
  }
  copy(m.has_selfcd(), BossModel::SelfCD, m.selfcd());
  copy(m.has_selfscore(), BossModel::SelfScore, static_cast<double>(m.selfscore()));
  copy(m.has_selfrank(), BossModel::SelfRank, m.selfrank());
  copy(m.has_clearcdtimes(), BossModel::ClearCDTimes, m.clearcdtimes());
  // The ranking shows its first RankLines ranks and the rows are named by
  // rank: one of another rank would never be shown nor removed, so a stream
  // of new ranks would grow the model without bound.
  int outside = 0;
  for (const auto& p : m.players()) {
    if (p.rank() < 1 || p.rank() > BossModel::RankLines) {
      ++outside;
      continue;
    }
    const std::string name = BossModel::getPlayerFightInfoSubModelName(p.rank());
    // Null both when the row is missing and when the submodel has another type; either way a new
    // row is added.
    auto row = std::dynamic_pointer_cast<BossActivityPlayerModel>(model->getSubModel(name));
    if (!row) {
      row = Model::create<BossActivityPlayerModel>(name);
      model->addSubModel(BossModel::SubModelType_BossActivityPlayer, row);
    }
    Value::Record r;
    auto put = [&r](bool present, auto key, auto value) {
      if (present) Model::put(r, key, value);
    };
    put(p.has_userid(), BossActivityPlayerModel::Userid, p.userid());
    put(p.has_hurt(), BossActivityPlayerModel::Hurt, static_cast<double>(p.hurt()));
    put(p.has_rank(), BossActivityPlayerModel::Rank, p.rank());
    put(p.has_username(), BossActivityPlayerModel::Username, p.username());
    put(p.has_country(), BossActivityPlayerModel::Country, p.country());
    row->setValues(std::move(r));
  }
  if (outside > 0)
    platform::runtime::trace("boss: " + std::to_string(outside) +
                             " ranking rows of a rank outside 1 to " +
                             std::to_string(BossModel::RankLines) + " dropped");
  // Only a message with the time left shortens the ranking; others update just the rows they
  // carry. With 3 players, the rows from rank 4 to RankLines are removed, which relies on the
  // entries holding ranks 1 to n without gaps.
  if (m.has_lefttime())
    for (int rank = m.players_size() + 1; rank <= BossModel::RankLines; ++rank)
      model->removeSubModel(BossModel::SubModelType_BossActivityPlayer,
                            BossModel::getPlayerFightInfoSubModelName(rank));
  model->setValues(std::move(update));
}

void HuoDongController::showTaoFaDongZhuoView() {
  if (!boss()->isAcitve()) return;
  openView<TaoFaDongZhuoView>(
      {.shown =
           [this](TaoFaDongZhuoView&) {
             // The reopen flag picks the delay, so it must be read before the next line clears it.
             // The try is scheduled even when automatic mode is off; autoAttackDue() checks the
             // mode when the timer fires.
             tryAutoAttackBoss(mState->needReopenBossView ? AutoTryAfterFightMs : AutoTryMs);
             mState->needReopenBossView = false;
             updateTaoFaDongZhuoView();
             updateTaoFaDongZhuoView2();
             closeView<view::event::HuoDongView>();
             ::xp::req::AttentionBoss attention;
             attention.set_attention(1);
             send(attention);
           },
       .built =
           [this](TaoFaDongZhuoView& v) {
             connect(v.onBtnBuBing, [this] { autoAllocArmy(); });
             connect(v.onBtnQingChuLengQue, [this] { onBossClearCD(); });
             connect(v.onBtnTaoFa, [this] { attackBoss(false); });
             connect(v.onBtnShuangBeiTaoFa, [this] { attackBoss(true); });
             connect(v.onBtnZiDongTiaoZhan, [this] { askAutoMode(); });
             // The end of the cooldown frees the double attack button and schedules the next
             // automatic try, including one that was skipped because an attack was still
             // unanswered.
             connect(v.onTimerCD, [this] {
               updateTaoFaDongZhuoView2();
               tryAutoAttackBoss(AutoTryMs);
             });
           },
       .closed =
           [this](TaoFaDongZhuoView&) {
             // A close for a fight sets needReopenBossView first, so automatic mode survives it;
             // any other close ends the mode. The pending try is dropped in both cases.
             if (!mState->needReopenBossView) endAutoMode();
             mState->autoTry = {};
             ::xp::req::AttentionBoss attention;
             attention.set_attention(0);
             send(attention);
           }});
}

// Redraws the figures and the ranking from the model, and closes the screen once the boss is no
// longer active. It does nothing while the screen is not on stage.
void HuoDongController::updateTaoFaDongZhuoView() {
  auto* v = inStage<TaoFaDongZhuoView>();
  if (!v) return;
  auto model = boss();
  if (!model->isAcitve()) {
    closeView<TaoFaDongZhuoView>();
    return;
  }
  auto military = ctx().models().militaryModel();
  const int unitMax = static_cast<int>(ctx().models().junZhuModel()->maxNumInArmyUnit());
  // Replenishing by hand is offered only while some unit has room and automatic mode is off, since
  // each automatic try calls autoAllocArmy() itself.
  v->setBtnBuBingEnable(!military->isAllArmyUnitsFull(unitMax) && !mState->autoMode);
  const int64_t now = serverTime();
  // selfCD is a point in server time, not a duration: an end at 1300 seen at 1000 leaves 300.
  v->setAttackCD(utils::saturating_sub(model->selfCD(), now));
  v->setLeftTime(model->leftTimeAt(now));
  v->setBossArmy(model->armyNum(), model->maxArmyNum());
  v->setSelfInfo(model->selfRank(), model->getAwradScore(model->selfRank()), model->awardExp());
  // Every line is written, an absent rank as blank, so that a removed row does not stay on the
  // screen.
  for (int line = 1; line <= BossModel::RankLines; ++line) {
    if (auto row = model->getBossActivityPlayerModel(line))
      v->setRank(line, row->username(), row->hurt(), model->getAwradScore(line), row->country());
    else
      v->setRank(line, "", 0, 0, 0);
  }
}

// Redraws the level and the attack buttons, apart from the figures, so that the end of the
// cooldown can refresh them alone.
void HuoDongController::updateTaoFaDongZhuoView2() {
  auto* v = inStage<TaoFaDongZhuoView>();
  if (!v) return;
  auto model = boss();
  const bool inCD = model->selfCD() > serverTime();
  const bool goldEnough = gold() >= model->doubleHurtCost();
  const bool ready = ctx().models().militaryModel()->hasAcitveArmyUnit();
  v->setBossLv("lv." + std::to_string(model->bossLevel()));
  // The double attack needs an ended cooldown, uses left, enough gold, an active army unit and no
  // attack in flight. The last test keeps a redraw from enabling the button that mAttack has
  // disabled.
  v->setBtnShuangBeiTaoFaEnabled(
      !inCD &&
      ctx().models().junZhuModel()->get(model::JunZhuModel::DoubleHurtBossTimes) <
          model->doubleHurtTimes() &&
      goldEnough && ready && !mAttack.inFlight());
  v->setGoldEnough(goldEnough);
  // The cooldown is not a condition here, unlike for the double attack.
  v->setBtnTaoFaEnalbed(ready && !mAttack.inFlight());
  v->setBtnZiDongTiaoZhanEnable(!mState->autoMode);
}

// Sends an attack by hand. The double one is checked again here against the model, because the
// button's state may be older: having used as many double attacks as the limit refuses it, while
// gold equal to the cost is enough.
void HuoDongController::attackBoss(bool isDouble) {
  auto model = boss();
  if (!model->isAcitve()) return;
  if (isDouble && (!model->hasRecord() ||
                   ctx().models().junZhuModel()->get(model::JunZhuModel::DoubleHurtBossTimes) >=
                       model->doubleHurtTimes() ||
                   gold() < model->doubleHurtCost()))
    return;
  ::xp::req::AttackBoss request;
  request.set_isdouble(isDouble ? 1 : 0);
  auto* v = inStage<TaoFaDongZhuoView>();
  auto button = v ? (isDouble ? v->mBtn_ShuangBeiTaoFa.ptr() : v->mBtn_TaoFa.ptr()) : nullptr;
  // No opponent is passed, so any fight result with the lord on side 1 settles the request. When
  // the send is refused or fails, the screen stays open and the automatic state is untouched.
  if (!mAttack.send(request, fightAnswer(ctx().models().junZhuModel()->id()), button)) return;
  // The result of a hand attack is played, automatic mode or not.
  mState->autoResultExpected = false;
  closeTaoFaDongZhuoViewForBattle();
}

void HuoDongController::onBossClearCD() {
  auto model = boss();
  const int cost = model->clearCDCost();
  const int64_t held = gold();
  // Gold equal to the cost passes; a cost of 50 with 49 held shows the shortage box instead.
  if (held < cost) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  if (!mBoxes.confirm) return;
  mBoxes.confirm(StringFomart::formatString(text("BossClearCD"), cost, held), scope().guard([this] {
    // The screen and the model are fetched again when the player agrees, since both may have
    // changed while the box was open.
    auto* v = inStage<TaoFaDongZhuoView>();
    // The cooldown cleared shows as the own cooldown's end or the count of
    // clears changing.
    auto model = boss();
    // The cooldown and the count are captured at the moment of sending. If the count was 2, a boss
    // message with 3 settles the request, while one that only changes the army number leaves it in
    // flight.
    mClearCD.send(::xp::req::ClearAttackBossCD{},
                  CostlyRequest::when<::xp::data::Boss>(
                      [cd = model->selfCD(), times = model->clearCDTimes()](const auto& m) {
                        return (m.has_selfcd() && m.selfcd() != cd) ||
                               (m.has_clearcdtimes() && m.clearcdtimes() != times);
                      }),
                  v ? v->mBtn_QingChuLengQue.ptr() : nullptr);
  }),
                 nullptr);
}

// Asks whether to go and fill up an army that is short; a type of 0 means there is nothing to ask.
// Both the replenish button and each automatic try come here.
void HuoDongController::autoAllocArmy() {
  const int shortType = allocArmyShortType();
  if (shortType == 0) return;
  auto army = ctx().models().militaryModel()->getArmyModel(shortType);
  // Before the army list has come, the name comes from the type's record.
  if (!army) {
    army = Model::create<model::ArmyModel>();
    army->setArmyType(shortType);
  }
  const std::string armyName = army->armyName();
  if (!mBoxes.confirm) return;
  mBoxes.confirm(StringFomart::formatString(text("AutoAllocFail"), armyName), scope().guard([this] {
    // The first barracks stands in when none of them has a level above 0.
    int barracks = Constants::BuildingBarracks1;
    for (int id : Barracks)
      if (buildingLevel(id) > 0) {
        barracks = id;
        break;
      }
    showBarracks(barracks);
    // Going to the barracks stops the automatic attacks along with any try still pending.
    endAutoMode();
  }),
                 nullptr);
}

void HuoDongController::askAutoMode() {
  // The box names the cost each automatic attack needs held.
  const auto cost = boss()->autoFightCost();
  if (!cost) {
    platform::runtime::trace("[HuoDong] no boss record 1: no automatic mode");
    return;
  }
  if (!mBoxes.confirm) return;
  mBoxes.confirm(StringFomart::formatString(text("BossAutoModeCost"), *cost, gold()),
                 scope().guard([this] {
                   // The screen may have closed while the box was open; the mode must not start
                   // without it, because the tries run only on stage.
                   if (!inStage<TaoFaDongZhuoView>()) return;
                   mState->autoMode = true;
                   if (auto* v = inStage<TaoFaDongZhuoView>()) {
                     // The buttons are disabled at once instead of waiting for the next redraw.
                     v->setBtnZiDongTiaoZhanEnable(false);
                     v->setBtnBuBingEnable(false);
                   }
                   tryAutoAttackBoss(AutoTryAtStartMs);
                 }),
                 nullptr);
}

// True while the result of an automatic attack is due. A hand attack clears the second flag, so
// its result does not count as automatic even though the mode stays on.
bool HuoDongController::isAutoAttackBoss() const {
  return mState->autoMode && mState->autoResultExpected;
}

void HuoDongController::endAutoMode() {
  mState->autoMode = false;
  mState->autoResultExpected = false;
  mState->autoTry = {};
  if (auto* v = inStage<TaoFaDongZhuoView>()) v->setBtnZiDongTiaoZhanEnable(true);
}

// Schedules one automatic try, and nothing when the screen is not on stage.
void HuoDongController::tryAutoAttackBoss(int64_t delayMs) {
  if (!inStage<TaoFaDongZhuoView>()) return;
  // One try pending: a later schedule takes the earlier one's place.
  mState->autoTry =
      ctx().runtime().timers().setTimeout(delayMs, scope().guard([this] { autoAttackDue(); }));
}

// Makes the automatic attack if everything still allows it when the timer fires. A cooldown, an
// unanswered attack or a missing record only skips this try; too little gold ends the mode.
void HuoDongController::autoAttackDue() {
  mState->autoTry = {};
  if (!mState->autoMode) return;
  auto model = boss();
  // A cooldown ending exactly now counts as over.
  if (model->selfCD() > serverTime()) return;
  // The attack before is unanswered: the next boss state schedules nothing,
  // but the cooldown's end will.
  if (mAttack.inFlight()) return;
  const auto cost = model->autoFightCost();
  if (!cost) return;
  if (*cost > gold()) {
    if (mBoxes.simple) mBoxes.simple(text("BossAutoModeTip"));
    endAutoMode();
    return;
  }
  autoAllocArmy();
  // If the question was answered with yes within the call, the mode has ended and no attack goes
  // out. A box that is still open does not hold the attack back.
  if (!mState->autoMode) return;
  ::xp::req::AttackBoss request;
  request.set_isauto(1);
  // No button is held and the screen stays open, unlike for a hand attack. The result is expected
  // only once the request has gone out.
  if (mAttack.send(request, fightAnswer(ctx().models().junZhuModel()->id())))
    mState->autoResultExpected = true;
}

void HuoDongController::closeTaoFaDongZhuoViewForBattle() {
  if (!inStage<TaoFaDongZhuoView>()) return;
  // Set before the close, because the screen's closed handler reads it to decide whether automatic
  // mode goes on.
  mState->needReopenBossView = true;
  closeView<TaoFaDongZhuoView>();
}

void HuoDongController::openTaoFaDongZhuoViewForBattle() {
  // The flag is left set here: the shown handler needs it to choose the 3000 ms delay, and clears
  // it afterwards.
  if (mState->needReopenBossView) showTaoFaDongZhuoView();
}

}  // namespace quorvel::controller
