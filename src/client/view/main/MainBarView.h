#pragma once
// What the bars and menus over the city share: the first interface layer,
// fading in and out, and left alone by the normal and task batch closes (only
// the forced close takes them).
#include <string>

#include "client/view/View.h"

namespace quorvel::view {

class MainBarView : public View {
 public:
  // The key of the concrete bar (its Key).
  explicit MainBarView(std::string key);
};

}  // namespace quorvel::view
