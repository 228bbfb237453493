#pragma once
// The pictures a screen puts on its images by name: each is held through the
// screen host before it shows, until the screen gives them all back at its
// closing (or this goes).
#include <string>
#include <vector>

#include "client/utils/TextureHold.h"
#include "client/view/View.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::view::components {

class HeldTextures {
 public:
  // An empty name clears the image.
  void show(const View& screen, platform::ui::ImageLoader& image, const std::string& name);
  void releaseAll();

  // "Icon_item_" and four digits, the gold icon for -4, nothing for -5.
  static std::string itemIcon112(int icon);
  // "commonHead_" and three digits.
  static std::string generalHead(int figure);
  // "uiHead_" and three digits.
  static std::string smallHead(int figure);

 private:
  std::vector<utils::TextureHold> mHeld;
};

}  // namespace quorvel::view::components
