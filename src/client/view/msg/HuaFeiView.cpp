/*
 * Keeps the slider as the one source of the quantity: the end buttons and setNumber write to it,
 * the stepper is built on it, and onSliderChange turns its value into the quantity text, the
 * opener's callback and the duration. Prices are only displayed here; the opener works out each
 * total and passes it in. The stepper lives from initSubControls to disposeSubControls, and the
 * event methods check for it.
 */
#include "client/view/msg/HuaFeiView.h"

#include "client/view/PaidMark.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/utils/StringFomart.h"
#include "client/view/components/Helper.h"
#include "client/view/components/NumericStepperWrap2.h"
#include "client/view/msg/Quantity.h"

namespace quorvel::view::msg {

using utils::StringFomart;

HuaFeiView::HuaFeiView() : View(Key) { mLayer = Constants::LayerMsg; }

HuaFeiView::~HuaFeiView() = default;

void HuaFeiView::initSubControls() {
  // Its OK buys, with gold as often as not: paid until the price says otherwise.
  markPaid(*mBut_JueDing);
  mLab_ShuZi->setText("0");
  // Made here and not in the constructor, because it takes the slider and later the buttons and
  // label from the built control tree.
  mStepper = std::make_unique<components::NumericStepperWrap2>(mSlider_HuaFei.ptr());
  mStepper->setBtnInc(mBtn_Jia.ptr());
  mStepper->setBtnDec(mBtn_Jian.ptr());
  mStepper->setBtnMax(mBut_ZuiDa.ptr());
  mStepper->setBtnMin(mBut_ZuiXiao.ptr());
  mStepper->setLabel(mLab_ShuZi.ptr());
  mStepper->setInitStep(InitStep);
}

void HuaFeiView::setOkPaid(bool paid) { setPaid(*mBut_JueDing, paid); }

void HuaFeiView::disposeSubControls() {
  // The icon's counted texture goes back before the tree goes.
  if (mImg_Icon.bound() && releaseIcon) releaseIcon(mImg_Icon.ptr());
  mStepper.reset();
}

void HuaFeiView::initEvent() {
  View::initEvent();
  // After the box's own wiring, so its buttons keep the box's handler too.
  if (mStepper) mStepper->initEvent();
}

void HuaFeiView::disposeEvent() {
  if (mStepper) mStepper->disposeEvent();
}

void HuaFeiView::onBtnZuiXiao() {
  // The slider moves before the callback runs, so an opener that calls number() in onBtnMin reads
  // the new value.
  setNumber(0);
  if (onBtnMin) onBtnMin();
}

void HuaFeiView::onBtnZuiDa() {
  setNumber(mSlider_HuaFei->maximum());
  if (onBtnMax) onBtnMax();
}

void HuaFeiView::onSliderChange() {
  const double value = mSlider_HuaFei->value();
  // The label shows the whole part while the callback gets the raw value: at 12.7 the text is 12
  // and the opener receives 12.7.
  mLab_ShuZi->setText(std::to_string(wholeQuantity(value)));
  if (onSliderNumberChange) onSliderNumberChange(value);
  // Written after the callback, so a setSpeed made inside it already counts for this change.
  mLab_Time->setText(durationText(mSpeed, value));
}

// Splits the milliseconds by division and remainder: 1500 ms for each of 2450 units is 3675000 ms,
// which gives 1 hour, 1 minute and 15 seconds. Fractions of a second are dropped, so the least
// value of 1 ms reads as zero time.
std::string HuaFeiView::durationText(int64_t msPerUnit, double units) {
  // Multiplied as doubles, since the product of two large 64-bit integers could overflow.
  const double product = static_cast<double>(msPerUnit) * units;
  // Saturated: an absurd speed or quantity shows a long time, not garbage.
  const int64_t t = product >= 9.2e18 ? INT64_MAX : std::max<int64_t>(1, wholeAmount(product));
  const int64_t hours = t / 3600000;
  const int64_t minutes = (t % 3600000) / 60000;
  const int64_t seconds = (t % 60000) / 1000;
  // The saturated time still holds far more hours than 32 bits can, hence the limit before the
  // cast.
  return StringFomart::intToString(static_cast<int32_t>(std::min<int64_t>(hours, INT32_MAX)), 2) +
         ":" + StringFomart::intToString(static_cast<int32_t>(minutes), 2) + ":" +
         StringFomart::intToString(static_cast<int32_t>(seconds), 2);
}

void HuaFeiView::setItemName(const std::string& itemName) {
  mLab_MuBiaoMingCheng->setText(itemName);
}

void HuaFeiView::setItemIcon(int iconId, const IconFunction& iconFunction) {
  if (iconFunction) iconFunction(mImg_Icon.ptr(), iconId);
}

void HuaFeiView::setQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_XingXing, quality, "Ico_BaoGuoXing");
}

// The label numbers run money, iron, food, gold, which is not the order of the declarations in the
// header.
void HuaFeiView::setPriceMoney(int64_t total) { mLab_ShuZI1->setText(std::to_string(total)); }
void HuaFeiView::setPriceIron(int64_t total) { mLab_ShuZI2->setText(std::to_string(total)); }
void HuaFeiView::setPriceFood(int64_t total) { mLab_ShuZI3->setText(std::to_string(total)); }
void HuaFeiView::setPriceGold(int64_t total) { mLab_ShuZI4->setText(std::to_string(total)); }

void HuaFeiView::setMaxNumber(int64_t value) {
  mSlider_HuaFei->setMaximum(static_cast<double>(std::max<int64_t>(value, 1)));
  mSlider_HuaFei->setEnabled(value > 0);
}

void HuaFeiView::setMinNumber(double value) { mSlider_HuaFei->setMinimum(value); }

int HuaFeiView::number() const { return wholeQuantity(mSlider_HuaFei->value()); }

void HuaFeiView::setNumber(double value) { mSlider_HuaFei->setValue(value); }

void HuaFeiView::setBtnOkEnable(bool enabled) { mBut_JueDing->setEnabled(enabled); }

}  // namespace quorvel::view::msg
