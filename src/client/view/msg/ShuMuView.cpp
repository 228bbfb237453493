/*
 * Lets the player pick a quantity on a slider and passes each change, unrounded, to the opener.
 * The end buttons move the slider first and call the opener afterwards, so number() is already up
 * to date in onBtnMin and onBtnMax.
 */
#include "client/view/msg/ShuMuView.h"

#include <algorithm>

#include "client/view/components/Helper.h"
#include "client/view/msg/Quantity.h"

namespace quorvel::view::msg {

ShuMuView::ShuMuView() : View(Key) {}

void ShuMuView::initSubControls() { mLab_ShuZi->setText("0"); }

void ShuMuView::onSliderChange() {
  const double value = mSlider_ShuMu->value();
  // Rounded down as in number(), so the text and the quantity read by the opener agree.
  mLab_ShuZi->setText(std::to_string(wholeQuantity(value)));
  if (onSliderNumberChange) onSliderNumberChange(value);
}

void ShuMuView::onBtnZuiXiao() {
  setNumber(0);
  if (onBtnMin) onBtnMin();
}

void ShuMuView::onBtnZuiDa() {
  setNumber(mSlider_ShuMu->maximum());
  if (onBtnMax) onBtnMax();
}

void ShuMuView::setItemName(const std::string& itemName) {
  mLab_MuBiaoMingCheng->setText(itemName);
}

void ShuMuView::setItemQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_XingXing, quality, "Ico_BaoGuoXing");
}

void ShuMuView::setMaxNumber(int64_t value) {
  // A value of 0 still gives the range an end of 1, and the disabled slider alone shows that there
  // is nothing to choose.
  mSlider_ShuMu->setMaximum(static_cast<double>(std::max<int64_t>(value, 1)));
  mSlider_ShuMu->setEnabled(value > 0);
}

void ShuMuView::setMinNumber(double value) { mSlider_ShuMu->setMinimum(value); }

int ShuMuView::number() const { return wholeQuantity(mSlider_ShuMu->value()); }

void ShuMuView::setNumber(double value) { mSlider_ShuMu->setValue(value); }

void ShuMuView::setBtnOkEnable(bool enabled) { mBut_JueDing->setEnabled(enabled); }

}  // namespace quorvel::view::msg
