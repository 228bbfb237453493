#pragma once
// The quantity box: an item's name and stars over a quantity on a slider,
// with maximum, minimum, OK and cancel. It reports through its callback
// fields; it shows no picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class Label;
class Panel;
class Slider;
}  // namespace platform::ui

namespace quorvel::view::msg {

class ShuMuView : public View {
 public:
  explicit ShuMuView(std::string viewName = "ShuMu", std::string xmlFileName = {});

  static const ViewBindingsOf<ShuMuView>& bindings();

  std::function<void()> onBtnMax, onBtnMin, onBtnOk, onBtnCancel;
  std::function<void(double value)> onSliderNumberChange;

  void setItemName(const std::string& name);
  // The picture is not shown.
  void setItemImg(const std::string&) {}
  void setItemQuality(int quality);
  // As in the purchase box: the slider's maximum is at least 1 and takes
  // input only for a value above 0.
  void setMaxNumber(int64_t value);
  void setMinNumber(double value);
  int number() const;
  void setNumber(double value);
  void setBtnOkEnable(bool enabled);

  std::shared_ptr<platform::ui::Panel> mPanel1, mPanel2, mPan_MuBiaoZhengTi;
  std::shared_ptr<platform::ui::Label> mLab_MuBiaoMingCheng;
  std::shared_ptr<platform::ui::Panel> mPanel_XingXing;
  std::shared_ptr<platform::ui::Slider> mSlider_ShuMu;
  std::shared_ptr<platform::ui::Label> mLab_ShuZi;
  std::shared_ptr<platform::ui::Button> mBut_ZuiDa, mBut_ZuiXiao, mBut_JueDing, mBut_ZhongZhi;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;
};

}  // namespace quorvel::view::msg
