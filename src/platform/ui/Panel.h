#pragma once
// A plain group of controls, with an optional background skin stretched to
// the panel's size (the panels and windows of the screens).
#include "platform/ui/Control.h"

namespace platform::ui {

class Panel : public Control {
 public:
  void setBackgroundSkin(DisplayObjectPtr skin);
  DisplayObject* backgroundSkin() const { return mBackground.get(); }
  // Zero on an axis: as large as the children.
  void setSize(double w, double h);
  display::Rect localBounds() const override;

 private:
  DisplayObjectPtr mBackground;
  double mWidth = 0, mHeight = 0;
};

}  // namespace platform::ui
