/*
 * Puts named textures on image loaders through the screen host and builds the texture names for
 * items and heads. Each show through the host adds a hold to mHeld, which stays there until
 * releaseAll even if the same image is given another name later.
 */
#include "client/view/components/HeldTextures.h"

#include <cstdio>
#include <utility>

#include "client/Constants.h"
#include "client/view/ViewHost.h"

namespace quorvel::view::components {

void HeldTextures::show(const View& screen, platform::ui::ImageLoader& image,
                        const std::string& name) {
  if (name.empty()) {
    image.setSourceName("");
    return;
  }
  ViewHost* host = View::host();
  if (!host) {
    image.setSourceName(name);
    return;
  }
  auto target = std::static_pointer_cast<platform::ui::ImageLoader>(image.shared_from_this());
  mHeld.push_back(
      host->holdTextures({name}, screen.whileBuilt([weak = std::weak_ptr(target), name] {
        if (auto i = weak.lock()) i->setSourceName(name);
      })));
}

void HeldTextures::releaseAll() { mHeld.clear(); }

std::string HeldTextures::itemIcon112(int icon) {
  if (icon == Constants::ItemIcon_Gold) return "Icon_gold_56x56";
  if (icon == Constants::ItemIcon_Null) return "";
  char buf[48];
  // Pads with zeros: icon 37 gives "Icon_item_0037_112x112".
  std::snprintf(buf, sizeof buf, "Icon_item_%04d_112x112", icon);
  return buf;
}

std::string HeldTextures::generalHead(int figure) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "commonHead_%03d", figure);
  return buf;
}

std::string HeldTextures::smallHead(int figure) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "uiHead_%03d", figure);
  return buf;
}

}  // namespace quorvel::view::components
