/*
 * Builds one general's card from its layout and writes plain values into it. The constructor makes
 * the root and binds the named controls; the setters then change those controls and skip any that
 * is null. Being enabled or selected is not stored here but passed to the root, which takes it
 * only if it is a Radio.
 */
#include "client/view/military/WuJiangLieBiaoItem.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"

namespace quorvel::view::military {

const ViewBindingsOf<WuJiangLieBiaoItem>& WuJiangLieBiaoItem::bindings() {
  using I = WuJiangLieBiaoItem;
  // One table serves all cards, since it holds member pointers and no controls. The names are the
  // keys the controls are bound by, so a control renamed in the layout must be renamed here.
  static const ViewBindingsOf<I> table{
      {"Panel_Wujiangxingxing", &I::mPanel_Wujiangxingxing},
      {"Img_Head", &I::mImg_Head},
      {"Label_Name", &I::mLabel_Name},
      {"Label_Level", &I::mLabel_Level},
      {"Label_ZhiMou", &I::mLabel_ZhiMou},
      {"Label_Tongshuai", &I::mLabel_Tongshuai},
      {"Label_YongWu", &I::mLabel_YongWu},
      {"Panel_Stren", &I::mPanel_Stren},
      {"Img_Hun", &I::mImg_Hun},
      {"Lab_Hun", &I::mLab_Hun},
  };
  return table;
}

WuJiangLieBiaoItem::WuJiangLieBiaoItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("general card: no layout ") + LayoutName);
  // Without a host or a layout part the card becomes an empty sprite: it shows nothing, but mRoot
  // can still be dereferenced and given to a list.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  // The list selects the card; the radio itself takes no touches.
  mRoot->touchable = false;
}

void WuJiangLieBiaoItem::setGeneralName(const std::string& name) {
  if (mLabel_Name) mLabel_Name->setText(name);
}
void WuJiangLieBiaoItem::setHead(int figure) {
  if (mImg_Head) showGeneralHead(*mImg_Head, figure);
}
void WuJiangLieBiaoItem::setLevel(int level) {
  if (mLabel_Level) mLabel_Level->setText(levelText(level));
}
void WuJiangLieBiaoItem::setTongShuai(int v) {
  if (mLabel_Tongshuai) mLabel_Tongshuai->setText(std::to_string(v));
}
void WuJiangLieBiaoItem::setYongWu(int v) {
  if (mLabel_YongWu) mLabel_YongWu->setText(std::to_string(v));
}
void WuJiangLieBiaoItem::setZhiMou(int v) {
  if (mLabel_ZhiMou) mLabel_ZhiMou->setText(std::to_string(v));
}
// Goes through all three labels each time, so the mark leaves the old attribute when the card gets
// another general. Type 2 gives the ZhiMou label the 绿 format and the other two the 蓝 one; a type
// outside 1 to 3 leaves all three 蓝.
void WuJiangLieBiaoItem::setMainAttr(int generalType) {
  const std::pair<platform::ui::Label*, int> labels[] = {
      {mLabel_YongWu.get(), 1}, {mLabel_ZhiMou.get(), 2}, {mLabel_Tongshuai.get(), 3}};
  for (auto [label, attr] : labels)
    if (label) setTextFormat(*label, attr == generalType ? "居右数字绿-24" : "居右数字蓝-24");
}
// At 0 or below the whole panel is hidden, yet the number is still written, so the label never
// keeps an older value.
void WuJiangLieBiaoItem::setStren(int stren) {
  if (mPanel_Stren) mPanel_Stren->visible = stren > 0;
  if (mLab_Hun) mLab_Hun->setText(std::to_string(stren));
}
void WuJiangLieBiaoItem::setQuality(int quality) {
  if (mPanel_Wujiangxingxing) components::Helper::setQualityStars(*mPanel_Wujiangxingxing, quality);
}
void WuJiangLieBiaoItem::setEnabled(bool enabled) {
  // The cast gives null for the empty sprite, and the call then does nothing; setSelected works
  // the same way.
  if (auto radio = std::dynamic_pointer_cast<platform::ui::Radio>(mRoot))
    radio->setEnabled(enabled);
}
void WuJiangLieBiaoItem::setSelected(bool selected) {
  if (auto radio = std::dynamic_pointer_cast<platform::ui::Radio>(mRoot))
    radio->setSelected(selected);
}

}  // namespace quorvel::view::military
