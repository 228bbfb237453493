/*
 * Holds one child image and fits it into an optional box. A source set by name is resolved and
 * passed on to setSource; a new source or size ends in layoutImage, which works out scale and
 * offset afresh. The scale and alignment fields are plain data, so changing them shows only after
 * invalidate or the next source or size.
 */
#include "platform/ui/ImageLoader.h"

#include <algorithm>

#include "platform/runtime/Trace.h"

namespace platform::ui {

ImageLoader::ImageLoader() {
  mImage = std::make_shared<display::Image>();
  mImage->touchable = false;
  addChild(mImage);
}

TextureLookup& ImageLoader::defaultLookup() {
  static TextureLookup fn;
  return fn;
}

void ImageLoader::setSource(std::shared_ptr<display::Texture> texture) {
  mImage->setTexture(std::move(texture));
  layoutImage();
}

void ImageLoader::setSourceName(const std::string& name) {
  mSourceName = name;
  std::shared_ptr<display::Texture> texture;
  const TextureLookup& fn = lookup ? lookup : defaultLookup();
  if (!name.empty() && fn) texture = fn(name);
  if (!name.empty() && !texture)
    runtime::trace("ImageLoader " + this->name + ": no texture \"" + name + "\"");
  // Runs with null as well, so a name that finds nothing clears the earlier picture.
  setSource(std::move(texture));
}

void ImageLoader::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  layoutImage();
}

void ImageLoader::layoutImage() {
  const auto& t = mImage->texture();
  // Reset first: without a texture or a full box, the picture stays unscaled at the origin.
  mImage->scaleX = mImage->scaleY = 1;
  mImage->x = mImage->y = 0;
  if (!t || t->width() <= 0 || t->height() <= 0 || mWidth <= 0 || mHeight <= 0) return;
  double sx = 1, sy = 1;
  if (scaleContent) {
    sx = mWidth / t->width();
    sy = mHeight / t->height();
    // A 200 by 100 texture in a 100 by 100 box gives 0.5 and 1; the smaller keeps it whole, at 100
    // by 50, and centring then puts y at 25.
    if (maintainAspectRatio) sx = sy = std::min(sx, sy);
  }
  mImage->scaleX = sx;
  mImage->scaleY = sy;
  const double freeX = mWidth - t->width() * sx, freeY = mHeight - t->height() * sy;
  mImage->x = horizontalAlign == display::HAlign::Left    ? 0
              : horizontalAlign == display::HAlign::Right ? freeX
                                                          : freeX / 2;
  mImage->y = verticalAlign == display::VAlign::Top      ? 0
              : verticalAlign == display::VAlign::Bottom ? freeY
                                                         : freeY / 2;
}

display::Rect ImageLoader::localBounds() const {
  if (mWidth > 0 && mHeight > 0) return {0, 0, mWidth, mHeight};
  return mImage->getBounds(this);
}

DisplayObject* ImageLoader::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void ImageLoader::dispose() {
  lookup = nullptr;
  Control::dispose();
}

}  // namespace platform::ui
