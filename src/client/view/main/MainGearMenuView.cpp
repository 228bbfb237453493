#include "client/view/main/MainGearMenuView.h"

namespace quorvel::view {

MainGearMenuView::MainGearMenuView() : MainBarView(Key) { mAutoReleaseControlWhenClose = false; }

}  // namespace quorvel::view
