/*
 * Runs the gift tiers' screen and the purchase of gold. Server messages go into the cash-gift
 * model, and changes of that model and of the lord's redraw whichever screen is on stage. A
 * purchase passes from the packages screen to buy, which sets up a listener and a confirmation box
 * before handing the amount to the channel controller; its events come back through onPayEvent.
 * The shown gold is read from the lord's model and never raised here.
 */
#include "client/controller/CashController.h"

#include <utility>

#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/controller/ZarnController.h"
#include "client/model/CashGiftModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/shop/ChongZhiAllView.h"
#include "client/view/shop/ChongZhiView.h"
#include "client/xp/Messages.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using utils::Value;
using view::shop::ChongZhiAllView;

CashController::CashController(std::string name) : Controller(std::move(name)) {}
CashController::~CashController() = default;

void CashController::initEventWatcher() {
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  watch<::xp::data::CashGift>([this](const ::xp::data::CashGift& m) { updateCashGift(m); });
  if (!hasContext() || !ctx().modelsPtr) return;
  watchModel(ctx().models().junZhuModel(), model::Model::CHANGE,
             [this](platform::display::Event& e) {
               const auto* data = e.dataAs<Value>();
               if (!data) return;
               // A change's data is tested for the fields it carries: current gold concerns the
               // packages screen, the accumulated gold the tiers' progress.
               if (data->has(model::JunZhuModel::Gold.name)) updateChongZhiAllView();
               if (data->has(model::JunZhuModel::AccGold.name)) updateChongZhiView();
             });
  watchModel(ctx().models().cashGiftModel(), model::Model::CHANGE,
             [this](platform::display::Event&) { updateChongZhiView(); });
}

// A controller given through setZarn goes first; otherwise the registered one is looked up.
// Callers must expect null when there is neither.
std::shared_ptr<ZarnController> CashController::zarn() {
  if (mZarn) return mZarn;
  if (hasContext() && ctx().controllersPtr && ctx().controllers().registered("Zarn"))
    return ctx().controllers().getControllerAs<ZarnController>("Zarn");
  return nullptr;
}

void CashController::updateCashGift(const ::xp::data::CashGift& m) {
  using model::CashGiftModel;
  Value::Record update;
  // A field missing from the message is not put into the update, so a partial message doesn't
  // overwrite known values with zeros.
  auto copy = [&update](bool present, auto key, int value) {
    if (present) model::Model::put(update, key, value);
  };
  copy(m.has_flags(), CashGiftModel::Flags, m.flags());
  copy(m.has_time1(), CashGiftModel::Time1, m.time1());
  copy(m.has_time2(), CashGiftModel::Time2, m.time2());
  copy(m.has_time3(), CashGiftModel::Time3, m.time3());
  copy(m.has_time4(), CashGiftModel::Time4, m.time4());
  ctx().models().cashGiftModel()->setValues(std::move(update));
}

void CashController::showChongZhiView() {
  using view::shop::ChongZhiView;
  openView<ChongZhiView>({.shown = [this](ChongZhiView&) { updateChongZhiView(); },
                          .built =
                              [this](ChongZhiView& v) {
                                connect(v.onBtnLingQu, [this](int i) { cb_onBtnLingQu(i); });
                                connect(v.onBtnChaKan, [this](int i) { cb_onBtnChaKan(i); });
                                connect(v.onBtnChongZhi, [this] { showChongZhiAllView(); });
                              }});
}

void CashController::updateChongZhiView() {
  auto* v = inStage<view::shop::ChongZhiView>();
  if (!v) return;
  auto gifts = ctx().models().cashGiftModel();
  for (int i = 0; i < view::shop::ChongZhiView::Tiers; ++i)
    v->setGift(i, gifts->isGiftActive(i), gifts->isGiftdelivered(i));
  // Progress is measured by the gold accumulated through recharging, not by the gold now held.
  v->setProgress(model::CashGiftModel::progress(
      static_cast<double>(ctx().models().junZhuModel()->get(model::JunZhuModel::AccGold)),
      gifts->cashGoldLevels()));
}

void CashController::cb_onBtnLingQu(int index) {
  if (index < 0 || index >= model::CashGiftModel::Tiers) return;
  ::xp::req::GetCashGift request;
  // Tiers count from 0 here and from 1 in the request: index 2 is sent as 3.
  request.set_cashindex(index + 1);
  auto* v = inStage<view::shop::ChongZhiView>();
  // The claim shows as the tier's claimed flag set.
  mClaim.send(request,
              CostlyRequest::when<::xp::data::CashGift>([index](const ::xp::data::CashGift& m) {
                // Each tier has its own bit: index 2 tests 1 << 2, which is 4, so flags of 5
                // confirm the claim and flags of 3 do not.
                return m.has_flags() && (m.flags() & (1 << index)) != 0;
              }),
              v ? v->claimButton(index) : nullptr);
}

void CashController::showChongZhiAllView() {
  openView<ChongZhiAllView>(
      {.shown = [this](ChongZhiAllView&) { updateChongZhiAllView(); },
       .built =
           [this](ChongZhiAllView& v) { connect(v.onBtnBuy, [this](int rmb) { buy(rmb); }); }});
}

void CashController::updateChongZhiAllView() {
  auto* v = inStage<ChongZhiAllView>();
  if (!v) return;
  v->setGold(model::Model::saturatedInt32(Value(ctx().models().junZhuModel()->gold())));
  auto z = zarn();
  // Without a channel controller the buttons stay on, and buy then returns without doing anything.
  v->setBuyEnabled(!(z && z->payInFlight()));
}

void CashController::buy(int rmb) {
  auto z = zarn();
  if (rmb <= 0 || !z) return;
  // Checked again at the click, since the buttons' state dates from the last refresh.
  if (z->payInFlight()) {
    platform::runtime::trace("[Cash] a payment is in flight; this one is refused");
    return;
  }
  // The listener is added once in a session; a second purchase finds it set, so an answer is not
  // reported twice.
  if (!mState->payWatch)
    mState->payWatch =
        z->addPayListener(scope().guard([this](ZarnController::PayEvent event, int code) {
          onPayEvent(static_cast<int>(event), code);
        }));
  // The box names the amount and the gold it buys; only its OK pays.
  z->confirmPayment = scope().guard([this](int amount, std::function<void()> confirm) {
    // The gold named is the amount times GoldPerUnit: for an amount of 6, six times that rate.
    const std::string tip = utils::StringFomart::formatString(
        text("PayConfirmTip"), amount, amount * ChongZhiAllView::GoldPerUnit);
    if (paymentBox) {
      paymentBox(tip, std::move(confirm));
    } else if (ctx().controllersPtr) {
      ctx().controllers().messageController()->showPaymentBox(tip, std::move(confirm));
    }
  });
  // Comes last, when the listener and the confirmation step are both in place.
  z->pay(rmb);
}

void CashController::onPayEvent(int event, int code) {
  // Done before the return below, so each payment event renews the buttons, not just a failure. A
  // code of 0 needs no box.
  updateChongZhiAllView();
  if (event != static_cast<int>(ZarnController::PayEvent::Answered) || code == 0) return;
  const char* key =
      code == platform::channel::ChannelSdk::PayCancelledCode ? "PayCancelledTip" : "PayFailedTip";
  if (mBoxes.simple) mBoxes.simple(text(key));
}

}  // namespace quorvel::controller
