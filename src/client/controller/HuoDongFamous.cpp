// The famous generals of the event controller: their state, their screen
// with the heads it holds, the pick, the challenge, the purchase of a
// challenge and the refresh of the five.
#include "client/controller/HuoDongController.h"

#include "client/controller/FightAnswer.h"
#include "client/model/FamousModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/StringFomart.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/MingJiangZhuanView.h"
#include "client/view/main/Pictures.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"

namespace quorvel::controller {

using model::FamousModel;
using model::Model;
using utils::StringFomart;
using utils::Value;
using view::event::MingJiangZhuanView;

namespace {
// An id of 0 or less stands for an empty slot and gives null without a table lookup; callers treat
// null as nothing to show.
const Value* famousRecord(int id) {
  return id > 0 ? model::TableSource::record("famous", Value(id)) : nullptr;
}
}  // namespace

// Turns a push into a model update holding only the fields the message carries. A push with just
// wintimes = 3 hands over that single entry, not zeros for the other fields.
void HuoDongController::updateFamous(const ::xp::data::Famous& m) {
  Value::Record update;
  // The presence flag matters because the getter of an unset field returns its default, which
  // would otherwise be written as if the server had sent it.
  auto copy = [&update](bool present, auto key, int value) {
    if (present) Model::put(update, key, value);
  };
  copy(m.has_refreshtimes(), FamousModel::RefreshTimes, m.refreshtimes());
  copy(m.has_maxtimes(), FamousModel::MaxTimes, m.maxtimes());
  copy(m.has_wintimes(), FamousModel::WinTimes, m.wintimes());
  copy(m.has_famous1(), FamousModel::Famous1, m.famous1());
  copy(m.has_famous2(), FamousModel::Famous2, m.famous2());
  copy(m.has_famous3(), FamousModel::Famous3, m.famous3());
  copy(m.has_famous4(), FamousModel::Famous4, m.famous4());
  copy(m.has_famous5(), FamousModel::Famous5, m.famous5());
  copy(m.has_finishflag(), FamousModel::FinishFlag, m.finishflag());
  famous()->setValues(std::move(update));
}

void HuoDongController::holdFamousHeads() {
  // One set held: the heads of the five now, the previous set released.
  std::vector<std::string> heads;
  auto model = famous();
  // Slots count from 1. An empty slot adds no name, so three filled slots give a list of three.
  for (int slot = 1; slot <= FamousModel::Slots; ++slot)
    if (const auto* record = famousRecord(model->famous(slot)))
      heads.push_back(view::main::generalHeadName(model::recordInt(record, "icon")));
  // The same names in the same order keep the current hold, so a change of counters alone does not
  // drop and reload the textures.
  if (mState->heads.held() && heads == mState->heads.names()) return;
  // Released before the check below, so an empty list or a missing assets manager ends with
  // nothing held instead of the old set.
  releaseFamousHeads();
  if (ctx().assetsManagerPtr && !heads.empty())
    mState->heads = ctx().assetsManager().holdTextures(std::move(heads));
}

void HuoDongController::releaseFamousHeads() { mState->heads = {}; }

void HuoDongController::showMingJiangZhuanView() {
  // Requested ahead of opening, so the heads are already on their way when shown draws the slots.
  holdFamousHeads();
  openView<MingJiangZhuanView>({.shown =
                                    [this](MingJiangZhuanView&) {
                                      updateMingJiangZhuanView();
                                      // The hub goes only once this screen is shown and filled in.
                                      closeView<view::event::HuoDongView>();
                                    },
                                .built =
                                    [this](MingJiangZhuanView& v) {
                                      connect(v.onBtnRefresh, [this] { onBtnFamousRefresh(); });
                                      connect(v.onBtnAdd, [this] { onBtnFamousAddTimes(); });
                                      connect(v.onBtnFamous,
                                              [this](int slot) { onBtnFamousChallenge(slot); });
                                    },
                                .closed =
                                    [this](MingJiangZhuanView&) {
                                      // With the pick back at 0, challengeFamous refuses to send,
                                      // so a challenge has to go out before this screen closes.
                                      mState->currFamous = 0;
                                      mState->currFamousIndex = 0;
                                      // Drops the delayed redraw that a model change may have left
                                      // waiting.
                                      mState->famousRefresh = {};
                                      releaseFamousHeads();
                                    }});
}

void HuoDongController::updateMingJiangZhuanView() {
  auto* v = inStage<MingJiangZhuanView>();
  if (!v) return;
  auto model = famous();
  for (int slot = 1; slot <= FamousModel::Slots; ++slot) {
    // A fresh value for each slot, so an empty slot does not show the stars or rewards of the one
    // before it.
    MingJiangZhuanView::Famous f;
    if (const auto* record = famousRecord(model->famous(slot))) {
      f.name = record->get("name").asText();
      f.figure = model::recordInt(record, "icon");
      f.stars = model::recordInt(record, "star");
      f.exp = model::recordInt(record, "exp");
      f.money = model::recordInt(record, "money");
      f.itemNum = model::recordInt(record, "itemNum");
      f.done = model->isDone(slot);
    } else {
      f.name = "无";
    }
    v->setFamous(slot, f);
  }
  v->setTimes(model->challengesLeft());
  // Also disabled while a purchase is unanswered, so the button follows the request as well as the
  // model.
  v->setBtnAddTimesEnabled(model->canBuyTimes() && !mFamousBuy.inFlight());
  v->setRefreshTimes(model->freeRefreshLeft());
}

// Checks the slot, the army and the challenges left, then records the pick and opens the pre-fight
// screen. No request goes out here; challengeFamous sends it later from the recorded pick.
void HuoDongController::onBtnFamousChallenge(int slot) {
  if (!inStage<MingJiangZhuanView>() || slot < 1 || slot > FamousModel::Slots) return;
  if (!ctx().models().militaryModel()->hasAcitveArmyUnit()) {
    if (mBoxes.confirm)
      mBoxes.confirm(text("NoArmyUnit"), scope().guard([this] { showFormation(); }), nullptr);
    return;
  }
  auto model = famous();
  // With 5 challenges allowed and 5 won, the tap turns into an offer to buy more, or a message if
  // none can be bought. The pick is not recorded in either case.
  if (model->maxTimes() <= model->winTimes()) {
    if (model->canBuyTimes())
      onBtnFamousAddTimes();
    else if (mBoxes.simple)
      mBoxes.simple(text("FamousTimesOver"));
    return;
  }
  // Slot and general id are both copied at the tap, so a later change of the five does not alter
  // what challengeFamous sends.
  mState->currFamousIndex = slot;
  mState->currFamous = model->famous(slot);
  showPreFight(FightTypeFamous);
}

void HuoDongController::challengeFamous() {
  const int index = mState->currFamousIndex, id = mState->currFamous;
  if (index < 1 || index > FamousModel::Slots || id <= 0) return;
  ::xp::req::ChallengeFamous request;
  request.set_index(index);
  request.set_famous(id);
  // The pick is cleared only after the send is accepted; a refused send keeps it for another try.
  if (!mFamousChallenge.send(request, fightAnswer(ctx().models().junZhuModel()->id()))) return;
  mState->currFamous = 0;
  mState->currFamousIndex = 0;
}

void HuoDongController::onBtnFamousAddTimes() {
  auto* v = inStage<MingJiangZhuanView>();
  if (!v) return;
  const auto settings = FamousModel::settings();
  if (!settings) return;
  const int cost = settings->buyCost;
  const int64_t held = gold();
  // Holding exactly the cost is enough.
  if (held < cost) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  if (!mBoxes.confirm) return;
  mBoxes.confirm(StringFomart::formatString(text("FamousAddTimesCostTip"), cost,
                                            famous()->buyTimesLeft(), held),
                 scope().guard([this] {
                   // Looked up again because the screen may have closed while the box was open;
                   // the request then goes out without a button.
                   auto* shown = inStage<MingJiangZhuanView>();
                   // The purchase shows as the challenges allowed rising.
                   mFamousBuy.send(::xp::req::AddFamousTimes{},
                                   CostlyRequest::when<::xp::data::Famous>(
                                       [before = famous()->maxTimes()](const auto& m) {
                                         // Compared with the count at the moment of agreeing: with
                                         // 5 before, a push of 6 settles the purchase, while a
                                         // push of 5 or one without maxtimes does not.
                                         return m.has_maxtimes() && m.maxtimes() > before;
                                       }),
                                   shown ? shown->mBtn_ZengJia.ptr() : nullptr);
                 }),
                 nullptr);
}

void HuoDongController::onBtnFamousRefresh() {
  auto* v = inStage<MingJiangZhuanView>();
  if (!v) return;
  const auto settings = FamousModel::settings();
  if (!settings) return;
  // Shared by the free and the paid path. The count to compare with is read when this runs, so
  // after a box it is the count at the moment of agreeing.
  auto send = [this] {
    auto* shown = inStage<MingJiangZhuanView>();
    // The refresh shows as the count of refreshes rising.
    mFamousRefresh.send(
        ::xp::req::AddFamousRefreshTimes{},
        CostlyRequest::when<::xp::data::Famous>([before = famous()->refreshTimes()](const auto& m) {
          return m.has_refreshtimes() && m.refreshtimes() > before;
        }),
        shown ? shown->mBtn_ShuaXin.ptr() : nullptr);
  };
  // A free one goes at once; one refresh in flight, so a second tap on the
  // last free one cannot buy the next.
  if (famous()->refreshTimes() < settings->freeRefreshTimes) {
    // With 3 free refreshes, counts 0 to 2 go out here without a box, and a count of 3 falls
    // through to the paid path.
    send();
    return;
  }
  // Keeps a second price box from opening while an earlier refresh is still unanswered.
  if (mFamousRefresh.inFlight()) return;
  const int cost = settings->refreshCost;
  const int64_t held = gold();
  if (held < cost) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  if (mBoxes.confirm)
    mBoxes.confirm(StringFomart::formatString(text("FamousRefreshCostTip"), cost, held),
                   scope().guard(send), nullptr);
}

}  // namespace quorvel::controller
