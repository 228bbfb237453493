/*
 * Runs the start-up load behind a picture with a progress bar, then hands out textures, XML and
 * layouts by name. Textures are looked for among the start-up assets first and in the on-demand
 * store second. Textures loaded on demand are counted: what a control or image takes through
 * loadTexture must go back through releaseTexture once. Most of the code below keeps that balance
 * when a control changes its mind, is released or disappears while its texture is still loading.
 */
#include "client/utils/AssetsLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "client/Constants.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/PackFile.h"
#include "client/utils/StringFomart.h"
#include "platform/display/CallLater.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TimedWait.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Scale9Image.h"

namespace quorvel::utils {

using platform::display::Image;
using platform::display::Texture;
using platform::display::TextureSource;
using platform::runtime::trace;
using platform::ui::Scale9Image;

namespace {
constexpr const char* kSourceName = "sourceName";
// The loading picture and the bar's skins, shipped beside the pack.
constexpr const char* kStartLoadingPng = "assets/loading/startloading.png";
constexpr const char* kPrgBoxPng = "assets/loading/prg_box.png";
constexpr const char* kPrgFillPng = "assets/loading/prg_fill.png";
// The bar is centred on a 1280-point wide screen: (1280 - 1038) / 2 = 121 points are left on each
// side.
constexpr double kBarWidth = 1038, kBarHeight = 25, kBarX = (1280 - 1038) / 2.0, kBarY = 643;

std::string padded(int value, int width) { return StringFomart::intToString(value, width, "0"); }
}  // namespace

AssetsLoader::AssetsLoader(double scaleFactor, bool useMipMaps)
    : mAssets(std::make_unique<platform::display::AssetStore>(scaleFactor, useMipMaps)) {}

AssetsLoader::~AssetsLoader() = default;

const std::shared_ptr<Texture>& AssetsLoader::emptyTexture() {
  // One 4x4 texture of colour 0, made at the first call and shared by the images that wait for
  // their picture or have given it up.
  static const std::shared_ptr<Texture> empty = Texture::fromSource(TextureSource::solid(4, 4, 0));
  return empty;
}

AssetsManager* AssetsLoader::store() const { return onDemandStore ? onDemandStore() : nullptr; }

// The pending call is kept in mScope, so it is tied to the loader whose members the function uses.
void AssetsLoader::later(double seconds, std::function<void()> fn) {
  mScope += platform::display::callLater(seconds, std::move(fn));
}

// When no source can be made from the file's bytes, a plain w by h rectangle in the fallback
// colour stands in, so the loading screen appears even without its pictures.
std::shared_ptr<Texture> AssetsLoader::loadPicture(const std::string& file, int w, int h,
                                                   uint32_t fallback) const {
  const std::string path = packFile(packFolder, file);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto source = TextureSource::decodeOnUse(std::move(bytes));
  if (!source) {
    trace("[AssetsLoader] loading picture missing or unreadable: " + path);
    source = TextureSource::solid(w, h, fallback);
  }
  return Texture::fromSource(source);
}

// Each part is built if it is absent, so a repeated call adds nothing twice. The background is
// added before the bar, which therefore lies on top of it.
void AssetsLoader::initBackgroud() {
  if (!mBackground) {
    mBackground = std::make_shared<Image>(loadPicture(kStartLoadingPng, 1280, 720, 0xff101820));
    mBackground->setWidth(Constants::GameWidth);
    mBackground->setHeight(Constants::GameHeight);
    addChild(mBackground);
  }
  if (!mBar) {
    // Frame and fill are nine-slice skins: their rounded ends keep their
    // shape however long the bar or its fill is.
    mBar = std::make_shared<platform::ui::ProgressBar>();
    mBar->setBackgroundSkin(std::make_shared<Scale9Image>(
        loadPicture(kPrgBoxPng, 240, 34, 0xff303030), platform::display::Rect{27, 0, 20, 34}));
    mBar->setFillSkin(std::make_shared<Scale9Image>(loadPicture(kPrgFillPng, 77, 34, 0xff40c040),
                                                    platform::display::Rect{20, 0, 5, 34}));
    mBar->setMaximum(1);
    mBar->setSize(kBarWidth, kBarHeight);
    mBar->setPosition(kBarX, kBarY);
    addChild(mBar);
    setProgress(0);
  }
}

// The value is kept within 0 to 1, so 1.2 becomes 1, and is remembered even while there is no bar
// to show it.
void AssetsLoader::setProgress(double value) {
  mProgressValue = std::clamp(value, 0.0, 1.0);
  if (mBar) mBar->setValue(mProgressValue);
}

void AssetsLoader::enqueue(const std::vector<std::string>& paths) {
  for (const auto& p : paths) {
    mAssets->enqueue(packFile(packFolder, p));
  }
}

// A call made while a load is running is dropped, and its progress callback is never called. With
// a loading layer set, the loader must be owned by a shared_ptr, because it adds itself to that
// layer.
void AssetsLoader::loadQueue(ProgressCallback progress) {
  if (mLoading) {
    trace("[AssetsLoader] the start-up list is already loading");
    return;
  }
  initBackgroud();
  platform::display::Container* layer = loadingLayer ? loadingLayer() : nullptr;
  if (layer)
    layer->addChild(std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this()));
  mLoading = true;
  mAssets->verbose = verbose;
  // Ratios below 1 are passed on as they come. The final 1 is held back for 0.15 seconds so that
  // the full bar can be seen; the caller gets it last, after the picture is down and mLoading is
  // cleared, and so may start another load from that very callback.
  mAssets->loadQueue([this, progress](double ratio) {
    if (ratio < 1) {
      setProgress(ratio);
      if (progress) progress(ratio);
      return;
    }
    setProgress(1);
    auto closing = std::make_shared<platform::runtime::TimedWait>("the loading screen's closing");
    later(0.15, [this, progress, closing] {
      closing->end();
      takeDownLoadingPicture();
      mLoading = false;
      if (progress) progress(1);
    });
  });
}

// Both pointers are reset as well as taken off the stage, because initBackgroud tests them to
// decide whether the next load needs a new picture and bar.
void AssetsLoader::takeDownLoadingPicture() {
  if (mBar) mBar->removeFromParent(true);
  mBar.reset();
  removeFromParent(false);
  if (mBackground) mBackground->removeFromParent(true);
  mBackground.reset();  // the picture's pixels go with it
}

// A start-up texture wins over one of the same name in the store. Null when neither has it. No
// count is taken here.
std::shared_ptr<Texture> AssetsLoader::getTexture(const std::string& name) const {
  if (auto t = mAssets->getTexture(name)) return t;
  if (auto* s = store()) return s->getTexture(name);
  return nullptr;
}

// The store is asked when the start-up assets have no match at all; the two sets are never merged.
// With a result list the matches are appended and a copy of the whole list is returned: 2 entries
// already there and 3 found give 5.
std::vector<std::shared_ptr<Texture>> AssetsLoader::getTextures(
    const std::string& prefix, std::vector<std::shared_ptr<Texture>>* result) const {
  std::vector<std::shared_ptr<Texture>> found = mAssets->getTextures(prefix);
  if (found.empty())
    if (auto* s = store()) found = s->getTextures(prefix);
  if (result) {
    result->insert(result->end(), found.begin(), found.end());
    return *result;
  }
  return found;
}

const pugi::xml_document* AssetsLoader::getXML(const std::string& name) {
  return mAssets->getXml(name);
}
void AssetsLoader::removeXML(const std::string& name) { mAssets->removeXml(name); }
const std::string* AssetsLoader::getByteArray(const std::string& name) {
  return mAssets->getByteArray(name);
}
void AssetsLoader::removeByteArray(const std::string& name) { mAssets->removeByteArray(name); }

// The converted tree is cached by name, so the XML is needed for the first call alone and may be
// removed after it. A name that is neither cached nor among the start-up XML throws.
const LayoutNode& AssetsLoader::getXMLObj(const std::string& name, bool removeXml) {
  if (auto it = mLayouts.find(name); it != mLayouts.end()) return it->second;
  const pugi::xml_document* xml = mAssets->getXml(name);
  if (!xml) throw std::runtime_error("layout missing from the start-up assets: " + name);
  LayoutNode tree = XMLUtil::xmlToObject(xml->document_element());
  auto& slot = mLayouts[name] = std::move(tree);
  if (removeXml) mAssets->removeXml(name);
  return slot;
}

// ---- Image controls -------------------------------------------------------

namespace {
// Same object, even when it is gone by now.
template <typename T>
bool sameOwner(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b) {
  // Compares the control blocks rather than the objects. Comparing lock() results would make two
  // different expired pointers look equal, since both give null.
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

// The release comes first: it gives back the counted texture and also clears the source, so the
// other order would wipe the new picture.
void AssetsLoader::showUncounted(const std::shared_ptr<ImageControl>& control,
                                 const std::shared_ptr<Texture>& texture) {
  releaseImageLoaderTexture(control);
  control->setSource(texture);
}

// A control's hold has three parts: held is the texture it shows and has a count for, wanted is
// the name on its way, and request is the number of that load. The old picture stays until the new
// one arrives. The callback means that the request is settled, not that a picture was set: it also
// runs for a null control, an unknown name and a request overtaken by a later one.
void AssetsLoader::setImageLoaderTexture(const ImageTarget& target, const std::string& name,
                                         Callback callback) {
  const std::shared_ptr<ImageControl>& control = target.control();
  if (!control) {
    if (callback) callback();
    return;
  }
  std::weak_ptr<ImageControl> weak = control;
  if (auto it = mImageControls.find(weak); it != mImageControls.end()) {
    ControlHold& hold = it->second;
    if (hold.wanted == name || (hold.wanted.empty() && hold.held == name)) {
      // Already waited for, or already shown: no second count.
      if (callback) callback();
      return;
    }
    // Example: the control holds A, waits for B and is asked for A again. Clearing the request
    // makes B's delivery fail the number test below, so B's count goes back and A stays.
    if (hold.held == name) {
      // Turned back to the texture it still holds: the wait for the other ends.
      hold.wanted.clear();
      hold.request = 0;
      control->setDataSlot(kSourceName, name);
      control->setSource(getTexture(name));
      if (callback) callback();
      return;
    }
  }
  if (auto found = mAssets->getTexture(name)) {
    showUncounted(control, found);  // start-up textures are never counted
    if (callback) callback();
    return;
  }
  AssetsManager* s = store();
  // A texture the store cannot load by this name may still be found by its getTexture; it is then
  // shown without a count, like a start-up one.
  if (!s || !s->existTexture(name)) {
    if (auto found = s ? s->getTexture(name) : nullptr) {
      showUncounted(control, found);
    } else {
      // Nothing will come, so the control keeps what it had.
      trace("[AssetsLoader] no texture named " + name);
    }
    if (callback) callback();
    return;
  }

  ControlHold& hold = mImageControls[weak];
  // Copied before the hold is changed, so that a refused load can put everything back, including a
  // request still on its way.
  const ControlHold before = hold;
  // A fresh number for each load. A name would not be enough: asked for B, then A, then B again,
  // the first B delivery must not pass for the second.
  const uint64_t request = ++mLastRequest;
  hold.wanted = name;
  hold.request = request;
  control->setDataSlot(kSourceName, name);
  auto done = mScope.guard(
      [this, weak, name, request, callback](const LoadedTexture& loaded, const TextureInfo&) {
        auto control = weak.lock();
        auto it = mImageControls.find(weak);
        // Passes when the control is alive, not released, and this is still its latest request.
        if (control && it != mImageControls.end() && it->second.request == request) {
          ControlHold& hold = it->second;
          // With A held and B arriving, held becomes B and A is released at the end, after the
          // control has been given B, so it never shows a texture whose count is already returned.
          std::string replaced = std::exchange(hold.held, name);
          hold.wanted.clear();
          hold.request = 0;
          control->setDataSlot(kSourceName, name);
          control->setSource(loaded.texture);
          control->whenGone(goneHook(weak));
          if (!replaced.empty())
            if (auto* s = store()) s->releaseTexture(replaced);
        } else {
          // Released, turned to another name, or gone while it loaded: the count
          // taken for this request goes back (after the other holders of this
          // delivery have been served), and a gone control's own count with it.
          std::vector<std::string> giveBack = {name};
          // With the control gone, its entry is of no more use. If it held A while B was loading,
          // both A and B are given back.
          if (!control && it != mImageControls.end()) {
            if (!it->second.held.empty()) giveBack.push_back(it->second.held);
            mImageControls.erase(it);
          }
          later(0.1, [this, giveBack] {
            if (auto* s = store())
              for (const auto& n : giveBack) s->releaseTexture(n);
          });
        }
        if (callback) callback();
      });
  // On refusal the earlier state returns. A control that held A and asked for a missing C holds A
  // again, with its data slot naming A; if it was waiting for B, the old request number is back
  // and B's delivery is still accepted. An entry that was new and empty is erased.
  if (!s->loadTexture(name, done)) {
    // Its files are not in the pack: nothing will come.
    trace("[AssetsLoader] no texture named " + name);
    auto it = mImageControls.find(weak);
    if (it != mImageControls.end()) {
      it->second = before;
      if (before.held.empty() && before.wanted.empty()) mImageControls.erase(it);
    }
    control->setDataSlot(kSourceName, before.wanted.empty() ? before.held : before.wanted);
    if (callback) callback();
  }
}

// Made for a control that has received a counted texture, to return the count when the control
// goes away without being released.
std::function<void()> AssetsLoader::goneHook(std::weak_ptr<ImageControl> control) {
  return mScope.guard([this, control] {
    auto giveBack = [this, control] {
      auto it = mImageControls.find(control);
      // No entry means the count was already returned by a release or by a late delivery; a
      // control that is still alive keeps its own.
      if (it == mImageControls.end() || !control.expired()) return;
      // Emptied in the entry at the same time, so that the delivery still to come does not release
      // the same texture again.
      const std::string held = std::exchange(it->second.held, {});
      // A load still on its way for it gives its own count back when it comes.
      if (it->second.wanted.empty()) mImageControls.erase(it);
      if (!held.empty())
        if (auto* s = store()) s->releaseTexture(held);
    };
    // With no loop left to wait on (the end of the run), at once.
    if (platform::display::DisplayFramework::current() || platform::runtime::Runtime::hasCurrent())
      later(0.1, giveBack);
    else
      giveBack();
  });
}

// Afterwards the control has no entry, no source name and no picture. Calling it again is harmless
// to the counts, as there is no entry left to release from.
void AssetsLoader::releaseImageLoaderTexture(const ImageTarget& target) {
  const std::shared_ptr<ImageControl>& control = target.control();
  if (!control) return;
  // A count still on its way goes back when it comes (its completion finds
  // the control released), so only the one the control holds goes back here.
  if (auto it = mImageControls.find(std::weak_ptr<ImageControl>(control));
      it != mImageControls.end()) {
    std::string held = it->second.held;
    mImageControls.erase(it);
    if (!held.empty())
      if (auto* s = store()) s->releaseTexture(held);
  }
  if (!control->dataSlot(kSourceName).empty()) control->setDataSlot(kSourceName, "");
  control->setSource(nullptr);
}

// Returns at once with the empty texture and swaps the real one in when it arrives. The name stays
// on the image because releaseTextureImage reads it to know which count to return, so it must not
// be changed in between.
std::shared_ptr<Image> AssetsLoader::getTextureImage(const std::string& name) {
  auto image = std::make_shared<Image>(emptyTexture());
  image->name = name;
  std::weak_ptr<Image> weak = image;
  auto* s = store();
  if (!s) return image;
  // Listed before the load is requested, because the completion takes absence from this list to
  // mean that the image was given up.
  mAwaitedImages.push_back(weak);
  bool known = s->loadTexture(
      name, mScope.guard([this, weak, name](const LoadedTexture& loaded, const TextureInfo&) {
        bool awaited =
            std::erase_if(mAwaitedImages, [&](const auto& w) { return sameOwner(w, weak); }) > 0;
        auto img = weak.lock();
        if (!awaited || !img || img->disposed()) {
          // Given up before its texture came: the count taken for it goes back.
          later(0.1, [this, name] {
            if (auto* s = store()) s->releaseTexture(name);
          });
          return;
        }
        img->setTexture(loaded.texture);
      }));
  // Nothing will be delivered for an unknown name, so the image stops waiting and keeps the empty
  // texture.
  if (!known) std::erase_if(mAwaitedImages, [&](const auto& w) { return sameOwner(w, weak); });
  return image;
}

// Ends the image for good: it leaves its parent and is disposed. If its texture is still loading,
// taking it off the waiting list is enough, since the completion then returns the count.
void AssetsLoader::releaseTextureImage(const std::shared_ptr<Image>& image) {
  if (!image) return;
  if (!image->name.empty()) {
    std::weak_ptr<Image> weak = image;
    // A picture still waiting holds no count yet; its completion gives it back.
    bool awaited =
        std::erase_if(mAwaitedImages, [&](const auto& w) { return sameOwner(w, weak); }) > 0;
    if (!awaited)
      if (auto* s = store()) s->releaseTexture(image->name);
    // With the name cleared, a second call for the same image cannot return the count twice.
    image->name.clear();
  }
  image->setTexture(emptyTexture());
  image->removeFromParent(false);
  image->dispose();
}

// ---- Icons and portraits ----------------------------------------------------

int AssetsLoader::kingFigure(int kingdom) {
  // The result is a figure number for the general heads: setKingHead passes 10 for KINGDOM_WEI on
  // to setGeneralHead. An unknown kingdom gives figure 0.
  switch (kingdom) {
    case Constants::KINGDOM_WEI:
      return 10;
    case Constants::KINGDOM_SHU:
      return 1;
    case Constants::KINGDOM_WU:
      return 19;
    default:
      return 0;
  }
}

// Types other than 2 and 3 get the last icon, so 1 and an unexpected value such as 0 look the
// same.
std::string AssetsLoader::attrIconName(int type) {
  if (type == 2) return "Icon_ZhiMou";
  if (type == 3) return "Icon_TongShuai";
  return "Icon_YongWu";
}

// Here the last icon answers for 3 and for values outside the range.
std::string AssetsLoader::armyTypeIconName(int type) {
  if (type == 1) return "Icon_QiangBing";
  if (type == 2) return "Icon_DaoBing";
  return "Icon_GongBing";
}

// The three head setters differ in the name's prefix alone and share the counting of
// setImageLoaderTexture.
void AssetsLoader::setGeneralHead(const ImageTarget& c, int figure, Callback cb) {
  setImageLoaderTexture(c, "commonHead_" + padded(figure, 3), std::move(cb));
}
void AssetsLoader::setGeneralHead104(const ImageTarget& c, int figure, Callback cb) {
  setImageLoaderTexture(c, "uiHead_" + padded(figure, 3), std::move(cb));
}
void AssetsLoader::setGeneralHeadO(const ImageTarget& c, int figure, Callback cb) {
  setImageLoaderTexture(c, "head_" + padded(figure, 3), std::move(cb));
}
void AssetsLoader::setKingHead(const ImageTarget& c, int kingdom, Callback cb) {
  setGeneralHead(c, kingFigure(kingdom), std::move(cb));
}
void AssetsLoader::setKingHeadSmall(const ImageTarget& c, int kingdom, Callback cb) {
  setGeneralHead104(c, kingFigure(kingdom), std::move(cb));
}

void AssetsLoader::setItemIcon112(const ImageTarget& c, int icon, Callback cb) {
  // Gold and the null icon bypass the counted path. The release returns the count of the item
  // shown before; gold then gets its own picture, and the null icon leaves the control empty. A
  // null target falls through to setImageLoaderTexture, which just runs the callback.
  if (c && (icon == Constants::ItemIcon_Gold || icon == Constants::ItemIcon_Null)) {
    releaseImageLoaderTexture(c);
    if (icon == Constants::ItemIcon_Gold) c.control()->setSource(getTexture("Icon_gold_56x56"));
    if (cb) cb();
    return;
  }
  setImageLoaderTexture(c, "Icon_item_" + padded(icon, 4) + "_112x112", std::move(cb));
}

// Uses the 112x112 skill textures; the size the icon appears at is not set here.
void AssetsLoader::setSkillIcon104(const ImageTarget& c, int icon, Callback cb) {
  setImageLoaderTexture(c, "Icon_skill_" + padded(icon, 4) + "_112x112", std::move(cb));
}
void AssetsLoader::setSkillNameIcon(const ImageTarget& c, int id, Callback cb) {
  setImageLoaderTexture(c, "skillName_" + padded(id, 3), std::move(cb));
}

// This and the next two getters hand back the texture itself, or null when it is not loaded. They
// start no load and take no count, so the caller has nothing to release.
std::shared_ptr<Texture> AssetsLoader::getAttrIcon(int type) const {
  return getTexture(attrIconName(type));
}
std::shared_ptr<Texture> AssetsLoader::getArmyTypeIcon(int type) const {
  return getTexture(armyTypeIconName(type));
}
std::shared_ptr<Texture> AssetsLoader::getBattleIcon(int id) const {
  return getTexture("battleUiHead_" + padded(id, 2));
}

}  // namespace quorvel::utils
