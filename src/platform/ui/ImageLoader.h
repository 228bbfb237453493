#pragma once
// Shows a texture, given as such or by name through a texture look-up
// function. With a size and scaleContent the picture fits the box (keeping
// its aspect unless maintainAspectRatio is off) and is aligned in it;
// without a size the loader is as large as the picture.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/text/TextFormat.h"
#include "platform/ui/Control.h"

namespace platform::ui {

using TextureLookup = std::function<std::shared_ptr<display::Texture>(const std::string& name)>;

class ImageLoader : public Control {
 public:
  ImageLoader();

  // The look-up used by loaders that have none of their own (the game root
  // installs it).
  static TextureLookup& defaultLookup();
  TextureLookup lookup;

  void setSource(std::shared_ptr<display::Texture> texture);
  // Resolves the name now; an unknown name shows nothing and is traced.
  void setSourceName(const std::string& name);
  const std::string& sourceName() const { return mSourceName; }
  const std::shared_ptr<display::Texture>& source() const { return mImage->texture(); }
  display::Image& image() const { return *mImage; }

  void setSize(double w, double h);
  bool scaleContent = true;
  bool maintainAspectRatio = true;
  display::HAlign horizontalAlign = display::HAlign::Center;
  display::VAlign verticalAlign = display::VAlign::Middle;
  void invalidate() override { layoutImage(); }

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;
  void dispose() override;

 private:
  void layoutImage();
  std::shared_ptr<display::Image> mImage;
  std::string mSourceName;
  double mWidth = 0, mHeight = 0;
};

}  // namespace platform::ui
