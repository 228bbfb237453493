#pragma once
// The trade office's screen as far as the city needs it: its upgrade
// button. Its own contents come with the shops.
#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"

namespace quorvel::view::building {

// Its upgrade button has no action of its own; a queue change still sets
// whether it is enabled.
class ShangMaoFuView : public View {
 public:
  static constexpr const char* Key = "ShangMaoFu";
  ShangMaoFuView() : View(Key) {}
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji"};

 protected:
  void initSubControls() override { mBtn_Shengji->setEnabled(false); }
};

}  // namespace quorvel::view::building
