#include "client/view/main/MainGearMenuView.h"

namespace quorvel::view {

MainGearMenuView::MainGearMenuView() : MainBarView("MainGearMenu") {
  mAutoReleaseControlWhenClose = false;
}

}  // namespace quorvel::view
