/*
 * Keeps the exchange offers and shows them in a tiled list beside a refresh countdown.
 * setScoreShopItems stores the offers in mOffers and gives the list its data from there, while
 * selectedItem maps the list's index back into mOffers. The offers outlive the controls, so
 * initSubControls can fill a newly built list from them.
 */
#include "client/view/shop/JiFenDuiHuanView.h"

#include "client/view/PaidMark.h"
#include "platform/ui/TiledLayout.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::shop {

JiFenDuiHuanView::JiFenDuiHuanView() : View(Key) {}
JiFenDuiHuanView::~JiFenDuiHuanView() = default;

void JiFenDuiHuanView::initSubControls() {
  View::initSubControls();
  // Both spend: the exchange score, the refresh money.
  markPaid(*mBtn_DuiHuan);
  markPaid(*mBtn_ShuaXin);
  // Tiles with no gap, centred, rows recycled.
  mList_Item->setLayout(std::make_shared<platform::ui::TiledLayout>());
  mList_Item->setItemRendererFactory([] { return std::make_shared<JiFenDuiHuanItemRenderer>(); });
  mCounter = std::make_unique<components::TimeCounter>();
  mCounter->dayMode = false;
  mCounter->setLabel(mLabel_DaoJiShi.ptr());
  mCounter->setHideAfterCD(true);
  // Starts with the countdown stopped and its label hidden until setCd brings a time.
  mCounter->setLeftTime(0);
  // The parameter is taken by value, so mOffers is copied before the method assigns to it.
  if (!mOffers.empty()) setScoreShopItems(mOffers);
}

void JiFenDuiHuanView::disposeSubControls() {
  if (mCounter) mCounter->dispose();
  mCounter.reset();
  View::disposeSubControls();
}

void JiFenDuiHuanView::setCd(int64_t ms) {
  if (!mCounter) return;
  // Zero or less stops it and hides the label.
  mCounter->setLeftTime(ms);
}

void JiFenDuiHuanView::setScoreShopItems(std::vector<ScoreOffer> offers) {
  // Read before the new data goes in. The position is kept, not the offer: with index 2 selected,
  // whatever offer now stands at 2 becomes the selected one.
  const int keep = mList_Item->selectedIndex();
  mOffers = std::move(offers);
  silently([&] {
    mList_Item->setDataProvider(
        std::make_shared<platform::ui::VectorListData<ScoreOffer>>(mOffers));
    if (keep >= 0) mList_Item->setSelectedIndex(keep);
  });
}

// The pointer leads into mOffers and is good until the next setScoreShopItems; copy what must last
// longer.
const ScoreOffer* JiFenDuiHuanView::selectedItem() const {
  const int i = mList_Item->selectedIndex();
  if (i < 0 || i >= static_cast<int>(mOffers.size())) return nullptr;
  const auto& offer = mOffers[static_cast<size_t>(i)];
  return offer.present ? &offer : nullptr;
}

void JiFenDuiHuanView::setSelectedIndex(int index) {
  silently([&] { mList_Item->setSelectedIndex(index); });
}

}  // namespace quorvel::view::shop
