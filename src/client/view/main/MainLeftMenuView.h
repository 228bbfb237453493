#pragma once
// The left menu of the city's main screen: the chat button, which can blink
// while chat lines wait unread, and the gift-code button.
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/main/MainBarView.h"
#include "platform/ui/Button.h"

namespace quorvel::view {
namespace components {
class Blinker;
}

class MainLeftMenuView : public MainBarView {
 public:
  static constexpr const char* Key = "MainLeftMenu";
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

  Bound<platform::ui::Button> mBtn_Chat{this, "Btn_Chat", &MainLeftMenuView::onChatPressed};
  Bound<platform::ui::Button> mBtn_JiHuoMa{this, "Btn_JiHuoMa", &MainLeftMenuView::onBtnJiHuoMa};

 protected:
  void disposeSubControls() override;

 private:
  void onChatPressed();

  std::unique_ptr<components::Blinker> mChatBlinker;
};

}  // namespace quorvel::view
