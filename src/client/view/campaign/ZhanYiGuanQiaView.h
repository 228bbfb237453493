#pragma once
// The stage screen over the campaign screen: the selected battle's nine
// stages as buttons (cleared ones in their cleared look, the current one
// blinking, later ones disabled), the sweep button and the replenish
// button. The battle controller fills it and answers its buttons.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/campaign/ZhanYiGroup.h"
#include "client/view/components/Blinker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::campaign {

class ZhanYiGuanQiaView : public View {
 public:
  static constexpr const char* Key = "ZhanYiGuanQia";
  static constexpr int Stages = 9;
  ZhanYiGuanQiaView();

  std::function<void()> onBtnSaodang;
  std::function<void()> onBtnBuBing;
  std::function<void(int)> onBtnGuanQia;

  void setZhanYiName(const std::string& name) { mLabel_Zhangjiename->setText(name); }
  // Index 0 to 8; any other index is ignored.
  void setGuanQia(int index, int btnType, int star, const std::string& name, bool enable,
                  bool blink);
  void setBtnBuBingEnabled(bool enabled) { mBtn_BuBing->setEnabled(enabled); }
  const ZhanYiGroup* group(int index) const;
  // The button the blinker is on, or null.
  const platform::display::DisplayObject* blinking() const;

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_ZhangjieName{this, "Panel_ZhangjieName"};
  Bound<platform::ui::Label> mLabel_Zhangjiename{this, "Label_Zhangjiename"};
  Bound<platform::ui::Button> mBtn_Saodang{this, "Btn_Saodang", &ZhanYiGuanQiaView::onBtnSaodang};
  Bound<platform::ui::Button> mBtn_BuBing{this, "Btn_BuBing", &ZhanYiGuanQiaView::onBtnBuBing};
  std::array<Bound<platform::ui::Panel>, Stages> mPanel_Guanqia{
      Bound<platform::ui::Panel>{this, "Panel_Guanqia1"},
      {this, "Panel_Guanqia2"},
      {this, "Panel_Guanqia3"},
      {this, "Panel_Guanqia4"},
      {this, "Panel_Guanqia5"},
      {this, "Panel_Guanqia6"},
      {this, "Panel_Guanqia7"},
      {this, "Panel_Guanqia8"},
      {this, "Panel_Guanqia9"}};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::array<std::unique_ptr<ZhanYiGroup>, Stages> mGroups;
  std::unique_ptr<components::Blinker> mBlinker;
};

}  // namespace quorvel::view::campaign
