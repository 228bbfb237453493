#pragma once
// The gear over the city's main screen, which folds the bottom and right
// menus out and in. It keeps its controls from its first opening on, and
// never counts as a full-screen view for the channel's floating button.
#include "client/view/main/MainBarView.h"

namespace quorvel::view {

class MainGearMenuView : public MainBarView {
 public:
  static constexpr const char* Key = "MainGearMenu";
  MainGearMenuView();
  bool ignoreHideZarnBtnRequest() const override { return true; }
};

}  // namespace quorvel::view
