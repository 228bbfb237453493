#pragma once
// What the asset stores need of an image control of the UI library: show a
// texture (null: nothing) and a free-form data slot; the stores keep the
// on-demand texture name the control holds or waits for under "sourceName".
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Texture.h"

namespace quorvel::utils {

class ImageControl {
 public:
  virtual ~ImageControl() = default;
  virtual void setSource(std::shared_ptr<platform::display::Texture> texture) = 0;
  // "" when the slot holds nothing.
  virtual std::string dataSlot(const std::string& key) const = 0;
  virtual void setDataSlot(const std::string& key, const std::string& value) = 0;
  // Runs fn as the control goes, so that a store gives back the count it
  // holds for it; a control that cannot tell ignores it.
  virtual void whenGone(std::function<void()> fn) { (void)fn; }
};

}  // namespace quorvel::utils
