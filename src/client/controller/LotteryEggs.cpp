// The egg smashing of the lottery controller: its state message, the four
// screens, the blow's gold test, the smash, the award's claim, the
// milestones and the ranking.
//
// A smash charges the price of lotteryCost on the server's side, and its
// request names no price: a paid smash is confirmed once, at its first
// blow, and only one smash is in flight. The smashing screen ends its blows
// when it closes, so no smash leaves after a close.
#include <algorithm>

#include "client/Constants.h"
#include "client/controller/LotteryController.h"
#include "client/model/AwardModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SFLotteryModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/view/event/ZaDanHuoDeView.h"
#include "client/view/event/ZaDanPaiHangView.h"
#include "client/view/event/ZaDanView.h"
#include "client/view/event/ZaDanZaDanView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::Model;
using model::SFLotteryModel;
using utils::Value;
using view::event::ZaDanHuoDeView;
using view::event::ZaDanPaiHangView;
using view::event::ZaDanView;
using view::event::ZaDanZaDanView;

namespace {
// All three award kinds travel in the same GetSFLotteryAward request and share mEggClaim, so a
// milestone, a smash award and a rank award are told apart by this number alone.
constexpr int SmashAward = 1;
constexpr int MilestoneAward = 2;
constexpr int RankAward = 3;
}  // namespace

std::shared_ptr<SFLotteryModel> LotteryController::eggModel() const {
  // Without a session context or its models there is no egg model. Callers test for null and then
  // do nothing, except the award screen's refresh, which closes that screen.
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().findModelAs<SFLotteryModel>("SFLottery");
}

// ---- the state message ------------------------------------------------------------

void LotteryController::updateSFLottery(const ::xp::data::SFLottery& m) {
  auto model = eggModel();
  if (!model) return;
  Value::Record update;
  // Only fields the message carries enter the record, so a partial message does not write defaults
  // for the rest.
  if (m.has_enable()) Model::put(update, SFLotteryModel::Enable, m.enable());
  if (m.has_redpoint()) Model::put(update, SFLotteryModel::RedPoint, m.redpoint());
  if (m.has_accredpoint()) Model::put(update, SFLotteryModel::AccRedPoint, m.accredpoint());
  if (m.has_times()) Model::put(update, SFLotteryModel::Times, m.times());
  if (m.has_extawardflags()) Model::put(update, SFLotteryModel::ExtAwardFlags, m.extawardflags());
  if (m.has_award()) {
    // The message is only borrowed for this call, so the award is copied into an object the stored
    // value can share and keep.
    auto award = std::make_shared<::xp::data::Award>(m.award());
    update.insert_or_assign(model::PendingAward::AwardKey, Value(Value::MessagePtr(award)));
  }
  if (m.has_endtime()) Model::put(update, SFLotteryModel::EndTime, m.endtime());
  if (m.has_accredpointrank())
    Model::put(update, SFLotteryModel::AccRedPointRank, m.accredpointrank());
  if (m.has_rankaward()) Model::put(update, SFLotteryModel::RankAward, m.rankaward());
  // The model takes the award before the reveal opens below: updateZaDanHuoDeView reads it from
  // the model and closes the screen when it finds none.
  model->setValues(std::move(update));
  // An award that comes while no smash is waited for is stored without opening anything;
  // showZaDanView reveals it when the event screen is next shown. A message with only a risen
  // count answers the request but leaves this flag set until the award field comes.
  if (m.has_award() && mState->isWaitSFLotteryResult) {
    mState->isWaitSFLotteryResult = false;
    showZaDanHuoDeView();
  }
}

// Each refresh returns at once when its screen is not in stage, so this can run on whatever is
// open. Once the event is switched off, the egg screens close.
void LotteryController::routeEggChange() {
  updateZaDanView();
  updateZaDanZaDanView();
  updateZaDanPaiMingView();
  auto model = eggModel();
  if (model && model->enable() == 0) closeEggScreens();
}

void LotteryController::closeEggScreens() {
  if (inStage<ZaDanView>()) closeView<ZaDanView>();
  if (inStage<ZaDanPaiHangView>()) closeView<ZaDanPaiHangView>();
  if (inStage<ZaDanHuoDeView>()) closeView<ZaDanHuoDeView>();
  // The award screen's closed handler looks this screen up with inStage and skips it when it is
  // gone, so the handler holds whichever of the two closes first.
  if (inStage<ZaDanZaDanView>()) closeView<ZaDanZaDanView>();
}

// ---- the event screen ---------------------------------------------------------------

void LotteryController::showZaDanView() {
  openView<ZaDanView>({.shown =
                           [this](ZaDanView&) {
                             updateZaDanView();
                             auto model = eggModel();
                             // An award still pending, for example because its claim got no
                             // answer, is revealed again here; otherwise the player would have no
                             // way back to it from this screen.
                             if (model && model->awardModel()) showZaDanHuoDeView();
                           },
                       .built =
                           [this](ZaDanView& v) {
                             connect(v.onBtnPaiMing, [this] { showZaDanPaiHangView(); });
                             connect(v.onBtnZaDan, [this] { showZaDanZaDanView(); });
                             connect(v.onBtnLingQu,
                                     [this](int index) { cb_onZaDanBtnLingQu(index); });
                           }});
}

void LotteryController::updateZaDanView() {
  auto* v = inStage<ZaDanView>();
  auto model = eggModel();
  if (!v || !model) return;
  const int64_t now = ctx().models().systemModel()->serverTime();
  // Time left is counted against the server's time. The subtraction saturates instead of
  // overflowing, and an event already over shows zero: an end of 1000 at time 1060 gives -60,
  // raised to 0.
  v->setLeftTime(std::max<int64_t>(0, utils::saturating_sub(model->endTime(), now)));
  // The model counts milestones from 0 and the screen from 1, so index 2 here is the third
  // milestone, the one the loop below handles as i = 3.
  v->setRedPoint(model->redPoint(), model->getAccAwardPoints(2));
  for (int i = 1; i <= ZaDanView::Milestones; ++i) {
    const int points = model->getAccAwardPoints(i - 1);
    const bool got = model->isAccAwardGot(i - 1);
    // A milestone worth 0 points counts as absent and stays disabled. With 30 points needed, 29
    // leaves the button off and 30 turns it on, unless it was already taken or any egg claim is in
    // flight, since all share mEggClaim.
    v->setBtnLingQuEnabled(
        i, points > 0 && model->redPoint() >= points && !got && !mEggClaim.inFlight());
    v->setAccAward(i, itemIconOf(model->getAccAwardItem(i - 1)), got);
  }
  v->setTanHaoVisible(model->rankAward() > 0);
}

void LotteryController::cb_onZaDanBtnLingQu(int index) {
  auto model = eggModel();
  if (!model) return;
  const int points = model->getAccAwardPoints(index - 1);
  // Zero needs its own test: a missing milestone would otherwise pass the comparison with any
  // score of 0 or more and send a claim for nothing.
  if (points == 0 || model->redPoint() < points) return;
  ::xp::req::GetSFLotteryAward request;
  request.set_awardtype(MilestoneAward);
  // The request names the milestone by its point threshold, not by its index.
  request.set_targetpt(points);
  // The milestone claimed shows as a flag of the claimed milestones set.
  mEggClaim.send(request, CostlyRequest::when<::xp::data::SFLottery>(
                              [before = model->get(model::SFLotteryModel::ExtAwardFlags)](
                                  const ::xp::data::SFLottery& m) {
                                // The old flags are captured at sending, because the model may
                                // hold the new ones later. With 1 stored, a message repeating 1
                                // leaves the claim waiting, while one carrying 3 answers it.
                                return m.has_extawardflags() && m.extawardflags() != before;
                              }));
}

// ---- the smashing screen ------------------------------------------------------------

void LotteryController::showZaDanZaDanView() {
  openView<ZaDanZaDanView>({.shown = [this](ZaDanZaDanView&) { updateZaDanZaDanView(); },
                            .built =
                                [this](ZaDanZaDanView& v) {
                                  connect(v.onBtnDan, [this] { cb_onBtnDan(); });
                                  // Two functions are named hitEgg: cb_onBtnDan calls the view's,
                                  // which plays a blow, and the view's onFinish calls the
                                  // controller's, which sends the request.
                                  connect(v.onFinish, [this] { hitEgg(); });
                                }});
}

void LotteryController::updateZaDanZaDanView() {
  auto* v = inStage<ZaDanZaDanView>();
  auto model = eggModel();
  if (!v || !model) return;
  const auto cost = model->lotteryCost();
  v->setCost(cost.value_or(0));
  v->setLeftGold(gold());
  // A missing price shows as 0 yet marks the eggs as paid, so an unknown cost is not presented as
  // free. A known price of 0 gives free eggs, and 50 gives paid ones.
  v->setEggsPaid(!cost || *cost > 0);
}

void LotteryController::cb_onBtnDan() {
  auto* v = inStage<ZaDanZaDanView>();
  auto model = eggModel();
  if (!v || !model) return;
  const auto cost = model->lotteryCost();
  if (!cost) {
    platform::runtime::trace("[Lottery] the egg smashing has no prices; no blow");
    return;
  }
  // Read once, so the gold tested below is the same amount the box names.
  const int held = gold();
  // Tested at every blow, not just the first. A price of 50 passes with exactly 50 gold held, and
  // a free smash passes with none.
  if (*cost > held) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(*cost);
    return;
  }
  // A paid smash is asked for once, before its first blow lands.
  if (*cost > 0 && v->hitStep() == 0 && !v->isPlayingAnm()) {
    // With no box to ask in, a paid smash does not start, so gold is not spent unasked.
    if (!mBoxes.confirm) return;
    mBoxes.confirm(utils::StringFomart::formatString(text("SFLotteryCostTip"), *cost, held),
                   scope().guard([this] {
                     // The player may have closed the screen while the box was open, so it is
                     // looked up again rather than keeping v. Calling the view's hitEgg directly,
                     // instead of cb_onBtnDan, avoids asking a second time.
                     if (auto* shown = inStage<ZaDanZaDanView>()) shown->hitEgg();
                   }),
                   nullptr);
    return;
  }
  // Reached by free blows and by the later blows of a paid smash, which was confirmed at step 0.
  v->hitEgg();
}

void LotteryController::hitEgg() {
  if (!inStage<ZaDanZaDanView>()) return;
  auto model = eggModel();
  if (!model) return;
  // The smash shows as the count of smashes rising or as what it broke out
  // (an award, or the award field saying there was none).
  const auto answer = CostlyRequest::when<::xp::data::SFLottery>(
      [before = model->get(model::SFLotteryModel::Times)](const ::xp::data::SFLottery& m) {
        // With 4 smashes counted before, a message saying 5 answers the request; one repeating 4
        // with no award field does not.
        return (m.has_times() && m.times() > before) || m.has_award();
      });
  // The wait begins only if the request really went out; a refused send must not make a later,
  // unrelated award message open the reveal.
  if (mSmash.send(::xp::req::SFLottery{}, answer)) mState->isWaitSFLotteryResult = true;
}

// ---- the award ------------------------------------------------------------------------

void LotteryController::showZaDanHuoDeView() {
  openView<ZaDanHuoDeView>({.shown = [this](ZaDanHuoDeView&) { updateZaDanHuoDeView(); },
                            .built =
                                [this](ZaDanHuoDeView& v) {
                                  connect(v.onBtnWanCheng, [this] { cb_onZaDanBtnWanCheng(); });
                                },
                            .closed =
                                [this](ZaDanHuoDeView&) {
                                  // Tied to the closing rather than to the button, so the eggs are
                                  // also renewed when the award screen closes for lack of an
                                  // award.
                                  if (auto* eggs = inStage<ZaDanZaDanView>()) eggs->refreshEggs();
                                }});
}

void LotteryController::updateZaDanHuoDeView() {
  auto* v = inStage<ZaDanHuoDeView>();
  auto model = eggModel();
  if (!v) return;
  auto award = model ? model->awardModel() : nullptr;
  if (!award) {
    // With no award pending there is nothing to show, so the screen closes itself. This runs from
    // its shown handler too, so opening it without an award ends here.
    closeView<ZaDanHuoDeView>();
    return;
  }
  const auto [name, picture] = awardEntry(*award);
  v->setAwardItem(name, picture);
  v->setAwardRedPoint(award->redPoint());
}

void LotteryController::cb_onZaDanBtnWanCheng() {
  ::xp::req::GetSFLotteryAward request;
  request.set_awardtype(SmashAward);
  // The award taken shows as none pending any more.
  mEggClaim.send(request,
                 CostlyRequest::when<::xp::data::SFLottery>([](const ::xp::data::SFLottery& m) {
                   // The award field must be present and empty: an item id of 0 means nothing is
                   // pending, while a message without the field says nothing about the claim.
                   return m.has_award() && m.award().iid() == 0;
                 }));
  // The screen closes without waiting for the answer. The model keeps the award until a state
  // message replaces it, so an unanswered claim can be made again from the event screen.
  closeView<ZaDanHuoDeView>();
}

// ---- the ranking ------------------------------------------------------------------------

void LotteryController::showZaDanPaiHangView() {
  openView<ZaDanPaiHangView>({.shown = [this](ZaDanPaiHangView&) { updateZaDanPaiMingView(); },
                              .built =
                                  [this](ZaDanPaiHangView& v) {
                                    connect(v.onBtnLingQu, [this] { cb_onPaiHangBtnLingQu(); });
                                  }});
}

void LotteryController::cb_onPaiHangBtnLingQu() {
  auto model = eggModel();
  if (!model || model->rankAward() <= 0) return;
  auto* v = inStage<ZaDanPaiHangView>();
  ::xp::req::GetSFLotteryAward request;
  request.set_awardtype(RankAward);
  // The rank award taken shows as none claimable any more.
  mEggClaim.send(request,
                 CostlyRequest::when<::xp::data::SFLottery>([](const ::xp::data::SFLottery& m) {
                   // A message lacking the field does not count as an answer, since reading it
                   // would give the default 0 and look like a taken award.
                   return m.has_rankaward() && m.rankaward() <= 0;
                 }),
                 v ? v->mBtn_Lingqujiangli.ptr() : nullptr);
}

void LotteryController::updateSFLotteryRank(const ::xp::data::SFLotteryRank& m) {
  auto model = eggModel();
  if (!model) return;
  for (const auto& player : m.players()) updateSFLotteryRankPlayer(player);
  Value::Record update;
  // The ranking's end is stored under its own key, apart from the event's EndTime set by
  // updateSFLottery.
  if (m.has_endtime()) Model::put(update, SFLotteryModel::RankEndTime, m.endtime());
  model->setValues(std::move(update));
}

void LotteryController::updateSFLotteryRankPlayer(const ::xp::data::SFLotteryRankPlayer& p) {
  auto model = eggModel();
  if (!model) return;
  // Rows are keyed by rank, so a new player at rank 3 takes over the row of the previous one. A
  // player sent without a rank lands in row 0, which the ranking screen does not read, as its rows
  // start at 1.
  auto row = model->rankPlayerModel(p.has_rank() ? p.rank() : 0);
  using Row = model::SFLotteryRankPlayerModel;
  Value::Record update;
  if (p.has_accredpoint()) Model::put(update, Row::AccRedPoint, p.accredpoint());
  if (p.has_rank()) Model::put(update, Row::Rank, p.rank());
  if (p.has_username()) Model::put(update, Row::Username, p.username());
  if (p.has_figure()) Model::put(update, Row::Figure, p.figure());
  row->setValues(std::move(update));
}

void LotteryController::updateZaDanPaiMingView() {
  auto* v = inStage<ZaDanPaiHangView>();
  auto model = eggModel();
  if (!v || !model) return;
  v->setSelfRank(model->accRedPointRank(), model->accRedPoint(),
                 SFLotteryModel::getRankScore(model->accRedPointRank()));
  v->setBtnLingQuEnabled(model->rankAward() != 0 && !mEggClaim.inFlight());
  for (int r = 1; r <= ZaDanPaiHangView::Rows; ++r) {
    // Screen rows and ranks both count from 1. A rank with no player is blanked, so that a name
    // from an earlier refresh does not linger there.
    auto row = model->getSFLotteryRankPlayerModel(r);
    if (row)
      v->setPlayer(r, row->username(), row->figure(), row->accRedPoint());
    else
      v->setPlayer(r, "", 0, 0);
  }
}

}  // namespace quorvel::controller
