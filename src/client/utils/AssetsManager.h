#pragma once
// The on-demand store: textures described by "textureinfo", loaded while
// someone holds them and unloaded when the last holder lets go; sounds by
// name; raw files by path. One load runs at a time; whoever asks while one
// runs asks again 0.1 s later on the frame scheduler.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/utils/TextureHold.h"
#include "client/utils/TextureInfo.h"
#include "platform/display/AssetStore.h"
#include "platform/runtime/Scope.h"

namespace pugi {
class xml_document;
}
namespace platform::audio {
class Sound;
}

namespace quorvel::utils {

class AssetsManager : public platform::display::AssetStore {
 public:
  explicit AssetsManager(double scaleFactor = 1, bool useMipMaps = false);
  ~AssetsManager() override;

  // The folder of the asset pack, any name: every file is read from here
  // and nowhere else ("assets/..." paths, PackFile.h); a file the pack lacks
  // is traced and not loaded.
  std::string packFolder = "assets";
  // Opens the loading screen; a list load that must read files calls it
  // (the game root sets it once its screen manager exists).
  std::function<void()> openLoadingView;

  void loadTextureInfos(const pugi::xml_document* xml);
  bool existTexture(const std::string& name) const;
  // Null for a name without descriptor.
  const TextureInfo* textureInfo(const std::string& name) const;

  // False, without calling back, for a name without descriptor or whose
  // files the pack lacks: nothing will come.
  bool loadTexture(const std::string& name, TextureCallback callback);
  void releaseTexture(const std::string& name);
  bool loadTextures(const std::vector<std::string>& names, std::function<void()> callback);
  void releaseTextures(const std::vector<std::string>* names);
  void releaseTextures(const std::vector<std::string>& names) { releaseTextures(&names); }
  // The batch held until the hold goes: the way screens and controllers take
  // textures for as long as they show them.
  TextureHold holdTextures(std::vector<std::string> names, std::function<void()> loaded = {}) {
    return mHolds.hold(std::move(names), std::move(loaded));
  }

  void loadSound(const std::string& name,
                 std::function<void(std::shared_ptr<platform::audio::Sound>)> callback);
  void releaseSound(const std::string& name);
  void loadByteArrays(const std::vector<std::string>& paths, std::function<void()> callback);
  void releaseByteArrays(const std::vector<std::string>& names);

  bool isLoading() const { return mBusy; }

 private:
  // The descriptor's texture when its asset is in the store.
  LoadedTexture lookup(const TextureInfo& info) const;
  // Whether another holder still counts on (or waits for) the asset.
  bool assetStillHeld(const TextureInfo& released) const;
  // Whether every file of the descriptor is in the pack; the first one that
  // is not gets one trace line.
  bool inPack(const TextureInfo& info) const;
  void queueUrls(const TextureInfo& info);
  // The file in the pack's folder; empty, with one trace line, when the
  // pack lacks it.
  std::string resolve(const std::string& path) const;
  // On the frame scheduler (on a platform timer when there is no display framework).
  void later(double seconds, std::function<void()> fn);
  void startLoad(std::function<void()> onDone);

  std::map<std::string, TextureInfo> mInfos;
  bool mBusy = false;
  platform::runtime::Scope mScope;
  TextureHolds mHolds{[this](const std::vector<std::string>& names, std::function<void()> done) {
                        loadTextures(names, std::move(done));
                      },
                      [this](const std::vector<std::string>& names) { releaseTextures(names); }};
};

}  // namespace quorvel::utils
