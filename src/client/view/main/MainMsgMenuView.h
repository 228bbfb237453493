#pragma once
// The message list of the city's main screen: one button per waiting notice,
// at most three; a press hands its index to the controller.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/main/MainBarView.h"
#include "platform/ui/Button.h"

namespace quorvel::view {

class MainMsgMenuView : public MainBarView {
 public:
  static constexpr const char* Key = "MainMsgMenu";
  static constexpr int MaxMessages = 3;

  MainMsgMenuView();

  std::function<void(int index)> onBtnMsg;
  // Shows the buttons 0 to count - 1 and hides the others.
  void showMessageButtons(int count);
  // Index 0 to 2 shows or hides that button; another index changes nothing.
  void showButton(int index, bool show);

  Bound<platform::ui::Button> mBtn_Msg1{this, "Btn_Msg1", &MainMsgMenuView::onBtnMsg1};
  Bound<platform::ui::Button> mBtn_Msg2{this, "Btn_Msg2", &MainMsgMenuView::onBtnMsg2};
  Bound<platform::ui::Button> mBtn_Msg3{this, "Btn_Msg3", &MainMsgMenuView::onBtnMsg3};

 private:
  // The handler may close the list; nothing of the view is touched after it.
  void report(int index) {
    if (onBtnMsg) onBtnMsg(index);
  }
  void onBtnMsg1() { report(0); }
  void onBtnMsg2() { report(1); }
  void onBtnMsg3() { report(2); }
};

}  // namespace quorvel::view
