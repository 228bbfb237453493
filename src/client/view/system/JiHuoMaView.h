#pragma once
// The gift-code screen: the player types a code of CodeLength characters
// and presses redeem; the system controller sends it. The code is taken as
// typed, spaces and all.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class ImageLoader;
class Panel;
class TextInput;
}  // namespace platform::ui

namespace quorvel::view {

class JiHuoMaView : public View {
 public:
  // Characters as the text input counts them (UTF-16 code units).
  static constexpr size_t CodeLength = 12;
  static constexpr int GiftIcon = 3011;
  static constexpr const char* GiftIconTexture = "Icon_item_3011_112x112";

  JiHuoMaView();

  static const ViewBindingsOf<JiHuoMaView>& bindings();

  // Redeem pressed (it is enabled only while the code is complete).
  std::function<void()> onBtnDuiHua;

  // The code as typed; "" before the screen is built.
  std::string code() const;
  // After a code went out: redeem stays disabled until the next build, so
  // one press sends one request even while the screen is closing.
  void lockRedeem();
  bool redeemLocked() const { return mRedeemLocked; }

  std::shared_ptr<platform::ui::Panel> mPanel_Right;
  std::shared_ptr<platform::ui::Panel> mPanel_Bug;
  std::shared_ptr<platform::ui::Panel> mPanel_Border;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Icon;
  std::shared_ptr<platform::ui::TextInput> mTextinput_HaoMa;
  std::shared_ptr<platform::ui::Button> mBtn_DuiHuan;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void updateBtnDuiHuan();

  bool mRedeemLocked = false;
};

}  // namespace quorvel::view
