/*
 * Keeps two screens in step with the models: a badge worked out from the bag's vouchers and a
 * payment screen showing the lord's gold. initEventWatcher ties each to its model's changes, and
 * each is also refreshed when shown. Badge updates wait on a timer held by the controller's scope
 * and look the view up again when it fires, so a screen closed meanwhile is skipped. The payment
 * buttons end in firstPayTip and start no payment.
 */
#include "client/controller/CUController.h"

#include <utility>

#include "client/model/ItemSystemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/TextTable.h"
#include "client/view/shop/ChongZhiZhiFuView.h"
#include "client/view/shop/MainLiuLiangView.h"
#include "platform/runtime/Runtime.h"

namespace quorvel::controller {

using view::shop::ChongZhiZhiFuView;
using view::shop::MainLiuLiangView;

CUController::CUController(std::string name) : Controller(std::move(name)) {}

void CUController::initEventWatcher() {
  // Boxes given earlier through setBoxes are kept; the context's are a fallback.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  if (!hasContext() || !ctx().modelsPtr) return;
  watchModel(ctx().models().junZhuModel(), model::Model::CHANGE,
             [this](platform::display::Event& e) {
               const auto* data = e.dataAs<utils::Value>();
               // Changes announced under another name leave the gold shown as it is.
               if (data && data->get("name").asText() == "JunZhu") updateChongZhiZhiFuView();
             });
  if (auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem"))
    watchModel(items, model::Model::CHANGE, [this](platform::display::Event& e) {
      // An item sub-model added or changed; the bag's own changes and the
      // equipment's do not count.
      const auto* data = e.dataAs<utils::Value>();
      if (data && data->get("name").asText().starts_with("item")) updateMainLiuLiangView();
    });
}

void CUController::showMainLiuLiangView() {
  openView<MainLiuLiangView>({.shown = [this](MainLiuLiangView&) { updateMainLiuLiangView(); }});
}

int CUController::badgeValue() const {
  auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem");
  if (!items) return 0;
  // The larger voucher is looked for first, so a bag with both gives 100.
  if (items->findItemFromBag(Voucher100)) return 100;
  if (items->findItemFromBag(Voucher50)) return 50;
  return 0;
}

void CUController::updateMainLiuLiangView() {
  if (!hasContext()) return;
  // Calls are not merged: three quick changes set three timers, and each reads the bag when it
  // fires.
  scope() += ctx().runtime().timers().setTimeout(BadgeDelayMs, scope().guard([this] {
    if (auto* v = inStage<MainLiuLiangView>()) v->setLiuLiang(badgeValue());
  }));
}

void CUController::showChongZhiZhiFuView() {
  openView<ChongZhiZhiFuView>({.shown = [this](ChongZhiZhiFuView&) { updateChongZhiZhiFuView(); },
                               .built =
                                   [this](ChongZhiZhiFuView& v) {
                                     connect(v.onBtnLianTong, [this] { firstPayTip(); });
                                     connect(v.onBtnZhiFuBao, [this] { firstPayTip(); });
                                   }});
}

void CUController::updateChongZhiZhiFuView() {
  auto* v = inStage<ChongZhiZhiFuView>();
  if (v) v->setYuanBao(ctx().models().junZhuModel()->gold());
}

void CUController::firstPayTip() {
  // Only a lord who never recharged hears of the first payment's reward.
  if (ctx().models().junZhuModel()->get(model::JunZhuModel::AccGold) != 0) return;
  // Without a box or a text table the tip is left out silently.
  if (mBoxes.confirm && ctx().textsPtr)
    mBoxes.confirm(ctx().texts().getText("FirstPay"), nullptr, nullptr);
}

}  // namespace quorvel::controller
