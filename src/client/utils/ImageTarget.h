#pragma once
// What the start-up store's image calls take: an image control of the
// stores' own, a UI image loader (through its adapter), or nothing.
#include <concepts>
#include <cstddef>
#include <memory>

#include "client/utils/ImageControl.h"
#include "client/utils/ImageLoaderControl.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::utils {

class ImageTarget {
 public:
  ImageTarget() = default;
  ImageTarget(std::nullptr_t) {}  // NOLINT: nothing, as a pointer would be
  template <typename C>
  requires std::derived_from<C, ImageControl> ImageTarget(
      const std::shared_ptr<C>& control)  // NOLINT: as the pointer it wraps
      : mControl(control) {}
  template <typename L>
  requires std::derived_from<L, platform::ui::ImageLoader> ImageTarget(
      const std::shared_ptr<L>& loader)  // NOLINT: as the pointer it wraps
      : mControl(ImageLoaderControl::of(loader)) {}

  const std::shared_ptr<ImageControl>& control() const { return mControl; }
  explicit operator bool() const { return mControl != nullptr; }

 private:
  std::shared_ptr<ImageControl> mControl;
};

}  // namespace quorvel::utils
