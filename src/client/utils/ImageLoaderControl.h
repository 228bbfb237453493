#pragma once
// A UI image loader as the asset stores see an image control: the loader
// shows the texture, and its extra data holds the data slot ("sourceName").
// A loader has one adapter for its whole life, kept in its own extra data, so
// the start-up store's registry finds the same control at every call and
// forgets it when the loader goes.
#include <functional>
#include <memory>
#include <string>

#include "client/utils/ImageControl.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::utils {

class ImageLoaderControl : public ImageControl {
 public:
  // The loader's adapter, made at the first call; null for no loader.
  static std::shared_ptr<ImageControl> of(const std::shared_ptr<platform::ui::ImageLoader>& loader);

  explicit ImageLoaderControl(std::weak_ptr<platform::ui::ImageLoader> loader)
      : mLoader(std::move(loader)) {}
  // Goes with its loader, and tells the store then.
  ~ImageLoaderControl() override;
  ImageLoaderControl(const ImageLoaderControl&) = delete;
  ImageLoaderControl& operator=(const ImageLoaderControl&) = delete;

  void setSource(std::shared_ptr<platform::display::Texture> texture) override;
  std::string dataSlot(const std::string& key) const override;
  void setDataSlot(const std::string& key, const std::string& value) override;
  void whenGone(std::function<void()> fn) override { mOnGone = std::move(fn); }
  // Null once the loader is gone.
  std::shared_ptr<platform::ui::ImageLoader> loader() const { return mLoader.lock(); }

 private:
  std::weak_ptr<platform::ui::ImageLoader> mLoader;
  std::function<void()> mOnGone;
};

}  // namespace quorvel::utils
