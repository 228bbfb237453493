/*
 * Shows a collection of generals as a horizontal row of cards and hands back the one selected.
 * mGenerals is the shared state: the list displays it through a ListCollectionData, and
 * selectedItem looks the list's index up in the same collection, so the two have to be replaced
 * together, as setGeneralList does.
 */
#include "client/view/military/XiWuChangLieBiaoView.h"

#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/military/WuJiangLieBiaoItemmRenderer.h"
#include "platform/ui/LinearLayout.h"

namespace quorvel::view::military {

XiWuChangLieBiaoView::XiWuChangLieBiaoView() : View(Key) {
  mLayer = Constants::LayerUI3;
  setModal(true);
}

void XiWuChangLieBiaoView::initSubControls() {
  auto layout = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  layout->gap = 4;
  mList_Wujiangliebiao->setLayout(layout);
  mList_Wujiangliebiao->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_Wujiangliebiao->setItemRendererFactory(
      [] { return std::make_shared<WuJiangLieBiaoItemmRenderer>(" "); });
  // A collection already kept in mGenerals goes back on the list whenever the controls are set up;
  // without one the provider is left alone.
  if (mGenerals)
    mList_Wujiangliebiao->setDataProvider(std::make_shared<model::ListCollectionData>(mGenerals));
  mArrows.watch(*mList_Wujiangliebiao, mImg_JianTouZuo.ptr(), mImg_JianTouYou.ptr());
}

void XiWuChangLieBiaoView::setGeneralList(std::shared_ptr<model::ListCollection> generals) {
  mGenerals = std::move(generals);
  silently([&] {
    mList_Wujiangliebiao->setDataProvider(
        mGenerals ? std::make_shared<model::ListCollectionData>(mGenerals) : nullptr);
  });
}

void XiWuChangLieBiaoView::setGeneralCount(int count, int capacity) {
  mLabel_Dangqian->setText(std::to_string(count));
  mLabel_Shangxian->setText(std::to_string(capacity));
}

std::shared_ptr<model::GeneralModel> XiWuChangLieBiaoView::selectedItem() const {
  const int index = mList_Wujiangliebiao->selectedIndex();
  // A negative index means no selection, and must be caught before the cast to size_t turns it
  // into a huge one. An item that is no GeneralModel also gives null, through the dynamic cast.
  if (index < 0 || !mGenerals) return nullptr;
  return std::dynamic_pointer_cast<model::GeneralModel>(
      mGenerals->getItemAt(static_cast<size_t>(index)));
}

void XiWuChangLieBiaoView::setSelectedIndex(int index) {
  silently([&] { mList_Wujiangliebiao->setSelectedIndex(index); });
}

}  // namespace quorvel::view::military
