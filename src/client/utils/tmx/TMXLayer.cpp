/*
 * Keeps tile images in a separate holder sprite, which drawLayer attaches only when not yet
 * attached.
 */
#include "client/utils/tmx/TMXLayer.h"

namespace quorvel::utils::tmx {

TMXLayer::TMXLayer(std::vector<int32_t> data)
    : mData(std::move(data)), mHolder(std::make_shared<platform::display::Sprite>()) {}

void TMXLayer::drawLayer() {
  if (mHolder->parent() != this) addChild(mHolder);
}

}  // namespace quorvel::utils::tmx
