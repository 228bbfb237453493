// The contents screen of a cash-gift tier: the first gift's pack, entry by
// entry, and the time left in the window that gives it.
#include <algorithm>

#include "client/Constants.h"
#include "client/controller/CashController.h"
#include "client/model/CashGiftModel.h"
#include "client/model/ItemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/TextTable.h"
#include "client/view/shop/ChongZhiShuoMingView.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using view::shop::ChongZhiShuoMingView;

namespace {

// The time since the lord's creation by the server's clock, not the device's. Gift windows are
// measured on this age.
int64_t lordAgeMs(Context& ctx) {
  return ctx.models().junZhuModel()->createTimeDis(ctx.models().systemModel()->serverTime());
}

}  // namespace

// Turns a pack's two parallel lists, ids and counts, into screen entries, or gives nothing when
// they can't be paired.
std::optional<std::vector<CashController::GiftEntry>> CashController::giftEntries(int giftTid) {
  model::ItemModel gift;
  gift.setTid(giftTid);
  if (!model::ItemModel::getCfg(giftTid) ||
      gift.itemUseGetItem() != Constants::ItemUsage_GetItems) {
    platform::runtime::trace("[Cash] gift " + std::to_string(giftTid) + " is no gift pack");
    return std::nullopt;
  }
  const auto& lists = gift.itemUseGetItemNum().asList();
  // The pack's format writes a list of one as its number alone.
  auto listAt = [&lists](size_t i) {
    // A missing list reads as empty, and a lone value is wrapped into a list of one, so the code
    // below handles a single shape.
    if (i >= lists.size()) return utils::Value::List{};
    return lists[i].isList() ? lists[i].asList() : utils::Value::List{lists[i]};
  };
  const auto ids = listAt(0), counts = listAt(1);
  if (ids.size() != counts.size() || ids.empty()) {
    // The seventh entry shows the last content: a pack of none has no last.
    platform::runtime::trace("[Cash] gift " + std::to_string(giftTid) + " has " +
                             std::to_string(ids.size()) + " contents and " +
                             std::to_string(counts.size()) + " counts; not shown");
    return std::nullopt;
  }
  std::vector<GiftEntry> out;
  const size_t n = ids.size();
  auto at = [&](size_t i, int entry) {
    out.push_back(
        {entry, model::Model::saturatedInt32(ids[i]), model::Model::saturatedInt32(counts[i])});
  };
  // The last content is kept out of this loop and always goes to entry 6. Three contents fill
  // entries 0, 1 and 6; nine fill 0 to 5 with the first six and 6 with the ninth, and the two
  // between are not shown.
  for (size_t i = 0; i + 1 < n && i < 6; ++i) at(i, static_cast<int>(i));
  at(n - 1, 6);
  return out;
}

void CashController::showChongZhiShuoMingView(int index) {
  auto gifts = ctx().models().cashGiftModel();
  // The age is passed in whole seconds, so 90500 ms counts as 90, while the time limit below is
  // compared in milliseconds.
  const int gift = gifts->getGift(index, lordAgeMs(ctx()) / 1000, true);
  if (gift == 0) {
    platform::runtime::trace("[Cash] tier " + std::to_string(index + 1) + " has no gift");
    return;
  }
  const int64_t limit = gifts->getGiftTimeLimit(index);
  openView<ChongZhiShuoMingView>(
      {.shown = [this, gift,
                 limit](ChongZhiShuoMingView&) { updateChongZhiShuoMingView(gift, limit); },
       .built =
           [this](ChongZhiShuoMingView& v) {
             connect(v.onBtnLiJiChongZhi, [this] { showChongZhiAllView(); });
             // Holds the text table's pointer itself, not this controller; without a table the key
             // stands in for the text.
             v.textOf = [texts = ctx().textsPtr](const std::string& key) {
               return texts ? texts->getText(key) : key;
             };
           }});
}

void CashController::updateChongZhiShuoMingView(int giftTid, int64_t timeLimitMs) {
  auto* v = inStage<ChongZhiShuoMingView>();
  if (!v) return;
  const auto entries = giftEntries(giftTid);
  // Leaves the screen untouched when the pack is unusable; giftEntries has already traced why.
  if (!entries) return;
  for (const auto& e : *entries) {
    model::ItemModel content;
    content.setTid(e.tid);
    v->setItem(e.entry, content.itemName(), e.count);
    v->setItemIcon(e.entry, content.iconName());
  }
  // An age past the limit would give a negative rest, so it is held at 0: a limit of 5000 at an
  // age of 7000 shows 0.
  v->setGeneralLeftTime(std::max<int64_t>(0, utils::saturating_sub(timeLimitMs, lordAgeMs(ctx()))));
}

}  // namespace quorvel::controller
