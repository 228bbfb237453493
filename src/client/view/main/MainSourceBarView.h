#pragma once
// The resource bar of the city's main screen: money, food, iron and gold. A
// touch anywhere on the bar is reported at its beginning and its end (a long
// one opens the debug console in a debug build).
#include <functional>

#include "client/view/main/MainBarView.h"

namespace quorvel::view {

class MainSourceBarView : public MainBarView {
 public:
  static constexpr const char* Key = "MainSourceBar";
  MainSourceBarView();

  std::function<void()> onHeadBeginTouch;
  std::function<void()> onHeadEndTouch;

 protected:
  void initEvent() override;
};

}  // namespace quorvel::view
