/*
 * Builds a cell's controls from its layout part and decides which of them show. The active flag,
 * stack count and quality are remembered, because a control's visibility can depend on two of
 * them; both the setter of the value and setActive work it out again, so callers may set them in
 * any order. Controls the layout lacks stay null and are skipped, so a cell without its layout
 * still works as an empty sprite.
 */
#include "client/view/item/BaoGuoGeZi.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {

const ViewBindingsOf<BaoGuoGeZi>& BaoGuoGeZi::bindings() {
  using I = BaoGuoGeZi;
  static const ViewBindingsOf<I> table{
      {"Panel_GeZi", &I::mPanel_GeZi},
      {"Img_BaoGuo", &I::mImg_BaoGuo},
      {"Img_Lock", &I::mImg_Lock},
      {"Lab_BaoGuoZi", &I::mLab_BaoGuoZi},
      {"Panel_XingXing", &I::mPanel_XingXing},
      {"Lab_BaoGuoMingZi", &I::mLab_BaoGuoMingZi},
  };
  return table;
}

BaoGuoGeZi::BaoGuoGeZi() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("bag cell: no layout ") + LayoutName);
  // The renderers add displayObject() as a child without testing it, so the root must exist even
  // when the layout is missing.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
  // Matches mActive, which starts true: a new cell counts as open until setActive says otherwise.
  if (mImg_Lock) mImg_Lock->visible = false;
}

void BaoGuoGeZi::setActive(bool active) {
  mActive = active;
  if (mImg_BaoGuo) mImg_BaoGuo->visible = active;
  if (mImg_Lock) mImg_Lock->visible = !active;
  if (mLab_BaoGuoMingZi) mLab_BaoGuoMingZi->visible = active;
  // A stack of 1 shows no figure. With mNumber 5 the count returns when the cell opens again,
  // without another setNumber.
  if (mLab_BaoGuoZi) mLab_BaoGuoZi->visible = active && mNumber > 1;
  if (mPanel_XingXing) mPanel_XingXing->visible = active && mQuality > 0;
}

void BaoGuoGeZi::setItemName(const std::string& name) {
  if (mLab_BaoGuoMingZi) mLab_BaoGuoMingZi->setText(name);
}

void BaoGuoGeZi::setItemNameColor(const std::string& style) {
  if (mLab_BaoGuoMingZi) setStyle(*mLab_BaoGuoMingZi, style);
}

void BaoGuoGeZi::setNumber(int number) {
  mNumber = number;
  if (!mLab_BaoGuoZi) return;
  mLab_BaoGuoZi->setText(std::to_string(number));
  mLab_BaoGuoZi->visible = mActive && number > 1;
}

void BaoGuoGeZi::setQuality(int quality) {
  mQuality = quality;
  if (!mPanel_XingXing) return;
  components::Helper::setQualityStars(*mPanel_XingXing, quality, "Ico_BaoGuoXing");
  // Runs after the stars are set, so that a locked cell's panel stays hidden whatever
  // setQualityStars did to it.
  if (!mActive) mPanel_XingXing->visible = false;
}

void BaoGuoGeZi::setIcon(int icon) {
  if (mImg_BaoGuo) showItemIcon(*mImg_BaoGuo, icon);
}

void BaoGuoGeZi::setSelected(bool selected) {
  // mSelected starts false, so a new cell keeps the layout's own skin until it is first selected.
  if (selected == mSelected) return;
  mSelected = selected;
  if (mPanel_GeZi)
    setPanelSkin(*mPanel_GeZi, selected ? "panel_iconBox112_select" : "panel_iconBox112_blue");
}

}  // namespace quorvel::view::item
