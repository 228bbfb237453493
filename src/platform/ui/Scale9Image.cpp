/*
 * Draws a texture in nine parts around a grid rectangle, so that the corners keep their size while
 * the edges and the middle stretch. setTexture fits the grid to the texture and drops the old
 * parts, the first visible render cuts new ones, and each render places them for the current size.
 * A change of size therefore never cuts again.
 */
#include "platform/ui/Scale9Image.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display/RenderSink.h"

namespace platform::ui {

using display::Rect;

Scale9Image::Scale9Image(std::shared_ptr<display::Texture> texture, Rect grid) : mGrid(grid) {
  setTexture(std::move(texture));
}

std::optional<Rect> Scale9Image::parseGrid(std::string_view text) {
  double v[4];
  std::string s(text);
  const char* p = s.c_str();
  // Numbers may be parted by commas, spaces or both, but a comma before the first is refused.
  // "12,12,24,24" gives x 12, y 12, width 24 and height 24.
  for (int i = 0; i < 4; ++i) {
    while (*p == ' ' || (i > 0 && *p == ',')) ++p;
    char* end = nullptr;
    v[i] = std::strtod(p, &end);
    if (end == p) return std::nullopt;
    p = end;
    while (*p == ' ') ++p;
  }
  if (*p != '\0') return std::nullopt;
  Rect r{v[0], v[1], v[2], v[3]};
  if (r.empty() || r.x < 0 || r.y < 0) return std::nullopt;
  return r;
}

void Scale9Image::setTexture(std::shared_ptr<display::Texture> texture) {
  mTexture = std::move(texture);
  if (mTexture) {
    // The grid must lie inside the texture; clamp it so the parts stay valid.
    const double tw = mTexture->region().width, th = mTexture->region().height;
    mGrid.x = std::clamp(mGrid.x, 0.0, tw);
    mGrid.y = std::clamp(mGrid.y, 0.0, th);
    // Position is clamped before size because the room left depends on it: a grid at x 12, 24
    // wide, on a texture 30 wide is cut to 18.
    mGrid.width = std::clamp(mGrid.width, 0.0, tw - mGrid.x);
    mGrid.height = std::clamp(mGrid.height, 0.0, th - mGrid.y);
    // The texture's size is taken only while none is set on either axis, so a later texture is
    // drawn at the size already in use.
    if (mWidth == 0 && mHeight == 0) mWidth = tw, mHeight = th;
  }
  // Cut at the first draw: most skins of a state never show.
  mParts = {};
  mSliced = false;
}

void Scale9Image::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
}

void Scale9Image::slice() {
  mParts = {};
  mSliced = true;
  if (!mTexture) return;
  const double tw = mTexture->region().width, th = mTexture->region().height;
  const double xs[4] = {0, mGrid.x, mGrid.right(), tw};
  const double ys[4] = {0, mGrid.y, mGrid.bottom(), th};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Rect r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // A grid touching the texture's edge leaves empty cells; their parts stay null and render
      // skips them.
      if (!r.empty()) mParts[row * 3 + col] = display::Texture::subTexture(mTexture, r);
    }
}

void Scale9Image::render(display::RenderSink& sink, const display::RenderState& parentState) {
  if (!mTexture || !visible || alpha <= 0 || disposed()) return;
  if (!mSliced) slice();
  const double tw = mTexture->region().width, th = mTexture->region().height;
  const double left = mGrid.x, right = tw - mGrid.right();
  const double top = mGrid.y, bottom = th - mGrid.bottom();
  // Below the corners' size the corners shrink in proportion, never overlap.
  const double kx = left + right > mWidth && left + right > 0 ? mWidth / (left + right) : 1;
  const double ky = top + bottom > mHeight && top + bottom > 0 ? mHeight / (top + bottom) : 1;
  const double xs[4] = {0, left * kx, mWidth - right * kx, mWidth};
  const double ys[4] = {0, top * ky, mHeight - bottom * ky, mHeight};
  const display::RenderState s = stateUnder(parentState);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const auto& part = mParts[row * 3 + col];
      Rect r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (part && !r.empty()) sink.drawQuad(s, r, color, part.get());
    }
}

void Scale9Image::dispose() {
  mTexture.reset();
  mParts = {};
  DisplayObject::dispose();
}

const display::TweenProperties& Scale9Image::classTweenProperties() {
  using T = Scale9Image;
  // Width and height are tweened through setSize, each keeping the other axis as it is and
  // stopping at zero.
  static const display::TweenProperties table(
      "Scale9Image", &DisplayObject::classTweenProperties(),
      {
          display::TweenProperties::accessor<T>(
              "width", &T::drawWidth, [](T& o, double v) { o.setSize(v, o.drawHeight()); }),
          display::TweenProperties::accessor<T>(
              "height", &T::drawHeight, [](T& o, double v) { o.setSize(o.drawWidth(), v); }),
      });
  return table;
}

}  // namespace platform::ui
