/*
 * Writes the pre-battle figures into the bound controls. Each setter stands alone and keeps no
 * copy of its value, so the controls hold the state. Side 1 picks the first control of a pair and
 * any other side the second. Head and reward icons share mIcons, which is emptied before the base
 * view releases its resources.
 */
#include "client/view/battle/ZhanDouXinXiView.h"

#include "client/Constants.h"
#include "client/view/components/Helper.h"

namespace quorvel::view {

ZhanDouXinXiView::ZhanDouXinXiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("zhandou");
}

void ZhanDouXinXiView::releaseResource() {
  mIcons.releaseAll();
  View::releaseResource();
}

void ZhanDouXinXiView::setHeadIcon(int side, int figure) {
  mIcons.show(*this, side == 1 ? *mImg_Head : *mImg_Head1,
              components::HeldTextures::generalHead(figure));
}

void ZhanDouXinXiView::setQuality(int side, int quality) {
  components::Helper::setQualityStars(
      side == 1 ? *mPanel_Wujiangxingxing : *mPanel_Wujiangxingxing1, quality);
}

void ZhanDouXinXiView::setName(int side, const std::string& name) {
  (side == 1 ? mLabel_Name : mLabel_Name1)->setText(name);
}

void ZhanDouXinXiView::setLevel(int side, int level) {
  (side == 1 ? mLabel_Level : mLabel_Level1)->setText("lv." + std::to_string(level));
}

void ZhanDouXinXiView::setPower(int side, int power) {
  (side == 1 ? mLabel_ZhanLi : mLabel_ZhanLi2)->setText(std::to_string(power));
}

void ZhanDouXinXiView::setTroops(int side, int armyType, long long troops) {
  // Rows are army types and columns are sides: type 2 for side 1 reaches mLabel_Bing21, and for
  // side 2 mLabel_Bing22.
  Bound<platform::ui::Label>* labels[3][2] = {{&mLabel_Bing11, &mLabel_Bing12},
                                              {&mLabel_Bing21, &mLabel_Bing22},
                                              {&mLabel_Bing31, &mLabel_Bing32}};
  // Types start at 1, so this check must come before the table is indexed with armyType - 1.
  if (armyType < 1 || armyType > 3) return;
  (*labels[armyType - 1][side == 1 ? 0 : 1])->setText(std::to_string(troops));
}

void ZhanDouXinXiView::setExp(double exp) {
  mLabel_JingYan->setText(std::to_string(static_cast<long long>(exp)));
}

void ZhanDouXinXiView::setRecover(double percent) {
  // The value is already a percentage, not a fraction, and its decimals are cut: 12.7 shows as
  // 12%.
  mLabel_HuiFu->setText(std::to_string(static_cast<long long>(percent)) + "%");
}

void ZhanDouXinXiView::setXingDongLi(int value, int maximum) {
  mLabel_XingDongLi->setText(std::to_string(value) + "/" + std::to_string(maximum));
  // The maximum goes first because the bar clamps its value. Going from 5/10 to 15/20, a value set
  // first would stop at 10.
  mPrg_XingDongLi->setMaximum(maximum);
  mPrg_XingDongLi->setValue(value);
}

void ZhanDouXinXiView::setXingDongLiXiaoHao(int cost) {
  mLabel_XingDongLiXiaoHao->setText(std::to_string(cost));
}

void ZhanDouXinXiView::setJiangLi(int index, const std::string& name, int icon, int count,
                                  int quality) {
  if (index < 0 || index >= Rewards) return;
  auto& r = mRewards[static_cast<size_t>(index)];
  const bool shown = !name.empty();
  r.frame->visible = r.icon->visible = r.stars->visible = shown;
  r.name->visible = r.count->visible = shown;
  // A hidden slot keeps its old contents, which the next named reward overwrites.
  if (!shown) return;
  r.name->setText(name);
  // The number appears from two items up.
  r.count->setText(count > 1 ? std::to_string(count) : "");
  mIcons.show(*this, *r.icon, components::HeldTextures::itemIcon112(icon));
  components::Helper::setQualityStars(*r.stars, quality);
}

}  // namespace quorvel::view
