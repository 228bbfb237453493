#include "client/view/rob/XinGongChengLueDiView.h"

#include "client/Constants.h"
#include "client/model/ArenaPlayerModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/model/RobTargetModel.h"
#include "client/view/military/MilitaryViewKit.h"
#include "client/view/rob/XinGongChengLueDiItem.h"
#include "client/view/rob/XinGongChengLueDiItemRenderer.h"

namespace quorvel::view::rob {

XinGongChengLueDiView::XinGongChengLueDiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("Icon_item_3037_112x112");
  addPreloadResource("Icon_item_3038_112x112");
  addPreloadResource("Icon_item_3039_112x112");
}

void XinGongChengLueDiView::initSubControls() {
  // The row's part is written in this layout for the rows; the screen does not show it.
  if (auto root = control())
    if (auto part = root->getChildByName(XinGongChengLueDiItem::PartName))
      part->removeFromParent(true);
  mList_Players->setItemRendererFactory(
      [] { return std::make_shared<XinGongChengLueDiItemRenderer>(); });
  if (mList) mList_Players->setDataProvider(std::make_shared<model::ListCollectionData>(mList));
}

void XinGongChengLueDiView::setDataProvider(std::shared_ptr<model::ListCollection> list) {
  mList = std::move(list);
  silently([&] {
    mList_Players->setDataProvider(mList ? std::make_shared<model::ListCollectionData>(mList)
                                         : nullptr);
    mList_Players->setSelectedIndex(mList && mList->length() > 0 ? 0 : -1);
  });
  mChosen = selectedItem();
  onSelection();
}

void XinGongChengLueDiView::setDataProviderWithoutChangeSel(
    std::shared_ptr<model::ListCollection> list) {
  // The list may have been refilled in place already, which took the row
  // away from the list control: the target is the one last chosen.
  auto before = mChosen.lock();
  if (!before) before = selectedItem();
  mList = std::move(list);
  silently([&] {
    mList_Players->setDataProvider(mList ? std::make_shared<model::ListCollectionData>(mList)
                                         : nullptr);
    mList_Players->setSelectedIndex(before && mList ? mList->getItemIndex(before) : -1);
  });
  mChosen = selectedItem();
}

std::shared_ptr<model::RobTargetModel> XinGongChengLueDiView::selectedItem() const {
  const int index = mList_Players->selectedIndex();
  if (!mList || index < 0) return nullptr;
  return std::dynamic_pointer_cast<model::RobTargetModel>(
      mList->getItemAt(static_cast<size_t>(index)));
}

void XinGongChengLueDiView::onSelection() {
  // A row lost with its target from the list's data does not forget the
  // target: it may come back with the list refilled. A row let go while its
  // target is still listed does.
  if (auto now = selectedItem())
    mChosen = now;
  else if (auto chosen = mChosen.lock(); chosen && mList && mList->getItemIndex(chosen) >= 0)
    mChosen.reset();
  if (onListSelectedChange) onListSelectedChange();
}

void XinGongChengLueDiView::setTargetInfo(const std::string& targetName, bool isPlayer, int figure,
                                          int level, int armyNum, int power, int money, int food,
                                          int iron) {
  mLable_Name->setText(targetName);
  mLab_lv->setText(std::to_string(level));
  mLab_Bingli->setText(std::to_string(armyNum));
  mLab_Zhanli->setText(std::to_string(power));
  mLab_Tongbi->setText(std::to_string(money));
  mLab_Liangshi->setText(std::to_string(food));
  mLab_Tiekuang->setText(std::to_string(iron));
  if (isPlayer) {
    mImg_Head->setSourceName(model::ArenaPlayerModel::kingHeadName(figure));
    mImg_PlayerZhenYing->setSourceName(XinGongChengLueDiItem::kingdomIcon(figure));
    mImg_PlayerZhenYing->visible = true;
  } else {
    military::showGeneralHead(*mImg_Head, figure);
    mImg_PlayerZhenYing->visible = false;
  }
}

void XinGongChengLueDiView::setActionPoint(int value, int maxValue) {
  mLab_Dangqian->setText(std::to_string(value));
  mLab_Shangxian->setText(std::to_string(maxValue));
  mPrg_XingDongLi->setMaximum(maxValue > 0 ? maxValue : 0);
  mPrg_XingDongLi->setValue(maxValue > 0 ? value : 0);
}

void XinGongChengLueDiView::setCostActionPt(const std::string& text) {
  mLabel_XingDongLiHuaFei->setText(text);
}

}  // namespace quorvel::view::rob
