/*
 * Shows a horizontal row of general cards and lets one filled card be chosen. The setters hand in
 * the list and the two numbers; the list control builds a WuJiangLieBiaoItemmRenderer per row, and
 * onSelection asks that row whether it may stay chosen. The Btn_Chakan button follows the
 * selection and is enabled only while a filled card is chosen by tap or an index is set from code.
 */
#include "client/view/military/WuJiangLieBiaoView.h"

#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/military/WuJiangLieBiaoItem.h"
#include "client/view/military/WuJiangLieBiaoItemmRenderer.h"
#include "platform/ui/LinearLayout.h"

namespace quorvel::view::military {

WuJiangLieBiaoView::WuJiangLieBiaoView() : View(Key) {
  mLayer = Constants::LayerUI2;
  registerMember("mFirstGeneral", [this] { return firstGeneral(); });
}

void WuJiangLieBiaoView::initSubControls() {
  // The card's part is written in this layout for the rows; the screen does not show it.
  if (auto part = mPanel_Wujiangliebiaodi->getChildByName(WuJiangLieBiaoItem::PartName))
    part->removeFromParent(true);
  auto layout = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  layout->gap = 4;
  mList_Wujiangliebiao->setLayout(layout);
  mList_Wujiangliebiao->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  // The name is read when a row is made, so setEmptyName has to come before the rows are built to
  // show on them.
  mList_Wujiangliebiao->setItemRendererFactory(
      [this] { return std::make_shared<WuJiangLieBiaoItemmRenderer>(mEmptyName); });
  // A list already held is shown again when the controls are built.
  if (mGenerals)
    mList_Wujiangliebiao->setDataProvider(std::make_shared<model::ListCollectionData>(mGenerals));
  mBtn_Chakan->setEnabled(false);
  mArrows.watch(*mList_Wujiangliebiao, mImg_JianTouZuo.ptr(), mImg_JianTouYou.ptr());
}

void WuJiangLieBiaoView::setGeneralList(std::shared_ptr<model::ListCollection> generals) {
  mGenerals = std::move(generals);
  silently([&] {
    mList_Wujiangliebiao->setDataProvider(
        mGenerals ? std::make_shared<model::ListCollectionData>(mGenerals) : nullptr);
  });
}

void WuJiangLieBiaoView::setGeneralNumber(int number) {
  mLabel_Dangqian->setText(std::to_string(number));
}
void WuJiangLieBiaoView::setGeneralCapacity(int capacity) {
  mLabel_Shangxian->setText(std::to_string(capacity));
}

// The change is made silently, so the button is brought up to date here and not left to
// onSelection.
void WuJiangLieBiaoView::setSelectedIndex(int index) {
  silently([&] { mList_Wujiangliebiao->setSelectedIndex(index); });
  mBtn_Chakan->setEnabled(selectedIndex() >= 0);
}

void WuJiangLieBiaoView::onSelection() {
  // An empty entry cannot be chosen.
  const int index = selectedIndex();
  auto* row = index >= 0 ? mList_Wujiangliebiao->rendererFor(static_cast<size_t>(index)) : nullptr;
  auto* card = dynamic_cast<WuJiangLieBiaoItemmRenderer*>(row);
  // A row without a renderer is treated like an empty one: the selection goes back to -1, which
  // also disables the button.
  if (index >= 0 && (!card || !card->isEnabled())) {
    setSelectedIndex(-1);
    return;
  }
  mBtn_Chakan->setEnabled(index >= 0);
}

// Null while the list has no renderer for row 0.
platform::display::DisplayObjectPtr WuJiangLieBiaoView::firstGeneral() const {
  auto* row = mList_Wujiangliebiao->rendererFor(0);
  return row ? std::static_pointer_cast<platform::display::DisplayObject>(row->shared_from_this())
             : nullptr;
}

}  // namespace quorvel::view::military
