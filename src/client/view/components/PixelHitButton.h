#pragma once
// A button whose touch area is the lit part of a mask picture (the mask's
// pixels line up one to one with the button's own coordinates): a point hits
// where any of red, green and blue is 16 or more; alpha is not looked at.
// Without a mask it is an ordinary button.
#include <memory>

#include "platform/display/AlphaMask.h"
#include "platform/ui/Button.h"

namespace quorvel::view::components {

class PixelHitButton : public platform::ui::Button {
 public:
  explicit PixelHitButton(std::shared_ptr<platform::display::AlphaMask> mask = nullptr);

  // A new button in the old one's place (same parent, same child index) with
  // its skin function, label, position, size and name; the old one leaves its
  // parent and, when autoDisposeOldBtn, is disposed.
  static std::shared_ptr<PixelHitButton> replaceNormalButton(
      platform::ui::Button& button, std::shared_ptr<platform::display::AlphaMask> mask,
      bool autoDisposeOldBtn = true, bool autoDisposeBitmap = true);

  void setBitmap(std::shared_ptr<platform::display::AlphaMask> mask);
  const platform::display::AlphaMask* bitmap() const { return mMask.get(); }
  // When set, the button lets go of its mask's pixels when disposed.
  bool autoDisposeBitmap = true;

  platform::display::DisplayObject* hitTest(platform::display::Point local) override;
  void dispose() override;

 private:
  std::shared_ptr<platform::display::AlphaMask> mMask;
};

}  // namespace quorvel::view::components
