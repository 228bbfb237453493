#include "client/view/msg/ShuMuView.h"

#include <algorithm>

#include "client/view/components/Helper.h"
#include "client/view/msg/Quantity.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::msg {

ShuMuView::ShuMuView(std::string viewName, std::string xmlFileName)
    : View(std::move(viewName), std::move(xmlFileName)) {}

const ViewBindingsOf<ShuMuView>& ShuMuView::bindings() {
  using V = ShuMuView;
  static const ViewBindingsOf<ShuMuView> table{
      {"Panel1", &V::mPanel1},
      {"Panel2", &V::mPanel2},
      {"Pan_MuBiaoZhengTi", &V::mPan_MuBiaoZhengTi},
      {"Lab_MuBiaoMingCheng", &V::mLab_MuBiaoMingCheng},
      {"Panel_XingXing", &V::mPanel_XingXing},
      {"Slider_ShuMu", &V::mSlider_ShuMu},
      {"Lab_ShuZi", &V::mLab_ShuZi},
      {"But_ZuiDa", &V::mBut_ZuiDa},
      {"But_ZuiXiao", &V::mBut_ZuiXiao},
      {"But_JueDing", &V::mBut_JueDing},
      {"But_ZhongZhi", &V::mBut_ZhongZhi},
  };
  return table;
}

void ShuMuView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (mLab_ShuZi) mLab_ShuZi->setText("0");
}

void ShuMuView::disposeSubControls() { bindings().clear(*this); }

void ShuMuView::initEvent() {
  View::initEvent();
  if (mPanel2) initBtnTriggeredEvent(*mPanel2);
  if (mSlider_ShuMu)
    controlScope() += mSlider_ShuMu->addEventListener(
        platform::ui::EVENT_CHANGE, [this](platform::display::Event&) {
          const double value = mSlider_ShuMu->value();
          if (mLab_ShuZi) mLab_ShuZi->setText(std::to_string(wholeQuantity(value)));
          if (onSliderNumberChange) onSliderNumberChange(value);
        });
}

void ShuMuView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBut_ZuiXiao && &target == mBut_ZuiXiao.get()) {
    setNumber(0);
    if (onBtnMin) onBtnMin();
  } else if (mBut_ZuiDa && &target == mBut_ZuiDa.get()) {
    if (mSlider_ShuMu) setNumber(mSlider_ShuMu->maximum());
    if (onBtnMax) onBtnMax();
  } else if (mBut_JueDing && &target == mBut_JueDing.get()) {
    if (onBtnOk) onBtnOk();
  } else if (mBut_ZhongZhi && &target == mBut_ZhongZhi.get()) {
    if (onBtnCancel) onBtnCancel();
  }
}

void ShuMuView::setItemName(const std::string& itemName) {
  if (mLab_MuBiaoMingCheng) mLab_MuBiaoMingCheng->setText(itemName);
}

void ShuMuView::setItemQuality(int quality) {
  if (mPanel_XingXing)
    components::Helper::setQualityStars(*mPanel_XingXing, quality, "Ico_BaoGuoXing");
}

void ShuMuView::setMaxNumber(int64_t value) {
  if (!mSlider_ShuMu) return;
  mSlider_ShuMu->setMaximum(static_cast<double>(std::max<int64_t>(value, 1)));
  mSlider_ShuMu->setEnabled(value > 0);
}

void ShuMuView::setMinNumber(double value) {
  if (mSlider_ShuMu) mSlider_ShuMu->setMinimum(value);
}

int ShuMuView::number() const { return mSlider_ShuMu ? wholeQuantity(mSlider_ShuMu->value()) : 0; }

void ShuMuView::setNumber(double value) {
  if (mSlider_ShuMu) mSlider_ShuMu->setValue(value);
}

void ShuMuView::setBtnOkEnable(bool enabled) {
  if (mBut_JueDing) mBut_JueDing->setEnabled(enabled);
}

}  // namespace quorvel::view::msg
