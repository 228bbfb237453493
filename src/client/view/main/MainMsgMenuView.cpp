/*
 * Turns a count into visibility for three fixed buttons: 2 shows indexes 0 and 1, zero or less
 * hides all, above three shows all.
 */
#include "client/view/main/MainMsgMenuView.h"

namespace quorvel::view {

MainMsgMenuView::MainMsgMenuView() : MainBarView(Key) {}

void MainMsgMenuView::showMessageButtons(int count) {
  for (int i = 0; i < MaxMessages; ++i) showButton(i, i < count);
}

void MainMsgMenuView::showButton(int index, bool show) {
  const Bound<platform::ui::Button>* all[MaxMessages] = {&mBtn_Msg1, &mBtn_Msg2, &mBtn_Msg3};
  if (index < 0 || index >= MaxMessages) return;
  (*all[index])->visible = show;
}

}  // namespace quorvel::view
