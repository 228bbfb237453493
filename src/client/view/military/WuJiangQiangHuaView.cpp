/*
 * Displays a general beside the item that would strengthen it, and plays the effects of a
 * strengthening. The setters write straight into the controls and keep no copy, so even
 * strengthenEnabled() reads the button itself. Only the effect count and the last row are stored.
 */
#include "client/view/military/WuJiangQiangHuaView.h"

#include "client/Constants.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "client/view/military/MilitaryViewKit.h"

namespace quorvel::view::military {

namespace {
// A gain of 5 gives "+5"; 0 and negative values give an empty text.
std::string inc(int v) { return v > 0 ? "+" + std::to_string(v) : std::string(); }
}  // namespace

WuJiangQiangHuaView::WuJiangQiangHuaView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

void WuJiangQiangHuaView::initSubControls() {
  // The slot is one button: its icon and count leave every tap to it.
  mImg_Zhuangbeitubiao->touchable = false;
  mLabel_DaoJuShu->touchable = false;
}

void WuJiangQiangHuaView::setGeneralName(const std::string& name) { mLabel_Name->setText(name); }
void WuJiangQiangHuaView::setHeadIcon(int figure) { showGeneralHead(*mImg_Head, figure); }
void WuJiangQiangHuaView::setQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_Wujiangxingxing, quality);
}
void WuJiangQiangHuaView::setStren(int stren) {
  mPanel_Stren->visible = stren > 0;
  mLab_Hun->setText(std::to_string(stren));
}
void WuJiangQiangHuaView::setLevel(int level) { mLabel_JiBie->setText(levelText(level)); }
void WuJiangQiangHuaView::setAttrs(int command, int force, int brains) {
  mLabel_Tongshuai->setText(std::to_string(command));
  mLabel_YongWu->setText(std::to_string(force));
  mLabel_ZhiMou->setText(std::to_string(brains));
}
void WuJiangQiangHuaView::setIncs(int command, int force, int brains) {
  mLabel_Tongshuai1->setText(inc(command));
  mLabel_YongWu1->setText(inc(force));
  mLabel_ZhiMou1->setText(inc(brains));
}

// Icon and count are judged apart: an icon with count 1 shows no number but enables the button,
// while an icon with count 0 still shows its picture and stars with the button disabled.
void WuJiangQiangHuaView::setItem(int icon, int count, int quality) {
  mLabel_DaoJuShu->setText(count > 1 ? std::to_string(count) : std::string());
  item::showItemIcon(*mImg_Zhuangbeitubiao, icon > 0 ? icon : Constants::ItemIcon_Null);
  components::Helper::setQualityStars(*mPanel_Zhuangbeixingxing, icon > 0 ? quality : 0);
  mBtn_QiangHua->setEnabled(icon > 0 && count > 0);
}

bool WuJiangQiangHuaView::strengthenEnabled() const { return mBtn_QiangHua->isEnabled(); }

void WuJiangQiangHuaView::playEffect(int row) {
  // Counted before the control check, so a call without a built screen still shows in
  // effectsPlayed() and lastEffectRow().
  ++mEffectsPlayed;
  mLastRow = row;
  if (!control()) return;
  // The rows lie 40 apart: command at 112, force at 152, brains at 192. A row number that is
  // neither force nor brains falls to 112.
  const double y = row == Row_Force ? 152 : row == Row_Brains ? 192 : 112;
  item::playItemEffect(*control(), "bianhua", 370, y);
  item::playItemEffect(*control(), "qianghua", 90, 27);
}

}  // namespace quorvel::view::military
