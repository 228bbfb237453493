#pragma once
// A texture drawn at any size in nine parts: the corners keep their size,
// the edges stretch along one axis and the centre along both. The grid is
// the centre rectangle in the texture's pixels.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace platform::ui {

class Scale9Image : public display::DisplayObject {
 public:
  Scale9Image(std::shared_ptr<display::Texture> texture, display::Rect grid);

  // "x,y,width,height" (blanks allowed); nothing when it is not four numbers
  // or the rectangle is empty.
  static std::optional<display::Rect> parseGrid(std::string_view text);

  const std::shared_ptr<display::Texture>& texture() const { return mTexture; }
  const display::Rect& grid() const { return mGrid; }
  void setTexture(std::shared_ptr<display::Texture> texture);

  // The drawn size; starts as the texture's and never goes below the corners.
  void setSize(double w, double h);
  double drawWidth() const { return mWidth; }
  double drawHeight() const { return mHeight; }

  uint32_t color = 0xffffff;

  display::Rect localBounds() const override { return {0, 0, mWidth, mHeight}; }
  void render(display::RenderSink& sink, const display::RenderState& parentState) override;
  void dispose() override;

  static const display::TweenProperties& classTweenProperties();
  const display::TweenProperties& tweenProperties() const override {
    return classTweenProperties();
  }

 private:
  void slice();

  std::shared_ptr<display::Texture> mTexture;
  display::Rect mGrid;
  double mWidth = 0, mHeight = 0;
  std::array<std::shared_ptr<display::Texture>, 9> mParts;
  bool mSliced = false;
};

}  // namespace platform::ui
