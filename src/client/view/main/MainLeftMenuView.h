#pragma once
// The left menu of the city's main screen: the chat button, which can blink
// while chat lines wait unread, and the gift-code button.
#include <functional>
#include <memory>

#include "client/view/ViewBindings.h"
#include "client/view/main/MainBarView.h"

namespace platform::ui {
class Button;
}

namespace quorvel::view {
namespace components {
class Blinker;
}

class MainLeftMenuView : public MainBarView {
 public:
  static constexpr double ChatBlinkInterval = 0.5;
  static constexpr double ChatBlinkBrightness = 0.2;

  MainLeftMenuView();
  ~MainLeftMenuView() override;

  std::function<void()> onBtnChat;
  std::function<void()> onBtnJiHuoMa;

  // Starts or stops the chat button's blinking; a pressed chat button stops it.
  void setChatBtnBlink(bool blink);
  bool chatBtnBlinking() const;
  void setBtnJiHuoMaVisible(bool visible);

  std::shared_ptr<platform::ui::Button> mBtn_Chat;
  std::shared_ptr<platform::ui::Button> mBtn_JiHuoMa;
  static const ViewBindingsOf<MainLeftMenuView>& bindings();

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  std::unique_ptr<components::Blinker> mChatBlinker;
};

}  // namespace quorvel::view
