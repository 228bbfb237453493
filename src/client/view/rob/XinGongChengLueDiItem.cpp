/*
 * Builds one target row from a layout part and fills it through small setters. The constructor
 * fetches the part from the view host, binds the named controls to the fields and keeps the part
 * as the root. Each setter checks its control first, so a row with missing controls can still be
 * filled.
 */
#include "client/view/rob/XinGongChengLueDiItem.h"

#include <cmath>

#include "client/utils/SaturateCast.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Radio.h"

namespace quorvel::view::rob {

const ViewBindingsOf<XinGongChengLueDiItem>& XinGongChengLueDiItem::bindings() {
  using I = XinGongChengLueDiItem;
  // A function-local static: the table is built on the first call and shared by every row.
  static const ViewBindingsOf<I> table{
      {"Lab_Name", &I::mLab_Name},
      {"Lab_Lv", &I::mLab_Lv},
      {"Lab_Zhanlishuzhi", &I::mLab_Zhanlishuzhi},
      {"Lab_Zongziyuan", &I::mLab_Zongziyuan},
      {"Img_PlayerGuoJia", &I::mImg_PlayerGuoJia},
  };
  return table;
}

std::string XinGongChengLueDiItem::kingdomIcon(int kingdom) {
  switch (kingdom) {
    case 1:
      return "Icon_WeiGuo";
    case 2:
      return "Icon_ShuGuo";
    case 3:
      return "Icon_WuGuo";
    default:
      return {};
  }
}

XinGongChengLueDiItem::XinGongChengLueDiItem() {
  // There may be no host, in which case the root stays null and is replaced below.
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("raid row: no layout ") + LayoutName);
  // An empty sprite stands in for the layout, so bind and displayObject() have a root to work
  // with.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
}

void XinGongChengLueDiItem::setPlayerName(const std::string& name, bool isPlayer) {
  if (!mLab_Name) return;
  mLab_Name->setText(name);
  military::setTextFormat(*mLab_Name, isPlayer ? "居中黄-24" : "居中红-24");
}
void XinGongChengLueDiItem::setPlayerKingdom(int kingdom) {
  if (mImg_PlayerGuoJia) mImg_PlayerGuoJia->setSourceName(kingdomIcon(kingdom));
}
void XinGongChengLueDiItem::setPalyerLevel(int level) {
  if (mLab_Lv) mLab_Lv->setText("lv." + std::to_string(level));
}
void XinGongChengLueDiItem::setPlayerPower(int power) {
  if (mLab_Zhanlishuzhi) mLab_Zhanlishuzhi->setText(std::to_string(power));
}
void XinGongChengLueDiItem::setPlayerRes(double res) {
  // Saturated because converting a double outside the 64-bit range to an integer is undefined in
  // C++.
  if (mLab_Zongziyuan) mLab_Zongziyuan->setText(std::to_string(utils::saturate_cast<int64_t>(res)));
}
void XinGongChengLueDiItem::setSelected(bool selected) {
  // The row is a radio of the layout: its chosen skin marks the selection.
  if (auto radio = std::dynamic_pointer_cast<platform::ui::Radio>(mRoot))
    radio->setSelected(selected);
}

}  // namespace quorvel::view::rob
