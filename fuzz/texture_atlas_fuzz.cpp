// Atlas descriptions from a damaged or modified pack: the store makes the
// atlas of a description and the picture of its name; every region it keeps
// lies inside the picture, and a clip made of its frames plays.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/display/AssetStore.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

using namespace platform::display;

namespace {
const std::shared_ptr<Texture>& picture() {
  static const auto texture = Texture::fromSource(TextureSource::solid(512, 256, 0xff808080));
  return texture;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AssetStore store;
  // The picture is in the store before its description, as when the pack is loaded.
  store.addTexture("sample_ani", picture());
  qvfuzz::loadAsFile(store, "sample_ani.xml", data, size);
  auto atlas = store.getTextureAtlas("sample_ani");
  if (!atlas) return 0;
  for (const auto& name : atlas->getNames()) {
    auto t = atlas->getTexture(name);
    if (!t || name.empty()) std::abort();
    const Rect r = t->region();
    if (!(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.right() <= 512 &&
          r.bottom() <= 256))
      std::abort();
    (void)t->width();
    (void)t->height();
  }
  if (atlas->size() == 0) return 0;
  auto clip = MovieClip::fromAtlas(*atlas, atlas->getNames().front().substr(0, 4), 12);
  if (clip) {
    clip->play();
    clip->advanceTime(0.5);
    (void)clip->localBounds();
  }
  return 0;
}
