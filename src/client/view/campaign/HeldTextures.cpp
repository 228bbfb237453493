/*
 * Loads textures for images on demand and remembers their names, so that one releaseAll can give
 * them back to the host. The other functions turn icon and figure numbers into texture names.
 */
#include "client/view/campaign/HeldTextures.h"

#include <cstdio>
#include <utility>

#include "client/Constants.h"
#include "client/view/ViewHost.h"

namespace quorvel::view::campaign {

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
  // Noted at each load, repeats included, so the list handed back matches the loads one to one.
  mHeld.push_back(name);
  auto target = std::static_pointer_cast<platform::ui::ImageLoader>(image.shared_from_this());
  // The weak pointer lets the image go while its texture loads; the callback then does nothing.
  host->loadTextures({name}, screen.whileBuilt([weak = std::weak_ptr(target), name] {
    if (auto i = weak.lock()) i->setSourceName(name);
  }));
}

void HeldTextures::releaseAll() {
  if (ViewHost* host = View::host(); host && !mHeld.empty()) host->releaseTextures(mHeld);
  mHeld.clear();
}

std::string HeldTextures::itemIcon112(int icon) {
  if (icon == Constants::ItemIcon_Gold) return "Icon_gold_56x56";
  if (icon == Constants::ItemIcon_Null) return "";
  char buf[48];
  // Padded to four digits: 7 gives "Icon_item_0007_112x112".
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

}  // namespace quorvel::view::campaign
