#pragma once
// The quantity box: an item's name and stars over a quantity on a slider,
// with maximum, minimum, OK and cancel. It reports through its callback
// fields; it shows no picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::msg {

class ShuMuView : public View {
 public:
  static constexpr const char* Key = "ShuMu";
  ShuMuView();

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

  Bound<platform::ui::Panel> mPan_MuBiaoZhengTi{this, "Pan_MuBiaoZhengTi"};
  Bound<platform::ui::Label> mLab_MuBiaoMingCheng{this, "Lab_MuBiaoMingCheng"};
  Bound<platform::ui::Panel> mPanel_XingXing{this, "Panel_XingXing"};
  Bound<platform::ui::Panel> mPanel1{this, "Panel1"};
  Bound<platform::ui::Slider> mSlider_ShuMu{this, "Slider_ShuMu", &ShuMuView::onSliderChange};
  Bound<platform::ui::Label> mLab_ShuZi{this, "Lab_ShuZi"};
  Bound<platform::ui::Panel> mPanel2{this, "Panel2", WireButtons};
  Bound<platform::ui::Button> mBut_ZuiDa{this, "But_ZuiDa", &ShuMuView::onBtnZuiDa};
  Bound<platform::ui::Button> mBut_ZuiXiao{this, "But_ZuiXiao", &ShuMuView::onBtnZuiXiao};
  Bound<platform::ui::Button> mBut_JueDing{this, "But_JueDing", &ShuMuView::onBtnOk};
  Bound<platform::ui::Button> mBut_ZhongZhi{this, "But_ZhongZhi", &ShuMuView::onBtnCancel};

 protected:
  void initSubControls() override;

 private:
  void onSliderChange();
  void onBtnZuiDa();
  void onBtnZuiXiao();
};

}  // namespace quorvel::view::msg
