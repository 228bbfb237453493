#pragma once
// Small drawing helpers the item screens share: an item icon by id, a text
// style by name, a number with its sign.
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::item {

// -5 clears the image; -4 the gold icon; any other id its item icon.
void showItemIcon(platform::ui::ImageLoader& image, int icon);
void setStyle(platform::ui::Label& label, const std::string& style);
// A panel's background by texture name, at the panel's size; traced when
// the texture is missing.
void setPanelSkin(platform::ui::Panel& panel, const std::string& texture);
// A named direct child of the container as T, or a detached stand-in.
template <typename T>
std::shared_ptr<T> childOf(const platform::display::Container& parent, const std::string& name) {
  if (auto found = std::dynamic_pointer_cast<T>(parent.getChildByName(name))) return found;
  static std::shared_ptr<T> standIn = std::make_shared<T>();
  return standIn;
}
// Plays the named effect once on top of the container at (x, y); it takes
// itself off when it ends.
void playItemEffect(platform::display::Container& on, const std::string& name, double x, double y);
// "+12", "-3"; empty for 0.
std::string signedText(double value);

}  // namespace quorvel::view::item
