#pragma once
// The message list of the city's main screen: one button per waiting notice,
// at most three; a press hands its index to the controller.
#include <array>
#include <functional>
#include <memory>

#include "client/view/ViewBindings.h"
#include "client/view/main/MainBarView.h"

namespace platform::ui {
class Button;
}

namespace quorvel::view {

class MainMsgMenuView : public MainBarView {
 public:
  static constexpr int MaxMessages = 3;

  MainMsgMenuView();

  std::function<void(int index)> onBtnMsg;
  // Shows the buttons 0 to count - 1 and hides the others.
  void showMessageButtons(int count);

  std::shared_ptr<platform::ui::Button> mBtn_Msg0, mBtn_Msg1, mBtn_Msg2;
  static const ViewBindingsOf<MainMsgMenuView>& bindings();

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  std::array<platform::ui::Button*, MaxMessages> buttons() const;
};

}  // namespace quorvel::view
