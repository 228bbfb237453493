#include "client/view/main/MainMsgMenuView.h"

#include "platform/ui/Button.h"

namespace quorvel::view {

MainMsgMenuView::MainMsgMenuView() : MainBarView("MainMsgMenu") {}

const ViewBindingsOf<MainMsgMenuView>& MainMsgMenuView::bindings() {
  static const ViewBindingsOf<MainMsgMenuView> table{
      {"Btn_Msg0", &MainMsgMenuView::mBtn_Msg0},
      {"Btn_Msg1", &MainMsgMenuView::mBtn_Msg1},
      {"Btn_Msg2", &MainMsgMenuView::mBtn_Msg2},
  };
  return table;
}

void MainMsgMenuView::initSubControls() { bindings().bind(*this, *control(), name); }
void MainMsgMenuView::disposeSubControls() { bindings().clear(*this); }

std::array<platform::ui::Button*, MainMsgMenuView::MaxMessages> MainMsgMenuView::buttons() const {
  return {mBtn_Msg0.get(), mBtn_Msg1.get(), mBtn_Msg2.get()};
}

void MainMsgMenuView::showMessageButtons(int count) {
  const auto all = buttons();
  for (int i = 0; i < MaxMessages; ++i)
    if (all[i]) all[i]->visible = i < count;
}

void MainMsgMenuView::onBtnTriggered(platform::display::DisplayObject& target) {
  const auto all = buttons();
  for (int i = 0; i < MaxMessages; ++i) {
    if (!all[i] || all[i] != &target) continue;
    // The handler may close the list; nothing of the view is touched after it.
    if (onBtnMsg) onBtnMsg(i);
    return;
  }
  MainBarView::onBtnTriggered(target);
}

}  // namespace quorvel::view
