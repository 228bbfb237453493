#pragma once
// The quantity purchase box: an item with its icon and stars, a quantity on
// a slider driven by a stepper (initial step 100), the totals per resource
// and the time the quantity takes. The box reports through its callback
// fields; what a unit costs and what the lord can pay is the opener's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class ImageLoader;
class Label;
class Panel;
class Slider;
}  // namespace platform::ui

namespace quorvel::view::components {
class NumericStepperWrap2;
}

namespace quorvel::view::msg {

class HuaFeiView : public View {
 public:
  using IconFunction =
      std::function<void(const std::shared_ptr<platform::ui::ImageLoader>& icon, int iconId)>;
  static constexpr double InitStep = 100;

  explicit HuaFeiView(std::string viewName = "HuaFei", std::string xmlFileName = {});
  ~HuaFeiView() override;

  static const ViewBindingsOf<HuaFeiView>& bindings();

  std::function<void()> onBtnMax, onBtnMin, onBtnOk, onBtnCancel;
  // The slider's value at each change.
  std::function<void(double value)> onSliderNumberChange;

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
  // Milliseconds per unit.
  void setSpeed(int64_t ms) { mSpeed = ms; }
  int64_t speed() const { return mSpeed; }

  // "hh:mm:ss" of the greater of 1 ms and msPerUnit × units; the hours are
  // not limited to 24.
  static std::string durationText(int64_t msPerUnit, double units);

  std::shared_ptr<platform::ui::Panel> mPanel1, mPanel2, mPan_MuBiaoZhengTi, mPanel_Border;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Icon;
  std::shared_ptr<platform::ui::Label> mLab_MuBiaoMingCheng;
  std::shared_ptr<platform::ui::Panel> mPanel_XingXing;
  std::shared_ptr<platform::ui::Slider> mSlider_HuaFei;
  std::shared_ptr<platform::ui::Label> mLab_ShuZi;
  std::shared_ptr<platform::ui::Button> mBtn_Jia, mBtn_Jian;
  std::shared_ptr<platform::ui::Button> mBut_ZuiDa, mBut_ZuiXiao, mBut_JueDing, mBut_ZhongZhi;
  std::shared_ptr<platform::ui::Label> mLab_ShuZI1, mLab_ShuZI2, mLab_ShuZI3, mLab_ShuZI4;
  std::shared_ptr<platform::ui::Label> mLab_Time;

  const std::unique_ptr<components::NumericStepperWrap2>& stepper() const { return mStepper; }

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void disposeEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void onSliderChange();

  int64_t mSpeed = 0;
  std::unique_ptr<components::NumericStepperWrap2> mStepper;
};

}  // namespace quorvel::view::msg
