#pragma once
// What the login and creation screens share: the full-stage background
// picture of their root control, taken from the object pool and given back
// when the controls are released.
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace platform::display {
class Image;
}

namespace quorvel::view::login {

class LoginScreenParts {
 public:
  // The on-demand textures the two screens take before they open.
  static constexpr const char* TextureGroup = "login";

  LoginScreenParts() = delete;
  // The picture of that texture stretched to the stage's size as the root
  // panel's background; null (traced) when the texture or the panel is missing.
  static std::shared_ptr<platform::display::Image> setStageBackground(
      platform::display::Container& root, const std::string& texture);
  static void releaseStageBackground(platform::display::Container& root,
                                     std::shared_ptr<platform::display::Image>& image);
};

}  // namespace quorvel::view::login
