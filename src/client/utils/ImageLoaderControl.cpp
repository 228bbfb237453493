/*
 * Lets a UI image loader be used as an image control. The loader's extra data owns the adapter,
 * while the adapter points back only weakly, so the two do not keep each other alive. Calls made
 * after the loader is gone do nothing or give an empty result.
 */
#include "client/utils/ImageLoaderControl.h"

#include <exception>
#include <string>

#include "platform/runtime/Trace.h"

namespace quorvel::utils {

namespace {
// The loader's extra-data key of its adapter.
constexpr const char* kAdapterKey = "assetsImageControl";
}  // namespace

std::shared_ptr<ImageControl> ImageLoaderControl::of(
    const std::shared_ptr<platform::ui::ImageLoader>& loader) {
  if (!loader) return nullptr;
  if (const auto* kept = loader->extra<std::shared_ptr<ImageControl>>(kAdapterKey)) return *kept;
  std::shared_ptr<ImageControl> adapter = std::make_shared<ImageLoaderControl>(loader);
  loader->extraData[kAdapterKey] = adapter;
  return adapter;
}

ImageLoaderControl::~ImageLoaderControl() {
  auto gone = std::move(mOnGone);
  if (!gone) return;
  // An exception leaving a destructor would end the program, so a std::exception is traced here
  // instead.
  try {
    gone();
  } catch (const std::exception& e) {
    platform::runtime::trace(std::string("image loader gone: ") + e.what());
  }
}

void ImageLoaderControl::setSource(std::shared_ptr<platform::display::Texture> texture) {
  if (auto l = mLoader.lock()) l->setSource(std::move(texture));
}

std::string ImageLoaderControl::dataSlot(const std::string& key) const {
  auto l = mLoader.lock();
  return l ? l->extraText(key) : std::string();
}

void ImageLoaderControl::setDataSlot(const std::string& key, const std::string& value) {
  if (auto l = mLoader.lock()) l->extraData[key] = value;
}

}  // namespace quorvel::utils
