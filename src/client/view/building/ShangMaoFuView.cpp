/*
 * Shows a selectable list of offers with a refresh countdown and keeps the buy button's gold mark
 * in step with the selection. New offers and selections set by code are applied silently and then
 * call markBuy themselves; the list's change event covers the rest. The view's own copy of the
 * offers outlives its controls, so initSubControls can fill a rebuilt list from it.
 */
#include "client/view/building/ShangMaoFuView.h"

#include "client/view/PaidMark.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TiledLayout.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::building {

ShangMaoFuView::ShangMaoFuView() : View(Key) {}
ShangMaoFuView::~ShangMaoFuView() = default;

void ShangMaoFuView::initSubControls() {
  View::initSubControls();
  mBtn_Shengji->setEnabled(false);
  markPaid(*mBtn_GouMai);
  controlScope() +=
      mList_Item->addEventListener(platform::ui::EVENT_CHANGE, [this](auto&) { markBuy(); });
  markPaid(*mBtn_ShuaXin);
  mList_Item->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  auto tiles = std::make_shared<platform::ui::TiledLayout>();
  tiles->setGap(4);
  mList_Item->setLayout(tiles);
  mList_Item->setItemRendererFactory([] { return std::make_shared<shop::ShopItemRenderer>(); });
  mCounter = std::make_unique<components::TimeCounter>();
  mCounter->setLabel(mLabel_Time.ptr());
  mCounter->setHideAfterCD(false);
  if (!mOffers.empty()) setItemListData(mOffers);
}

void ShangMaoFuView::disposeSubControls() {
  // The counter goes before the base class tears down the controls, as it was given mLabel_Time to
  // write to.
  if (mCounter) mCounter->dispose();
  mCounter.reset();
  View::disposeSubControls();
}

void ShangMaoFuView::setItemListData(std::vector<shop::ShopOffer> offers) {
  // Read before the new data goes in, so the same position stays chosen across a refresh.
  const int keep = selectedIndex();
  mOffers = std::move(offers);
  silently([&] {
    mList_Item->setDataProvider(
        std::make_shared<platform::ui::VectorListData<shop::ShopOffer>>(mOffers));
    if (keep >= 0) mList_Item->setSelectedIndex(keep);
  });
  markBuy();
}

void ShangMaoFuView::setRefreshTime(int64_t ms) {
  if (!mCounter) return;
  mCounter->setLeftTime(ms);
  if (ms > 0) mCounter->start();
}

void ShangMaoFuView::markBuy() {
  const auto* offer = selectedItem();
  // An offer priced in money spends no gold; with none chosen nothing is bought.
  setPaid(*mBtn_GouMai, offer && !offer->empty && offer->isCostGold);
}

int ShangMaoFuView::selectedIndex() const { return mList_Item->selectedIndex(); }

void ShangMaoFuView::setSelectedIndex(int index) {
  silently([&] { mList_Item->setSelectedIndex(index); });
  markBuy();
}

// The pointer leads into mOffers and holds only until the next setItemListData.
const shop::ShopOffer* ShangMaoFuView::selectedItem() const {
  const int i = selectedIndex();
  if (i < 0 || i >= static_cast<int>(mOffers.size())) return nullptr;
  return &mOffers[static_cast<size_t>(i)];
}

}  // namespace quorvel::view::building
