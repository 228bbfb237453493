/*
 * Builds one bag row from its layout and writes plain values into its labels and pictures. The
 * constructor makes the root and binds the named controls once; the setters then work on those
 * controls and read no model. The renderer that owns the row adds the root as its child and calls
 * the setters when its data or selection changes. A setter whose control is null does nothing.
 */
#include "client/view/military/WuJiangBaoGuoItem.h"

#include "client/Constants.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

const ViewBindingsOf<WuJiangBaoGuoItem>& WuJiangBaoGuoItem::bindings() {
  using I = WuJiangBaoGuoItem;
  // Built on the first call and shared by all rows: the entries are member pointers, so bind can
  // fill the fields of whichever row it is given.
  static const ViewBindingsOf<I> table{
      {"Panel_Item", &I::mPanel_Item},           {"Img_Item", &I::mImg_Item},
      {"Label_Name", &I::mLabel_Name},           {"Img_Qianghua", &I::mImg_Qianghua},
      {"Label_Qianghua", &I::mLabel_Qianghua},   {"Label_Number", &I::mLabel_Number},
      {"Label_JiNengShu", &I::mLabel_JiNengShu}, {"Label_PinJieDengJi", &I::mLabel_PinJieDengJi},
      {"Panel_Xingxing", &I::mPanel_Xingxing},
  };
  return table;
}

WuJiangBaoGuoItem::WuJiangBaoGuoItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("bag row: no layout ") + LayoutName);
  // An empty sprite stands in when there is no host or the host gives no part, so displayObject()
  // is never null and the lines below can dereference mRoot.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  // The list selects the row; its pictures and labels take no touches.
  mRoot->touchable = false;
}

void WuJiangBaoGuoItem::setItemIcon(int icon) {
  if (mImg_Item) item::showItemIcon(*mImg_Item, icon);
}
void WuJiangBaoGuoItem::setItemName(const std::string& name) {
  if (mLabel_Name) mLabel_Name->setText(name);
}
void WuJiangBaoGuoItem::setItemNameColor(const std::string& style) {
  if (mLabel_Name) item::setStyle(*mLabel_Name, style);
}
void WuJiangBaoGuoItem::setItemStar(int quality) {
  if (mPanel_Xingxing) components::Helper::setQualityStars(*mPanel_Xingxing, quality);
}
// 2 and 3 have their own icons; any other value, including the 0 passed for an empty row, gets
// Icon_YongWu.
void WuJiangBaoGuoItem::setItemType(int attr) {
  if (mImg_Qianghua)
    mImg_Qianghua->setSourceName(attr == 2   ? "Icon_ZhiMou"
                                 : attr == 3 ? "Icon_TongShuai"
                                             : "Icon_YongWu");
}
void WuJiangBaoGuoItem::setItemStrenName(const std::string& name) {
  if (mLabel_Qianghua) mLabel_Qianghua->setText(name);
}
void WuJiangBaoGuoItem::setItemStrenValue(int value) {
  if (mLabel_Number) mLabel_Number->setText(std::to_string(value));
}
void WuJiangBaoGuoItem::setLevel(int level) {
  if (mLabel_PinJieDengJi) mLabel_PinJieDengJi->setText(levelText(level));
}
// Sets both sides on each call, so a row that showed a skill book gets its attribute back when it
// next shows equipment. The casts give the three pointers one type, which the braced list needs.
void WuJiangBaoGuoItem::setIsSkill(bool skill) {
  for (const auto& attr :
       {std::static_pointer_cast<platform::display::DisplayObject>(mImg_Qianghua),
        std::static_pointer_cast<platform::display::DisplayObject>(mLabel_Qianghua),
        std::static_pointer_cast<platform::display::DisplayObject>(mLabel_Number)})
    if (attr) attr->visible = !skill;
  if (mLabel_JiNengShu) mLabel_JiNengShu->visible = skill;
}
void WuJiangBaoGuoItem::setSelected(bool selected) {
  // mSelected starts false, so a first call with false leaves the panel with the skin from the
  // layout.
  if (selected == mSelected) return;
  mSelected = selected;
  if (mPanel_Item)
    item::setPanelSkin(*mPanel_Item,
                       selected ? "panel_iconBox112_select" : "panel_iconBox112_blue");
}

}  // namespace quorvel::view::military
