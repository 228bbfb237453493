/*
 * Runs the arena between server messages, the arena model and two screens. Messages are written
 * into the model; the model's change events then redraw whichever screen is on stage, so a message
 * handler seldom touches a view itself. Button presses go the other way: they are checked against
 * the model, confirmed in a box where gold is spent, and sent as a costly request with a test that
 * picks out the Arena message answering it. The redraw methods do nothing while their screen or
 * the model is absent, so they may be called at any time.
 */
#include "client/controller/ArenaController.h"

#include "client/controller/FightAnswer.h"

#include <utility>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/model/ArenaModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/arena/JingJiChangPaiMingView.h"
#include "client/view/arena/JingJiChangView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::ArenaModel;
using model::ArenaPlayerModel;
using model::Model;
using utils::Value;
using view::arena::JingJiChangPaiMingView;
using view::arena::JingJiChangView;

ArenaController::ArenaController(std::string name) : Controller(std::move(name)) {}
ArenaController::~ArenaController() = default;

void ArenaController::initEventWatcher() {
  // Boxes that already have a confirm function are kept, and so are hooks given through setHooks;
  // only what is still lacking is taken from the context.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  if (!mHooksGiven && hasContext()) mHooks = arena::Hooks::of(ctx());
  watch<::xp::data::Arena>([this](const ::xp::data::Arena& m) { updateArena(m); });
  watch<::xp::data::ArenaTop10>([this](const ::xp::data::ArenaTop10& m) { updateArenaTop10(m); });
  watch<::xp::data::ArenaLoss>([this](const ::xp::data::ArenaLoss& m) {
    if (mHooks.notice)
      mHooks.notice(
          utils::StringFomart::formatString(text("MainMessage2"), m.winnername(), m.rank()));
  });
  if (auto model = arena())
    watchModel(model, Model::CHANGE, [this](platform::display::Event& e) {
      const auto* data = e.dataAs<Value>();
      if (!data) return;
      // The name tells which part of the model changed. The arena's own record passes its change
      // on, so only the fields it names are redrawn. Target and top-ten entries are known by how
      // their name begins, since rfind with position 0 matches at the start alone, and they redraw
      // their whole list.
      const std::string& name = data->get("name").asText();
      if (name == "Arena")
        updateJingJiChangView(data);
      else if (name.rfind(ArenaModel::SubModelType_ArenaTarget, 0) == 0)
        updateJingJiChangView2();
      else if (name.rfind(ArenaModel::SubModelType_ArenaTop10, 0) == 0)
        updateJingJiChangPaiMingView();
    });
}

// Null without a context or its models; the callers test for it before they go on.
std::shared_ptr<ArenaModel> ArenaController::arena() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().arenaModel();
}

// ---- messages ---------------------------------------------------------------

void ArenaController::updateArena(const ::xp::data::Arena& m) {
  auto model = arena();
  if (!model) return;
  Value::Record update;
  // A protobuf field that was not sent reads as its default, zero for a number. Copying only the
  // fields present keeps such zeros out of the update.
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) Model::put(update, key, value);
  };
  copy(m.has_score(), ArenaModel::Score, m.score());
  copy(m.has_rank(), ArenaModel::Rank, m.rank());
  copy(m.has_win(), ArenaModel::Win, m.win());
  copy(m.has_loss(), ArenaModel::Loss, m.loss());
  copy(m.has_winstreak(), ArenaModel::WinStreak, m.winstreak());
  copy(m.has_winstreakrecord(), ArenaModel::WinStreakRecord, m.winstreakrecord());
  copy(m.has_cd(), ArenaModel::Cd, m.cd());
  copy(m.has_times(), ArenaModel::Times, m.times());
  copy(m.has_scoreaward(), ArenaModel::ScoreAward, int64_t{m.scoreaward()});
  copy(m.has_rankaward(), ArenaModel::RankAward, int64_t{m.rankaward()});
  model->setValues(std::move(update));
  const int n = m.targets_size();
  // A message without targets says nothing about them, so the slots stay as they are. With n
  // targets, slots 0 to n - 1 are filled and the slots from n on are emptied; targets beyond the
  // last slot are ignored.
  if (n > 0) {
    for (int i = 0; i < n && i < ArenaModel::TargetSlots; ++i) updateArenaTarget(i, m.targets(i));
    for (int i = n; i < ArenaModel::TargetSlots; ++i)
      model->removeSubModel(ArenaModel::SubModelType_ArenaTarget,
                            ArenaModel::getArenaTargetSubModelName(i));
    // A shorter list removed entries after the last change: redraw the slots.
    if (n < ArenaModel::TargetSlots) updateJingJiChangView2();
  }
  // Posted only for an award above zero, since the message that answers a claim carries the field
  // as 0.
  if (m.has_rankaward() && m.rankaward() > 0 && mHooks.notice)
    mHooks.notice(utils::StringFomart::formatString(text("MainMessage3"), m.rankaward()));
}

// The fields of a player the message carries; a ranking's rows also carry
// the power, a target's never.
Value::Record ArenaController::playerUpdate(const ::xp::data::ArenaPlayer& p, bool withPower) {
  Value::Record update;
  auto copy = [&update](bool present, auto key, auto value) {
    if (present) Model::put(update, key, value);
  };
  copy(p.has_score(), ArenaPlayerModel::Score, p.score());
  copy(p.has_rank(), ArenaPlayerModel::Rank, p.rank());
  copy(p.has_win(), ArenaPlayerModel::Win, p.win());
  copy(p.has_loss(), ArenaPlayerModel::Loss, p.loss());
  copy(p.has_userid(), ArenaPlayerModel::Userid, p.userid());
  copy(p.has_name(), ArenaPlayerModel::UserName, p.name());
  copy(p.has_figure(), ArenaPlayerModel::Figure, p.figure());
  if (withPower) copy(p.has_power(), ArenaPlayerModel::Power, p.power());
  return update;
}

// Expects the arena model to exist; updateArena has checked it before calling. A slot that already
// has an entry keeps that object and only takes new values.
void ArenaController::updateArenaTarget(int slot, const ::xp::data::ArenaPlayer& p) {
  auto model = arena();
  auto entry = model->getArenaTarget(slot);
  if (!entry) {
    entry = Model::create<ArenaPlayerModel>(ArenaModel::getArenaTargetSubModelName(slot));
    model->addSubModel(ArenaModel::SubModelType_ArenaTarget, entry);
  }
  entry->setValues(playerUpdate(p, false));
}

void ArenaController::updateArenaTop10(const ::xp::data::ArenaTop10& m) {
  auto model = arena();
  if (!model) return;
  // Entries are found by rank, not by their place in the message: a row with rank 4 updates the
  // entry for rank 4 even when it comes first. Ranks the message does not mention keep their
  // entries.
  for (const auto& p : m.players()) {
    auto entry = model->getArenaTop10(p.rank());
    if (!entry) {
      entry = Model::create<ArenaPlayerModel>(ArenaModel::getArenaTop10SubModelName(p.rank()));
      model->addSubModel(ArenaModel::SubModelType_ArenaTop10, entry);
    }
    entry->setValues(playerUpdate(p, true));
  }
}

// ---- screens ----------------------------------------------------------------

void ArenaController::showJingJiChangView() {
  if (auto* v = inStage<JingJiChangView>()) {
    if (!v->visible) v->visible = true;
    return;
  }
  // A second press while the first opening loads takes nothing more.
  if (mState->preloading) return;
  auto model = arena();
  if (!model) return;
  // The pictures to load before the screen opens: the icons of the present targets, the two
  // fallback names, and the lord's small icon if there is one.
  std::vector<std::string> names;
  for (int i = 0; i < ArenaModel::TargetSlots; ++i)
    if (auto t = model->getArenaTarget(i)) names.push_back(t->iconName());
  names.emplace_back(Constants::UnknowItemIconName);
  names.emplace_back("commonHead_000");
  const std::string small = ctx().models().junZhuModel()->kingSmallIconName();
  if (!small.empty()) names.push_back(small);
  utils::AssetsManager* assets = ctx().assetsManagerPtr;
  // Without an assets manager there is nothing to wait for, so the screen opens directly.
  if (!assets) {
    openArena();
    return;
  }
  // Set before the textures are asked for: if the callback came at once, setting it afterwards
  // would leave it true and block each later opening.
  mState->preloading = true;
  mState->preload = assets->holdTextures(std::move(names), scope().guard([this] {
    mState->preloading = false;
    openArena();
  }));
}

void ArenaController::openArena() {
  // The buttons are connected when the screen is built, and both halves are drawn in full when it
  // is shown, because model changes that came while it was off stage were not drawn. Closing it
  // releases the textures held for this opening.
  openView<JingJiChangView>({.shown =
                                 [this](JingJiChangView&) {
                                   ctx().screens().closeView("HuoDong");
                                   updateJingJiChangView();
                                   updateJingJiChangView2();
                                 },
                             .built =
                                 [this](JingJiChangView& v) {
                                   connect(v.onBtnShuaxin, [this] { cb_onBtnShuaXin(); });
                                   connect(v.onBtnPaiMingLingqu, [this] { getRankAward(); });
                                   connect(v.onBtnJiFenLingqu, [this] { getScoreAward(); });
                                   connect(v.onBtnPaiMing,
                                           [this] { showJingJiChangPaiMingView(); });
                                   connect(v.onBtnTiaozhan, [this] { cb_onBtnTiaoZhan(); });
                                   connect(v.onBtnZengjia, [this] { cb_onBtnZengJia(); });
                                 },
                             .closed = [this](JingJiChangView&) { mState->preload.release(); }});
}

// Undoes the hiding done by cb_onBtnTiaoZhan. Nothing happens if the arena screen is no longer on
// stage.
void ArenaController::showForBattle() {
  if (auto* v = inStage<JingJiChangView>()) v->visible = true;
}

void ArenaController::showJingJiChangPaiMingView() {
  openView<JingJiChangPaiMingView>(
      {.shown = [this](JingJiChangPaiMingView&) { updateJingJiChangPaiMingView(); }});
}

void ArenaController::updateJingJiChangView(const Value* change) {
  auto* v = inStage<JingJiChangView>();
  auto model = arena();
  if (!v || !model) return;
  // Without a change record each field counts as present, which gives the full redraw.
  auto present = [&](auto key) { return !change || change->has(key.name); };
  if (present(ArenaModel::Score)) v->setScore(model->score(), model->currentMaxScore());
  if (present(ArenaModel::Rank)) v->setRank(model->rank());
  if (present(ArenaModel::Win)) v->setWin(model->win());
  if (present(ArenaModel::Loss)) v->setLoss(model->loss());
  if (present(ArenaModel::WinStreak)) v->setWinStreak(model->winStreak());
  if (present(ArenaModel::WinStreakRecord)) v->setWinStreakRecord(model->winStreakRecord());
  if (present(ArenaModel::Times)) v->setTimes(model->times());
  // From here on everything is drawn whatever the change names. The lord's head, name and level
  // come from another model, and the money of the rank award depends on that level as well as on
  // the tier.
  v->setAward(model->scoreAward(), model->rankAward());
  auto lord = ctx().models().junZhuModel();
  v->setKingHead(lord->figure());
  v->setKingName(lord->kingName());
  const int tier = model->currentRankLevel();
  v->setRankAward(ArenaModel::getRankAwardReputation(tier),
                  ArenaModel::getRankAwardMoney(tier, lord->level()),
                  ArenaModel::getRankAwardGiftName(tier));
}

void ArenaController::updateJingJiChangView2() {
  auto* v = inStage<JingJiChangView>();
  auto model = arena();
  if (!v || !model) return;
  // Becomes true once a slot holds a target with a name; an entry with an empty name does not
  // count as an opponent.
  bool any = false;
  for (int i = 0; i < ArenaModel::TargetSlots; ++i) {
    auto t = model->getArenaTarget(i);
    if (t) {
      v->setTarget(i, t->userName(), t->figure(), t->rank(), t->score(), t->win(), t->loss());
      any = any || !t->userName().empty();
    } else {
      v->setTarget(i, "", 0, 0, 0, 0, 0);
    }
  }
  // With no opponent to choose, a selection left from the former list is dropped and the challenge
  // button is disabled.
  if (!any) v->cancelSelect();
  v->setBtnTiaozhanEnabled(any);
}

void ArenaController::updateJingJiChangPaiMingView() {
  auto* v = inStage<JingJiChangPaiMingView>();
  auto model = arena();
  if (!v || !model) return;
  v->setTop10List(model->top10ListCollection());
  v->setRank(model->rank());
  // The power total is brought into int range by saturation, so a very large total shows as the
  // largest int instead of wrapping to a wrong number.
  v->setPower(utils::saturate_cast<int>(ctx().models().militaryModel()->totalArmyUnitsPower()));
}

// ---- requests ---------------------------------------------------------------

void ArenaController::buyWithGold(int cost, const char* tipKey,
                                  const google::protobuf::Message& request, CostlyRequest& costly,
                                  CostlyRequest::Answer answer) {
  const int gold = utils::saturate_cast<int>(ctx().models().junZhuModel()->gold());
  // Gold equal to the cost is enough: at a cost of 10, a lord with 10 gold gets the confirm box
  // and one with 9 gets the box for too little gold.
  if (gold < cost) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  if (!mBoxes.confirm) return;
  // The request is often a temporary of the caller, gone by the time the player confirms, so the
  // callback holds its own copy. New() makes a message of the same concrete type although only the
  // base class is known here. The costly request is captured by reference and must therefore be a
  // member of this controller, as it is for both purchases.
  std::shared_ptr<google::protobuf::Message> copy(request.New());
  copy->CopyFrom(request);
  mBoxes.confirm(
      utils::StringFomart::formatString(text(tipKey), cost, gold),
      scope().guard([&costly, copy, answer = std::move(answer)] { costly.send(*copy, answer); }),
      nullptr);
}

// The answer test asks for targets because other Arena messages, such as one that only updates the
// score, may arrive while the request is pending.
void ArenaController::cb_onBtnShuaXin() {
  // New opponents come as the arena with its targets.
  buyWithGold(RefreshArenaTargetsCost, "RefreshArenaTargetsTip", ::xp::req::RefreshArenaTargets{},
              mRefresh, CostlyRequest::when<::xp::data::Arena>([](const ::xp::data::Arena& m) {
                return m.targets_size() > 0;
              }));
}

void ArenaController::cb_onBtnZengJia() {
  auto model = arena();
  if (!model) return;
  // The purchase shows as the challenges left rising.
  buyWithGold(
      AddArenaTimesCost, "AddArenaTimesTip", ::xp::req::AddArenaTimes{}, mAddTimes,
      CostlyRequest::when<::xp::data::Arena>([before = model->times()](const ::xp::data::Arena& m) {
        return m.has_times() && m.times() > before;
      }));
}

void ArenaController::cb_onBtnTiaoZhan() {
  auto* v = inStage<JingJiChangView>();
  auto model = arena();
  if (!v || !model) return;
  // The checks run in order and the first that fails ends the press: being in the city, an active
  // army, challenges left, then a target in the selected slot. A missing hook counts as a failed
  // check.
  if (!mHooks.inCity || !mHooks.inCity()) return;
  if (!mHooks.hasActiveArmy || !mHooks.hasActiveArmy()) {
    // Without an active army the player is offered the formation screen instead of a fight.
    if (mBoxes.confirm)
      mBoxes.confirm(text("NoArmyUnit"), scope().guard([this] {
        if (mHooks.showFormation) mHooks.showFormation();
      }),
                     nullptr);
    return;
  }
  // With no challenges left, the press turns into an offer to buy more. The fight is not sent
  // afterwards; the player has to press again.
  if (model->times() <= 0) {
    cb_onBtnZengJia();
    return;
  }
  auto target = model->getArenaTarget(v->selectedTargetIndex());
  if (!target) return;
  ::xp::req::ArenaPK request;
  request.set_targetiid(target->userid());
  const int64_t lordId = ctx().models().junZhuModel()->id();
  // The event is reported and the screen hidden only once the request has really gone out. If send
  // refuses, the arena stays visible, as no fight would come to show it again.
  if (!mChallenge.send(request, fightAnswer(lordId, target->userid()), v->mBtn_Tiaozhan.ptr()))
    return;
  EventReport::instance().event("EVENT_ARENA");
  v->visible = false;
}

void ArenaController::getRankAward() {
  auto model = arena();
  // Without a waiting award nothing is sent.
  if (!model || model->rankAward() == 0) return;
  ::xp::req::ArenaAward request;
  request.set_awardtype(::xp::req::RANK_AWARD);
  // This method is public and may run without the screen; the request then goes out with no button
  // attached.
  auto* v = inStage<JingJiChangView>();
  // The award taken shows as none waiting any more.
  mClaim.send(request, CostlyRequest::when<::xp::data::Arena>([](const ::xp::data::Arena& m) {
                // The presence test matters: an absent rankaward also reads as 0, so without it an
                // unrelated Arena message would pass for the answer.
                return m.has_rankaward() && m.rankaward() == 0;
              }),
              v ? v->mBtn_Lingqu.ptr() : nullptr);
}

// Works as getRankAward does, for the score award and its own button. Both claims go through the
// same mClaim, so they share whatever state that request keeps.
void ArenaController::getScoreAward() {
  auto model = arena();
  if (!model || model->scoreAward() == 0) return;
  ::xp::req::ArenaAward request;
  request.set_awardtype(::xp::req::SCORE_AWARD);
  auto* v = inStage<JingJiChangView>();
  mClaim.send(request, CostlyRequest::when<::xp::data::Arena>([](const ::xp::data::Arena& m) {
                // As with the rank award, the zero counts only when the field was really sent.
                return m.has_scoreaward() && m.scoreaward() == 0;
              }),
              v ? v->mBtn_Lingqu2.ptr() : nullptr);
}

}  // namespace quorvel::controller
