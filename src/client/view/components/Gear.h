#pragma once
// The gear button of the main city that folds the menus in and out: each
// press (or switchState) plays the close or the open wheel animation as the
// button's skin. It starts open, showing the open animation's last frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/Button.h"

namespace quorvel::view::components {

class Gear : public platform::ui::Button {
 public:
  using TextureOf = std::function<std::shared_ptr<platform::display::Texture>(const std::string&)>;

  // Textures by name, from whoever makes the gear (the asset store's).
  explicit Gear(TextureOf textureOf);

  // 1 open, 0 closed.
  int state() const { return mState; }
  void switchState();
  void dispose() override;

  const platform::display::MovieClip* currentAnimation() const { return mCurrent.get(); }

 private:
  std::shared_ptr<platform::display::MovieClip> makeClip(const char* const* names, int count);
  void show(const std::shared_ptr<platform::display::MovieClip>& clip);

  TextureOf mTextureOf;
  std::shared_ptr<platform::display::MovieClip> mOpen, mClose, mCurrent;
  int mState = 1;
  platform::runtime::Subscription mTriggered, mRunning;
};

}  // namespace quorvel::view::components
