#include "client/view/main/MainMsgMenuView.h"

namespace quorvel::view {

MainMsgMenuView::MainMsgMenuView() : MainBarView(Key) {}

void MainMsgMenuView::showMessageButtons(int count) {
  const Bound<platform::ui::Button>* all[MaxMessages] = {&mBtn_Msg0, &mBtn_Msg1, &mBtn_Msg2};
  for (int i = 0; i < MaxMessages; ++i) (*all[i])->visible = i < count;
}

}  // namespace quorvel::view
