#pragma once
// The head bar of the city's main screen: the lord's portrait, name and level.
// Its controller enters the game from the bar's on-shown callback.
#include "client/view/main/MainBarView.h"

namespace quorvel::view {

class MainHeadView : public MainBarView {
 public:
  static constexpr const char* Key = "MainHead";
  MainHeadView();
};

}  // namespace quorvel::view
