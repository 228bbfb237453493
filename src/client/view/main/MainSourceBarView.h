#pragma once
// The resource bar of the city's main screen: money, food, iron and gold.
#include "client/view/main/MainBarView.h"

namespace quorvel::view {

class MainSourceBarView : public MainBarView {
 public:
  MainSourceBarView();
};

}  // namespace quorvel::view
