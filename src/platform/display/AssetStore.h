#pragma once
// The display framework's asset store: a queue of files and folders loaded
// on the loop, a few files a turn, so a progress bar can move; then every
// asset is found by its file name without folder and extension. Pictures are
// decoded by their content (a ".atf" file holding PNG is a picture); an XML
// atlas description and the picture of the same name make an atlas; ".xml"
// and ".tmx" files are XML documents; sounds keep their bytes; anything
// else is raw bytes. A missing or unreadable file is one trace line naming
// it, and the rest of the queue loads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Scope.h"

namespace pugi {
class xml_document;
}
namespace platform::audio {
class Sound;
}

namespace platform::display {

class AssetStore {
 public:
  explicit AssetStore(double scaleFactor = 1, bool useMipMaps = false);
  virtual ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // One trace line per loaded asset when on.
  bool verbose = false;
  // How many queued files one turn of the loop reads.
  size_t filesPerTurn = 4;
  double scaleFactor() const { return mScaleFactor; }
  bool useMipMaps() const { return mUseMipMaps; }

  // A file or a folder (every file below it, in path order).
  void enqueue(const std::string& path);
  size_t numQueuedAssets() const { return mQueue.size(); }
  void purgeQueue() { mQueue.clear(); }
  // Loads what is queued on the loop's next turns. onProgress gets ratios
  // below 1 as files are read and 1 exactly once, when everything queued is
  // in the store. A call while a load runs is traced and ignored.
  void loadQueue(std::function<void(double ratio)> onProgress);
  bool isLoading() const { return mLoading; }
  // The files of the last load (of the running one while it runs) that were
  // missing or could not be read or decoded, in the order they were met; a
  // folder that could not be listed counts as one.
  const std::vector<std::string>& failedFiles() const { return mFailed; }

  // Plain textures first, then the regions of every atlas.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  // Every texture (plain and atlas regions) whose name begins with prefix, in name order.
  std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
  std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
  std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
  // Null when absent; valid until removed.
  const pugi::xml_document* getXml(const std::string& name) const;
  std::shared_ptr<pugi::xml_document> getXmlShared(const std::string& name) const;
  const std::string* getByteArray(const std::string& name) const;
  std::shared_ptr<audio::Sound> getSound(const std::string& name) const;

  void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
  void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
  void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml);
  void addByteArray(const std::string& name, std::string bytes);
  void addSound(const std::string& name, std::shared_ptr<audio::Sound> sound);

  // Removing an absent name does nothing. Textures are shared: disposing
  // drops the store's hold, the pixels go when the last holder lets go.
  void removeTexture(const std::string& name, bool dispose = true);
  void removeTextureAtlas(const std::string& name, bool dispose = true);
  void removeXml(const std::string& name, bool dispose = true);
  void removeByteArray(const std::string& name, bool dispose = true);
  void removeSound(const std::string& name);
  void purge();

  // The name an asset file is known by: its file name without folder and extension.
  static std::string nameOf(const std::string& path);

 protected:
  // The decoding step every packaged file passes before it is read. The
  // sample pack is stored in the clear, so the bytes pass unchanged; a
  // packed format would be undone here.
  virtual std::string decode(const std::string& path, std::string bytes);
  void log(const std::string& line) const;

 private:
  void step();
  void scheduleStep();
  void loadFile(const std::string& path);
  void fail(const std::string& path, const std::string& why);
  void finish();

  double mScaleFactor;
  bool mUseMipMaps;
  std::vector<std::string> mQueue;
  std::vector<std::string> mFiles;  // the running load's files
  std::vector<std::string> mFailed;
  size_t mNext = 0;
  bool mLoading = false;
  std::function<void(double)> mOnProgress;
  std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>> mPendingAtlases;

  std::map<std::string, std::shared_ptr<Texture>> mTextures;
  std::map<std::string, std::shared_ptr<TextureAtlas>> mAtlases;
  std::map<std::string, std::shared_ptr<pugi::xml_document>> mXmls;
  std::map<std::string, std::string> mBytes;
  std::map<std::string, std::shared_ptr<audio::Sound>> mSounds;
  platform::runtime::Scope mScope;
};

}  // namespace platform::display
