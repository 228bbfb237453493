/*
 * Keeps a count of holders for each texture descriptor, loads the asset when a request finds it
 * absent and removes it when a release leaves nobody holding or awaiting it. A request that needs
 * files parks its callback in the descriptor; the count goes up only when the parked entries are
 * served, shortly after the load. One busy flag covers textures, sounds and raw files, and a
 * request that meets it runs again from the top later.
 */
#include "client/utils/AssetsManager.h"

#include <pugixml.hpp>

#include <exception>
#include <filesystem>

#include "client/utils/PackFile.h"
#include "platform/audio/Sound.h"
#include "platform/display/CallLater.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils {

using platform::runtime::trace;

namespace {
// Every waiting holder is served: one whose callback throws is traced and
// keeps neither the others nor the rest of a list waiting.
void serve(const std::vector<TextureCallback>& callbacks, const LoadedTexture& found,
           const TextureInfo& info) {
  for (const auto& cb : callbacks) {
    // List loads park a null entry, which is worth a count but has nobody to call.
    if (!cb) continue;
    try {
      cb(found, info);
    } catch (const std::exception& e) {
      trace("[AssetsManager] texture callback of " + info.name + " failed: " + e.what());
    }
  }
}
}  // namespace

AssetsManager::AssetsManager(double scaleFactor, bool useMipMaps)
    : AssetStore(scaleFactor, useMipMaps) {}

AssetsManager::~AssetsManager() = default;

void AssetsManager::loadTextureInfos(const pugi::xml_document* xml) {
  if (!xml) {
    trace("[AssetsManager] no textureinfo document");
    return;
  }
  for (pugi::xml_node e : xml->document_element().children()) {
    // Comments and text between the entries are nodes too.
    if (e.type() != pugi::node_element) continue;
    TextureInfo info;
    if (!TextureInfo::fromXml(e, info)) {
      trace(std::string("[AssetsManager] textureinfo entry without name or url dropped: ") +
            e.attribute("name").as_string());
      continue;
    }
    std::string key = info.name;
    // When two entries have the same name, the later one replaces the earlier.
    mInfos[key] = std::move(info);
  }
}

// True means that a descriptor exists, not that its texture is loaded.
bool AssetsManager::existTexture(const std::string& name) const { return mInfos.count(name) > 0; }

const TextureInfo* AssetsManager::textureInfo(const std::string& name) const {
  auto it = mInfos.find(name);
  return it == mInfos.end() ? nullptr : &it->second;
}

namespace {
bool packHolds(const std::string& packFolder, const std::string& path) {
  std::error_code ec;
  // With an error code the check does not throw: a path that cannot be examined counts as absent.
  return std::filesystem::exists(packFile(packFolder, path), ec);
}
void traceNotInPack(const std::string& path) {
  trace("[AssetsManager] not in the asset folder: " + path);
}
}  // namespace

std::string AssetsManager::resolve(const std::string& path) const {
  // Never a path of its own: relative to the current directory it would read
  // whatever happens to lie there (the source tree, when started from it).
  if (!packHolds(packFolder, path)) {
    traceNotInPack(path);
    return "";
  }
  return packFile(packFolder, path);
}

bool AssetsManager::inPack(const TextureInfo& info) const {
  for (const auto& url : info.urls) {
    if (!packHolds(packFolder, url)) {
      traceNotInPack(url);
      return false;
    }
  }
  return true;
}

void AssetsManager::later(double seconds, std::function<void()> fn) {
  mScope += platform::display::callLater(seconds, std::move(fn));
}

void AssetsManager::startLoad(std::function<void()> onDone) {
  // Set before loadQueue, so that a load reporting 1 within the call still leaves the flag false.
  mBusy = true;
  loadQueue([this, onDone = std::move(onDone)](double ratio) {
    if (ratio < 1) return;
    // Cleared before onDone, which may then start the next load itself.
    mBusy = false;
    onDone();
  });
}

// Only queues the files: callers check inPack first and call startLoad afterwards.
void AssetsManager::queueUrls(const TextureInfo& info) {
  for (const auto& url : info.urls) {
    trace("[AssetsManager] loading: " + url);
    enqueue(packFile(packFolder, url));
  }
}

// Changes no count, so callers use it both to test whether the asset is in and to get the result.
// An atlas without regions for the name still sets atlasLoaded, but gives no frames and no
// texture.
LoadedTexture AssetsManager::lookup(const TextureInfo& info) const {
  LoadedTexture out;
  if (info.atlas) {
    // The frames of the animation: the atlas's regions named after the descriptor.
    if (auto atlas = getTextureAtlas(info.assetName)) {
      out.atlasLoaded = true;
      out.frames = atlas->getTextures(info.name);
    }
    if (!out.frames.empty()) out.texture = out.frames.front();
    return out;
  }
  // The asset is the file named by assetName (the name itself unless it says otherwise).
  out.texture = getTexture(info.assetName);
  if (out.texture) out.frames = {out.texture};
  return out;
}

bool AssetsManager::loadTexture(const std::string& name, TextureCallback callback) {
  auto it = mInfos.find(name);
  if (it == mInfos.end()) return false;
  TextureInfo& info = it->second;
  if (auto found = lookup(info)) {
    // Counted before the callback, so a release made inside it finds its count. This callback runs
    // within the call, and what it throws reaches the caller.
    ++info.ref;
    if (callback) callback(found, info);
    return true;
  }
  // A waiting entry means that a load for this name is under way: joining it avoids queueing the
  // files twice.
  if (!info.loadedCallbackFuncs.empty()) {
    info.loadedCallbackFuncs.push_back(std::move(callback));
    return true;
  }
  // Checked before the busy flag, so the caller learns of a missing file at once instead of after
  // a retry.
  if (!inPack(info)) return false;  // nothing will come
  if (mBusy) {
    later(0.1, [this, name, callback = std::move(callback)] { loadTexture(name, callback); });
    return true;
  }
  queueUrls(info);
  // Pushed even when null, since the entry also marks the load and stands for one count.
  info.loadedCallbackFuncs.push_back(std::move(callback));
  startLoad([this, name] {
    TextureInfo& info = mInfos.at(name);
    if (!lookup(info)) {
      // The waiting callbacks are not called; the name can be asked for again.
      trace("[AssetsManager] load texture failed: " + info.assetName);
      info.loadedCallbackFuncs.clear();
      return;
    }
    // Until this runs, the waiting entries make assetStillHeld true, so a release in between
    // cannot remove the asset.
    later(0.15, [this, name] {
      TextureInfo& info = mInfos.at(name);
      // The list is taken out first: a callback that asks for this name again must not change the
      // vector being walked.
      auto callbacks = std::move(info.loadedCallbackFuncs);
      info.loadedCallbackFuncs.clear();
      // All are counted before the first is called: with ref 1 and three waiting it becomes 4, so
      // one callback's release cannot unload the texture before the others are served.
      info.ref += static_cast<int>(callbacks.size());
      serve(callbacks, lookup(info), info);
    });
  });
  return true;
}

// Looks at the other descriptors' counts but not at the released one's, which the caller has
// already brought to 0.
bool AssetsManager::assetStillHeld(const TextureInfo& released) const {
  for (const auto& [n, other] : mInfos) {
    if (&other == &released || other.assetName != released.assetName) continue;
    if (other.ref > 0 || !other.loadedCallbackFuncs.empty()) return true;
  }
  return !released.loadedCallbackFuncs.empty();
}

void AssetsManager::releaseTexture(const std::string& name) {
  auto it = mInfos.find(name);
  // A surplus release is ignored, so it cannot push the count below 0.
  if (it == mInfos.end() || it->second.ref <= 0) return;
  TextureInfo& info = it->second;
  if (--info.ref > 0) return;
  // Descriptors may share one asset, and holders may be waiting on a load
  // that has just come in: the asset goes only when nobody counts on it.
  if (assetStillHeld(info)) return;
  if (info.atlas) removeTextureAtlas(info.assetName, true);
  removeTexture(info.assetName, true);
  trace("[AssetsManager] releasing: " + info.assetName);
}

bool AssetsManager::loadTextures(const std::vector<std::string>& names,
                                 std::function<void()> callback) {
  std::vector<std::string> kept;
  // Empty and unknown names are dropped; repeats stay, and each is counted.
  for (const auto& n : names)
    if (!n.empty() && mInfos.count(n)) kept.push_back(n);
  if (mBusy) {
    later(0.1, [this, kept, callback] { loadTextures(kept, callback); });
    return true;
  }
  bool needLoad = false;
  for (const auto& n : kept) {
    TextureInfo& info = mInfos.at(n);
    // Already waiting, as when the list repeats a name: for {a, a} the first adds an entry worth
    // one count on arrival and the second counts now, making 2 to match two releases.
    if (!info.loadedCallbackFuncs.empty()) {
      ++info.ref;
    } else if (lookup(info)) {
      ++info.ref;
    } else if (inPack(info)) {
      // A name whose files the pack lacks never gets here: it is neither counted nor waited for.
      needLoad = true;
      queueUrls(info);
      info.loadedCallbackFuncs.push_back(nullptr);
    }
  }
  // With nothing to read, the callback runs before this call returns.
  if (!needLoad) {
    if (callback) callback();
    return true;
  }
  if (openLoadingView) {
    // The textures are queued already: a screen that does not open must not
    // leave them waiting for ever.
    try {
      openLoadingView();
    } catch (const std::exception& e) {
      trace(std::string("[AssetsManager] the loading screen did not open: ") + e.what());
    }
  }
  startLoad([this, kept, callback] {
    later(0.1, [this, kept, callback] {
      for (const auto& n : kept) {
        TextureInfo& info = mInfos.at(n);
        if (info.loadedCallbackFuncs.empty()) continue;  // a repeat, already served
        // May also hold callbacks that loadTexture added while the files were loading.
        auto callbacks = std::move(info.loadedCallbackFuncs);
        info.loadedCallbackFuncs.clear();
        LoadedTexture found = lookup(info);
        if (!found) {
          // One missing texture does not hold up the others or the caller.
          trace("[AssetsManager] load texture failed: " + n);
          continue;
        }
        info.ref += static_cast<int>(callbacks.size());
        serve(callbacks, found, info);
      }
      // Runs after the textures' own callbacks, even when some textures failed.
      if (callback) callback();
    });
  });
  return true;
}

void AssetsManager::releaseTextures(const std::vector<std::string>* names) {
  if (!names) return;
  // Releases once per occurrence, so passing the list given to loadTextures balances its repeats.
  for (const auto& n : *names) releaseTexture(n);
}

void AssetsManager::loadSound(
    const std::string& name,
    std::function<void(std::shared_ptr<platform::audio::Sound>)> callback) {
  if (auto sound = getSound(name)) {
    if (callback) callback(sound);
    return;
  }
  // Tested before resolve, so a missing file is traced once and not at every retry.
  if (mBusy) {
    later(0.1, [this, name, callback] { loadSound(name, callback); });
    return;
  }
  std::string path = resolve("assets/audio/" + name + ".mp3");
  if (path.empty()) {
    // A missing file still gets its callback, with null, unlike a texture.
    if (callback) callback(nullptr);
    return;
  }
  enqueue(path);
  startLoad([this, name, callback] {
    later(0.1, [this, name, callback] {
      if (callback) callback(getSound(name));
    });
  });
}

// Sounds have no count: one release removes the sound for everyone.
void AssetsManager::releaseSound(const std::string& name) { removeSound(name); }

void AssetsManager::loadByteArrays(const std::vector<std::string>& paths,
                                   std::function<void()> callback) {
  if (mBusy) {
    later(0.1, [this, paths, callback] { loadByteArrays(paths, callback); });
    return;
  }
  std::vector<std::string> files;
  // Missing files are left out, and the callback is not told which.
  for (const auto& p : paths)
    if (auto file = resolve(p); !file.empty()) files.push_back(std::move(file));
  if (files.empty()) {
    if (callback) callback();
    return;
  }
  for (const auto& f : files) enqueue(f);
  startLoad([callback] {
    if (callback) callback();
  });
}

// Takes the names in the store, not the paths given to loadByteArrays, and keeps no count.
void AssetsManager::releaseByteArrays(const std::vector<std::string>& names) {
  for (const auto& n : names) removeByteArray(n);
}

}  // namespace quorvel::utils
