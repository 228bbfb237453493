/*
 * Swaps a plain button for one that answers hit tests from a mask's pixels. replaceNormalButton
 * copies the look and place, then takes over the old button's child index; from then on hitTest
 * judges a point by the button's state, its bounds and the pixel. Event listeners are not copied,
 * so callers add theirs to the returned button.
 */
#include "client/view/components/PixelHitButton.h"

#include "platform/display/Container.h"

namespace quorvel::view::components {

PixelHitButton::PixelHitButton(std::shared_ptr<platform::display::AlphaMask> mask)
    : mMask(std::move(mask)) {}

std::shared_ptr<PixelHitButton> PixelHitButton::replaceNormalButton(
    platform::ui::Button& button, std::shared_ptr<platform::display::AlphaMask> mask,
    bool autoDisposeOldBtn, bool autoDisposeBitmap) {
  auto fresh = std::make_shared<PixelHitButton>(std::move(mask));
  fresh->autoDisposeBitmap = autoDisposeBitmap;
  fresh->setStateToSkinFunction(button.stateToSkinFunction());
  fresh->setLabelFormat(button.labelFormat());
  fresh->setLabel(button.label());
  fresh->setPosition(button.x, button.y);
  fresh->setSize(button.explicitWidth(), button.explicitHeight());
  fresh->name = button.name;
  if (auto* parent = button.parent()) {
    // Read before the removal, while the old button still has an index.
    const int index = parent->getChildIndex(&button);
    // Keep the old one alive until it is done with: removing drops the parent's hold.
    auto old = parent->removeChild(&button);
    parent->addChildAt(fresh, index);
    if (autoDisposeOldBtn) old->dispose();
  } else if (autoDisposeOldBtn) {
    button.dispose();
  }
  return fresh;
}

void PixelHitButton::setBitmap(std::shared_ptr<platform::display::AlphaMask> mask) {
  mMask = std::move(mask);
}

platform::display::DisplayObject* PixelHitButton::hitTest(platform::display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  if (!mMask) return Button::hitTest(local);
  if (!localBounds().contains(local.x, local.y)) return nullptr;
  // Keeps the high four bits of each colour: 0x0F0F0F gives 0 and misses, 0x100000 hits.
  return (mMask->pixelAt(local.x, local.y) & 0xF0F0F0u) != 0 ? this : nullptr;
}

void PixelHitButton::dispose() {
  // Drops only this button's share; another holder keeps the mask alive.
  if (autoDisposeBitmap) mMask.reset();
  Button::dispose();
}

}  // namespace quorvel::view::components
