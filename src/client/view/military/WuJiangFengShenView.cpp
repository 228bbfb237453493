/*
 * Shows what a deification needs and gives, and plays its effects. The caller pushes ready numbers
 * through the setters; the view compares no counts itself and takes the verdict through setEnough,
 * which also decides whether the button works. setIncs leaves behind the row that playEffect
 * reads, so the gains must be set before the effects play.
 */
#include "client/view/military/WuJiangFengShenView.h"

#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/objects/Effect.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"

namespace quorvel::view::military {

namespace {
// A gain of 3 reads "+3"; 0 or less gives an empty text, so the label shows nothing.
std::string inc(int v) { return v > 0 ? "+" + std::to_string(v) : std::string(); }
}  // namespace

WuJiangFengShenView::WuJiangFengShenView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
  addPreloadResource(ItemIcon);
}

void WuJiangFengShenView::setGeneralName(const std::string& name) { mLabel_Name->setText(name); }
void WuJiangFengShenView::setHeadIcon(int figure) { showGeneralHead(*mImg_Head, figure); }
void WuJiangFengShenView::setHeadIcon2(int figure) {
  mImg_Zhuangbeitubiao->setSourceName(model::GeneralModel::getSmallIconName(figure));
}
// One quality fills both star panels, the general's and that of the one to consume.
void WuJiangFengShenView::setQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_Wujiangxingxing, quality);
  components::Helper::setQualityStars(*mPanel_Zhuangbeixingxing, quality);
}
void WuJiangFengShenView::setStren(int stren) {
  mImg_Hun->visible = stren > 0;
  mLab_Hun->visible = stren > 0;
  mLab_Hun->setText(std::to_string(stren));
}
void WuJiangFengShenView::setLevel(int level) { mLabel_JiBie->setText(levelText(level)); }
void WuJiangFengShenView::setAttrs(int command, int force, int brains) {
  mLabel_Tongshuai->setText(std::to_string(command));
  mLabel_YongWu->setText(std::to_string(force));
  mLabel_ZhiMou->setText(std::to_string(brains));
}
void WuJiangFengShenView::setIncs(int command, int force, int brains) {
  mLabel_Tongshuai1->setText(inc(command));
  mLabel_YongWu1->setText(inc(force));
  mLabel_ZhiMou1->setText(inc(brains));
  // The later tests overwrite the earlier ones: gains of 2, 0 and 3 set 112 first and end on 192.
  if (command > 0) mRaisedRowY = RowYCommand;
  if (force > 0) mRaisedRowY = RowYForce;
  if (brains > 0) mRaisedRowY = RowYBrains;
}
void WuJiangFengShenView::setItemNum(int owned, int needed) {
  mLabel_DaoJuShu->setText(std::to_string(owned) + "/" + std::to_string(needed));
}
// The level is kept as a number for itemStren(); at 0 the picture and its label are hidden.
void WuJiangFengShenView::setItemStren(int level) {
  mItemStren = level;
  mImg_Hun2->visible = level > 0;
  mLab_Hun2->visible = level > 0;
  mLab_Hun2->setText(std::to_string(level));
}
void WuJiangFengShenView::setItem2Visible(bool visible) {
  mPanel_KunLunYu->visible = visible;
  // The first cost panel moves 66 to the left when the second is shown, and back to 319 when it
  // stands alone.
  mPanel_WuJiangXiaoHao->x = visible ? 253 : 319;
}
void WuJiangFengShenView::setItemNum2(int held, int needed) {
  mLabel_DaoJuShu2->setText(std::to_string(held) + "/" + std::to_string(needed));
}
// Each count is coloured by its own flag, but the button needs both. Where no second item is asked
// for, the caller must still pass true for item, or the button stays disabled.
void WuJiangFengShenView::setEnough(bool duplicates, bool item) {
  setTextFormat(*mLabel_DaoJuShu, duplicates ? "数字蓝-24" : "数字红-24");
  setTextFormat(*mLabel_DaoJuShu2, item ? "数字蓝-24" : "数字红-24");
  mBtn_Talvorin->setEnabled(duplicates && item);
}

void WuJiangFengShenView::playEffect() {
  // Counted before the test below, so effectsPlayed() tells the calls made even when there is no
  // control to draw on.
  ++mEffectsPlayed;
  if (!control()) return;
  auto play = [this](const char* name, double x, double y) {
    auto effect = objects::Effect::create(name);
    effect->setPosition(x, y);
    control()->addChild(effect);
    effect->play();
  };
  play("qianghua", 91, 27);
  play("bianhua", EffectX, 45);
  // Tests whether a row has been set, not its value.
  if (mRaisedRowY) play("bianhua", EffectX, *mRaisedRowY);
}

}  // namespace quorvel::view::military
