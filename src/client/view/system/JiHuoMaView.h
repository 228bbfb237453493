#pragma once
// The gift-code screen: the player types a code of CodeLength characters
// and presses redeem; the system controller sends it. The code is taken as
// typed, spaces and all.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class JiHuoMaView : public View {
 public:
  static constexpr const char* Key = "JiHuoMa";
  // Characters as the text input counts them (UTF-16 code units).
  static constexpr size_t CodeLength = 12;
  static constexpr int GiftIcon = 3011;
  static constexpr const char* GiftIconTexture = "Icon_item_3011_112x112";

  JiHuoMaView();

  // Redeem pressed (it is enabled only while the code is complete).
  std::function<void()> onBtnDuiHua;
  // Gives back the icon's picture when the controls go; whoever put the
  // picture in sets it, and it runs once.
  std::function<void()> releaseIcon;

  // The code as typed; "" before the screen is built.
  std::string code() const;

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Bug{this, "Panel_Bug"};
  Bound<platform::ui::Panel> mPanel_Border{this, "Panel_Border"};
  Bound<platform::ui::ImageLoader> mImg_Icon{this, "Img_Icon"};
  Bound<platform::ui::TextInput> mTextinput_HaoMa{this, "Textinput_HaoMa",
                                                  &JiHuoMaView::updateBtnDuiHuan};
  Bound<platform::ui::Button> mBtn_DuiHuan{this, "Btn_DuiHuan", &JiHuoMaView::onBtnDuiHua};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void updateBtnDuiHuan();
};

}  // namespace quorvel::view
