#pragma once
// What a screen needs from the game around it: the display layer it sits on,
// the control tree of its layout, and the button sound. The game root gives
// the real one; tests give their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/utils/TextureHold.h"
#include "platform/display/Container.h"
#include "platform/display/Texture.h"

namespace quorvel::view {

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // The layer of that index; throws outside the game's layers.
  virtual std::shared_ptr<platform::display::Container> layer(int index) = 0;
  // The control tree of the named layout under the view's name; null when
  // the layout gives none.
  virtual std::shared_ptr<platform::display::Container> buildLayout(
      const std::string& layoutName, const std::string& viewName) = 0;
  // The layer of the scenes, hidden under an opaque full-stage screen.
  virtual std::shared_ptr<platform::display::Container> mapLayer() { return layer(1); }
  // The distribution channel's floating button over the city: shown while no
  // full-screen view covers the city, hidden otherwise. Nothing by default.
  virtual void updateFloatingButton(bool afterShowing) { (void)afterShowing; }
  virtual void playSound(const std::string& name) = 0;
  // Converts the named layout into the object the layout builder takes and
  // keeps it, once; throws when the layout is missing or cannot be read.
  // Nothing by default.
  virtual void convertLayout(const std::string& layoutName) { (void)layoutName; }
  // The texture names the named layout refers to.
  virtual std::vector<std::string> layoutTextureNames(const std::string& layoutName) = 0;
  // Takes one reference per known texture name and calls back when they are in.
  virtual void loadTextures(const std::vector<std::string>& names, std::function<void()> done) = 0;
  virtual void releaseTextures(const std::vector<std::string>& names) = 0;
  // The batch held until the hold goes, through the two calls above.
  virtual utils::TextureHold holdTextures(std::vector<std::string> names,
                                          std::function<void()> loaded = {}) {
    return mHolds.hold(std::move(names), std::move(loaded));
  }
  // A texture of the start-up store by name; null when it has none.
  virtual std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) {
    (void)name;
    return nullptr;
  }
  // The named part of a layout, built on its own under the layout's name
  // (a list row's cell); null when the layout or the part is missing.
  virtual std::shared_ptr<platform::display::Container> buildLayoutPart(
      const std::string& layoutName, const std::string& partName) {
    (void)layoutName;
    (void)partName;
    return nullptr;
  }

 private:
  utils::TextureHolds mHolds{
      [this](const std::vector<std::string>& names, std::function<void()> done) {
        loadTextures(names, std::move(done));
      },
      [this](const std::vector<std::string>& names) { releaseTextures(names); }};
};

}  // namespace quorvel::view
