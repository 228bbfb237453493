// The score exchange of the shop controller: six offers of generals for
// score, bought one at a time after a box, and refreshed for money. As in
// the trade office, an offer is bought only while its index still holds
// what the box named.
#include <utility>

#include "client/controller/ShopController.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ScoreShopModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/view/shop/JiFenDuiHuanView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::ScoreShopModel;
using utils::StringFomart;
using view::shop::JiFenDuiHuanView;
using view::shop::ScoreOffer;

namespace {

// A general that holds just the template id is enough to look its name up; it is dropped on
// return.
std::string generalName(int tid) {
  auto g = model::Model::create<model::GeneralModel>();
  g->set(model::GeneralModel::Tid, tid);
  return g->generalName();
}

}  // namespace

// The model is updated before the screen, since the refill reads the offers and cd back from it.
// Where the trade office waits for its model's change event, this calls the refill itself.
void ShopController::updateScoreShop(const ::xp::data::ScoreShop& m) {
  if (!ctx().modelsPtr) return;
  ctx().models().scoreShopModel()->apply(m);
  updateJiFenDuiHuanView();
}

void ShopController::showJiFenDuiHuanView() {
  // built connects the buttons and shown fills the screen, so offers pushed while the screen was
  // away are picked up from the model.
  openView<JiFenDuiHuanView>({.shown = [this](JiFenDuiHuanView&) { updateJiFenDuiHuanView(); },
                              .built =
                                  [this](JiFenDuiHuanView& v) {
                                    connect(v.onBtnBuy, [this] { cb_onBtnScoreBuy(); });
                                    connect(v.onBtnRefresh, [this] { cb_onBtnScoreRefresh(); });
                                  }});
}

std::vector<ScoreOffer> ShopController::scoreOffers() const {
  std::vector<ScoreOffer> out;
  for (const auto& item : ctx().models().scoreShopModel()->scoreShopItemsLC()) {
    // A gap in the collection still yields a blank offer, so the list keeps its length and
    // positions. An offer with tid 0 is marked present but gets no name or picture.
    ScoreOffer offer;
    if (item) {
      offer.present = true;
      offer.index = item->index();
      offer.tid = item->tid();
      offer.stren = item->stren();
      offer.price = item->price();
      if (offer.tid != 0) {
        auto g = model::Model::create<model::GeneralModel>();
        g->set(model::GeneralModel::Tid, offer.tid);
        offer.name = g->generalName();
        offer.head = g->figure();
      }
    }
    out.push_back(std::move(offer));
  }
  return out;
}

void ShopController::updateJiFenDuiHuanView() {
  auto* v = inStage<JiFenDuiHuanView>();
  if (!v) return;
  const int64_t now = ctx().models().systemModel()->serverTime();
  // The saturating subtraction stops extreme times from wrapping. The result goes on without the
  // floor of 0 that the trade office sets: cd 4200 at a server time of 5000 arrives as -800.
  v->setCd(utils::saturating_sub(ctx().models().scoreShopModel()->cd(), now));
  v->setScoreShopItems(scoreOffers());
  v->setScore(static_cast<double>(ctx().models().junZhuModel()->get(model::JunZhuModel::Score)));
}

void ShopController::cb_onBtnScoreBuy() {
  auto* v = inStage<JiFenDuiHuanView>();
  if (!v) return;
  const ScoreOffer* selected = v->selectedItem();
  // tid 0 names no general, so such a row ends here without a box.
  if (!selected || selected->tid == 0) return;
  // Capacity before the currency here, unlike the trade office.
  if (generalCapacity() <= generalNumber()) {
    if (mBoxes.simple) mBoxes.simple(text("RecruitOffice_CapacityLimited"));
    return;
  }
  const int64_t score = ctx().models().junZhuModel()->get(model::JunZhuModel::Score);
  // A price equal to the score passes; with 300 held, 301 is the first price refused.
  if (selected->price > score) {
    if (mNotEnoughScore) mNotEnoughScore(selected->price);
    return;
  }
  const std::string resName = text("ResName_Score");
  const std::string tip = StringFomart::formatString(
      text("ShopBuyItemTip"), selected->price, resName, generalName(selected->tid), resName, score);
  if (!mBoxes.confirm) return;
  // Copied out because selected points at an offer the screen handed out, and a push during the
  // box refills the screen's list. The callback works from these values alone.
  const int index = selected->index;
  const int tid = selected->tid, stren = selected->stren, price = selected->price;
  mBoxes.confirm(tip, scope().guard([this, index, tid, stren, price] {
    // The server may have drawn new offers while the box was open.
    auto now = ctx().models().scoreShopModel()->getScoreShopItemMdoel(index);
    // All three values must match what the box named: the same general at another price, say 300
    // turned 350, cancels the purchase, and so does an offer that is gone.
    if (!now || now->tid() != tid || now->stren() != stren || now->price() != price) {
      platform::runtime::trace("[Shop] score offer " + std::to_string(index) +
                               " changed while its box was open; not bought");
      return;
    }
    ::xp::req::BuyScoreShopItem request;
    request.set_index(index);
    auto* shown = inStage<JiFenDuiHuanView>();
    // The purchase shows as that offer changing.
    mScoreBuy.send(request,
                   CostlyRequest::when<::xp::data::ScoreShop>([index, tid, stren, price](
                                                                  const ::xp::data::ScoreShop& m) {
                     // A push counts when it lists this index with a different tid, stren or
                     // price. For index 2 at a price of 300, a list without index 2, or with the
                     // same three values there, is not taken as the answer.
                     for (const auto& item : m.items())
                       if (item.index() == index &&
                           (item.tid() != tid || item.stren() != stren || item.price() != price))
                         return true;
                     return false;
                   }),
                   shown ? shown->mBtn_DuiHuan.ptr() : nullptr);
  }),
                 nullptr);
}

void ShopController::cb_onBtnScoreRefresh() {
  const auto cost = ScoreShopModel::refreshCost();
  // Without a known cost the button does nothing. Money equal to the cost is enough.
  if (!cost) return;
  const double money = ctx().models().junZhuModel()->money();
  if (money < *cost) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(*cost);
    return;
  }
  if (!mBoxes.confirm) return;
  mBoxes.confirm(
      StringFomart::formatString(text("ScoreShopRefreshTip"), *cost, static_cast<int64_t>(money)),
      scope().guard([this] {
        // The button is looked up after the box, when the screen may be gone. A push without items
        // is not taken as the answer.
        auto* shown = inStage<JiFenDuiHuanView>();
        // A refresh shows as the offers drawn anew.
        mScoreRefresh.send(::xp::req::RefreshScoreShop{},
                           CostlyRequest::when<::xp::data::ScoreShop>(
                               [](const ::xp::data::ScoreShop& m) { return m.items_size() > 0; }),
                           shown ? shown->mBtn_ShuaXin.ptr() : nullptr);
      }),
      nullptr);
}

}  // namespace quorvel::controller
