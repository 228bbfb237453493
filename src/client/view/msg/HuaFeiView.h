#pragma once
// The quantity purchase box: an item with its icon and stars, a quantity on
// a slider driven by a stepper (initial step 100), the totals per resource
// and the time the quantity takes. The box reports through its callback
// fields; what a unit costs and what the lord can pay is the opener's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::components {
class NumericStepperWrap2;
}

namespace quorvel::view::msg {

class HuaFeiView : public View {
 public:
  static constexpr const char* Key = "HuaFei";
  using IconFunction =
      std::function<void(const std::shared_ptr<platform::ui::ImageLoader>& icon, int iconId)>;
  static constexpr double InitStep = 100;

  HuaFeiView();
  ~HuaFeiView() override;

  std::function<void()> onBtnMax, onBtnMin, onBtnOk, onBtnCancel;
  // The slider's value at each change.
  std::function<void(double value)> onSliderNumberChange;
  // Gives back what the icon function took for the icon, before the tree
  // goes; the opener's, as the picture is.
  std::function<void(const std::shared_ptr<platform::ui::ImageLoader>& icon)> releaseIcon;

  void setItemName(const std::string& name);
  // Calls the function with the icon control and the id.
  void setItemIcon(int iconId, const IconFunction& iconFunction);
  // The stars of a quality; 0 hides them.
  void setQuality(int quality);
  void setPriceMoney(int64_t total);
  void setPriceFood(int64_t total);
  void setPriceIron(int64_t total);
  void setPriceGold(int64_t total);
  // The slider's maximum becomes the greater of the value and 1; the slider
  // takes input only for a value above 0.
  void setMaxNumber(int64_t value);
  void setMinNumber(double value);
  // The whole part of the slider's value.
  int number() const;
  void setNumber(double value);
  void setBtnOkEnable(bool enabled);
  // The OK carries the paid mark exactly while the price has gold in it.
  void setOkPaid(bool paid);
  // Milliseconds per unit.
  void setSpeed(int64_t ms) { mSpeed = ms; }
  int64_t speed() const { return mSpeed; }

  // "hh:mm:ss" of the greater of 1 ms and msPerUnit × units; the hours are
  // not limited to 24.
  static std::string durationText(int64_t msPerUnit, double units);

  Bound<platform::ui::Panel> mPanel_Border{this, "Panel_Border"};
  Bound<platform::ui::Panel> mPan_MuBiaoZhengTi{this, "Pan_MuBiaoZhengTi"};
  Bound<platform::ui::ImageLoader> mImg_Icon{this, "Img_Icon"};
  Bound<platform::ui::Label> mLab_MuBiaoMingCheng{this, "Lab_MuBiaoMingCheng"};
  Bound<platform::ui::Panel> mPanel_XingXing{this, "Panel_XingXing"};
  Bound<platform::ui::Panel> mPanel1{this, "Panel1"};
  Bound<platform::ui::Slider> mSlider_HuaFei{this, "Slider_HuaFei", &HuaFeiView::onSliderChange};
  Bound<platform::ui::Label> mLab_ShuZi{this, "Lab_ShuZi"};
  Bound<platform::ui::Label> mLab_ShuZI1{this, "Lab_ShuZI1"};
  Bound<platform::ui::Label> mLab_ShuZI2{this, "Lab_ShuZI2"};
  Bound<platform::ui::Label> mLab_ShuZI3{this, "Lab_ShuZI3"};
  Bound<platform::ui::Label> mLab_ShuZI4{this, "Lab_ShuZI4"};
  Bound<platform::ui::Label> mLab_Time{this, "Lab_Time"};
  Bound<platform::ui::Panel> mPanel2{this, "Panel2", WireButtons};
  // Plus and minus are the stepper's alone.
  Bound<platform::ui::Button> mBtn_Jia{this, "Btn_Jia"};
  Bound<platform::ui::Button> mBtn_Jian{this, "Btn_Jian"};
  Bound<platform::ui::Button> mBut_ZuiDa{this, "But_ZuiDa", &HuaFeiView::onBtnZuiDa};
  Bound<platform::ui::Button> mBut_ZuiXiao{this, "But_ZuiXiao", &HuaFeiView::onBtnZuiXiao};
  Bound<platform::ui::Button> mBut_JueDing{this, "But_JueDing", &HuaFeiView::onBtnOk};
  Bound<platform::ui::Button> mBut_ZhongZhi{this, "But_ZhongZhi", &HuaFeiView::onBtnCancel};

  const std::unique_ptr<components::NumericStepperWrap2>& stepper() const { return mStepper; }

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void disposeEvent() override;

 private:
  void onSliderChange();
  void onBtnZuiDa();
  void onBtnZuiXiao();

  int64_t mSpeed = 0;
  std::unique_ptr<components::NumericStepperWrap2> mStepper;
};

}  // namespace quorvel::view::msg
