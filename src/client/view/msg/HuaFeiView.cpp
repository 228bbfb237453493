#include "client/view/msg/HuaFeiView.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/StringFomart.h"
#include "client/view/components/Helper.h"
#include "client/view/components/NumericStepperWrap2.h"
#include "client/view/msg/Quantity.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::msg {

using utils::StringFomart;

HuaFeiView::HuaFeiView(std::string viewName, std::string xmlFileName)
    : View(std::move(viewName), std::move(xmlFileName)) {
  mLayer = Constants::LayerMsg;
}

HuaFeiView::~HuaFeiView() = default;

const ViewBindingsOf<HuaFeiView>& HuaFeiView::bindings() {
  using V = HuaFeiView;
  static const ViewBindingsOf<HuaFeiView> table{
      {"Panel1", &V::mPanel1},
      {"Panel2", &V::mPanel2},
      {"Pan_MuBiaoZhengTi", &V::mPan_MuBiaoZhengTi},
      {"Panel_Border", &V::mPanel_Border},
      {"Img_Icon", &V::mImg_Icon},
      {"Lab_MuBiaoMingCheng", &V::mLab_MuBiaoMingCheng},
      {"Panel_XingXing", &V::mPanel_XingXing},
      {"Slider_HuaFei", &V::mSlider_HuaFei},
      {"Lab_ShuZi", &V::mLab_ShuZi},
      {"Btn_Jia", &V::mBtn_Jia},
      {"Btn_Jian", &V::mBtn_Jian},
      {"But_ZuiDa", &V::mBut_ZuiDa},
      {"But_ZuiXiao", &V::mBut_ZuiXiao},
      {"But_JueDing", &V::mBut_JueDing},
      {"But_ZhongZhi", &V::mBut_ZhongZhi},
      {"Lab_ShuZI1", &V::mLab_ShuZI1},
      {"Lab_ShuZI2", &V::mLab_ShuZI2},
      {"Lab_ShuZI3", &V::mLab_ShuZI3},
      {"Lab_ShuZI4", &V::mLab_ShuZI4},
      {"Lab_Time", &V::mLab_Time},
  };
  return table;
}

void HuaFeiView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (mLab_ShuZi) mLab_ShuZi->setText("0");
  mStepper = std::make_unique<components::NumericStepperWrap2>(mSlider_HuaFei);
  mStepper->setBtnInc(mBtn_Jia);
  mStepper->setBtnDec(mBtn_Jian);
  mStepper->setBtnMax(mBut_ZuiDa);
  mStepper->setBtnMin(mBut_ZuiXiao);
  mStepper->setLabel(mLab_ShuZi);
  mStepper->setInitStep(InitStep);
}

void HuaFeiView::disposeSubControls() {
  // The icon's counted texture goes back before the tree goes.
  if (mImg_Icon && Game::assets()) Game::assets()->releaseImageLoaderTexture(mImg_Icon);
  mStepper.reset();
  bindings().clear(*this);
}

void HuaFeiView::initEvent() {
  View::initEvent();
  if (mPanel2) initBtnTriggeredEvent(*mPanel2);
  if (mSlider_HuaFei)
    controlScope() += mSlider_HuaFei->addEventListener(
        platform::ui::EVENT_CHANGE, [this](platform::display::Event&) { onSliderChange(); });
  // After the box's own wiring, so its buttons keep the box's handler too.
  if (mStepper) mStepper->initEvent();
}

void HuaFeiView::disposeEvent() {
  if (mStepper) mStepper->disposeEvent();
}

void HuaFeiView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBut_ZuiXiao && &target == mBut_ZuiXiao.get()) {
    setNumber(0);
    if (onBtnMin) onBtnMin();
  } else if (mBut_ZuiDa && &target == mBut_ZuiDa.get()) {
    if (mSlider_HuaFei) setNumber(mSlider_HuaFei->maximum());
    if (onBtnMax) onBtnMax();
  } else if (mBut_JueDing && &target == mBut_JueDing.get()) {
    if (onBtnOk) onBtnOk();
  } else if (mBut_ZhongZhi && &target == mBut_ZhongZhi.get()) {
    if (onBtnCancel) onBtnCancel();
  }
}

void HuaFeiView::onSliderChange() {
  const double value = mSlider_HuaFei ? mSlider_HuaFei->value() : 0;
  if (mLab_ShuZi) mLab_ShuZi->setText(std::to_string(wholeQuantity(value)));
  if (onSliderNumberChange) onSliderNumberChange(value);
  if (mLab_Time) mLab_Time->setText(durationText(mSpeed, value));
}

std::string HuaFeiView::durationText(int64_t msPerUnit, double units) {
  const double product = static_cast<double>(msPerUnit) * units;
  // Saturated: an absurd speed or quantity shows a long time, not garbage.
  const int64_t t = product >= 9.2e18 ? INT64_MAX : std::max<int64_t>(1, wholeAmount(product));
  const int64_t hours = t / 3600000;
  const int64_t minutes = (t % 3600000) / 60000;
  const int64_t seconds = (t % 60000) / 1000;
  return StringFomart::intToString(static_cast<int32_t>(std::min<int64_t>(hours, INT32_MAX)), 2) +
         ":" + StringFomart::intToString(static_cast<int32_t>(minutes), 2) + ":" +
         StringFomart::intToString(static_cast<int32_t>(seconds), 2);
}

void HuaFeiView::setItemName(const std::string& itemName) {
  if (mLab_MuBiaoMingCheng) mLab_MuBiaoMingCheng->setText(itemName);
}

void HuaFeiView::setItemIcon(int iconId, const IconFunction& iconFunction) {
  if (iconFunction) iconFunction(mImg_Icon, iconId);
}

void HuaFeiView::setQuality(int quality) {
  if (mPanel_XingXing)
    components::Helper::setQualityStars(*mPanel_XingXing, quality, "Ico_BaoGuoXing");
}

void HuaFeiView::setPriceMoney(int64_t total) {
  if (mLab_ShuZI1) mLab_ShuZI1->setText(std::to_string(total));
}
void HuaFeiView::setPriceIron(int64_t total) {
  if (mLab_ShuZI2) mLab_ShuZI2->setText(std::to_string(total));
}
void HuaFeiView::setPriceFood(int64_t total) {
  if (mLab_ShuZI3) mLab_ShuZI3->setText(std::to_string(total));
}
void HuaFeiView::setPriceGold(int64_t total) {
  if (mLab_ShuZI4) mLab_ShuZI4->setText(std::to_string(total));
}

void HuaFeiView::setMaxNumber(int64_t value) {
  if (!mSlider_HuaFei) return;
  mSlider_HuaFei->setMaximum(static_cast<double>(std::max<int64_t>(value, 1)));
  mSlider_HuaFei->setEnabled(value > 0);
}

void HuaFeiView::setMinNumber(double value) {
  if (mSlider_HuaFei) mSlider_HuaFei->setMinimum(value);
}

int HuaFeiView::number() const {
  return mSlider_HuaFei ? wholeQuantity(mSlider_HuaFei->value()) : 0;
}

void HuaFeiView::setNumber(double value) {
  if (mSlider_HuaFei) mSlider_HuaFei->setValue(value);
}

void HuaFeiView::setBtnOkEnable(bool enabled) {
  if (mBut_JueDing) mBut_JueDing->setEnabled(enabled);
}

}  // namespace quorvel::view::msg
