/*
 * Turns queued paths into named assets, a few files per turn of the loop. loadQueue expands the
 * queue into mFiles, step works through that list and reschedules itself, and loadFile sorts each
 * file by extension into one of the maps. Atlas descriptions wait in mPendingAtlases until finish,
 * which pairs them with their pictures and reports 1.0. A file that fails goes through fail and
 * does not stop the others. Each kind of asset has its own map, so a picture and an XML file can
 * share a name.
 */
#include "platform/display/AssetStore.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/audio/Sound.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace fs = std::filesystem;

namespace platform::display {
namespace {

std::string lowerExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which bytes outside ASCII would give. The dot stays: "A.PNG" gives ".png".
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext;
}

bool isPictureExtension(const std::string& ext) {
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".atf" || ext == ".gif" ||
         ext == ".bmp" || ext == ".webp";
}

bool isSoundExtension(const std::string& ext) {
  return ext == ".mp3" || ext == ".ogg" || ext == ".wav";
}

bool startsWith(const std::string& s, const std::string& prefix) {
  // A string shorter than the prefix compares unequal, so it needs no length check; an empty
  // prefix matches every string.
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

AssetStore::AssetStore(double scaleFactor, bool useMipMaps)
    : mScaleFactor(scaleFactor), mUseMipMaps(useMipMaps) {}

AssetStore::~AssetStore() = default;

// Only the last extension goes, so "ui/hero.sheet.png" is "hero.sheet". Folders do not count: of
// two pictures "a/hero.png" and "b/hero.png", the one loaded later replaces the other.
std::string AssetStore::nameOf(const std::string& path) { return fs::path(path).stem().string(); }

std::string AssetStore::decode(const std::string& /*path*/, std::string bytes) { return bytes; }

void AssetStore::log(const std::string& line) const {
  if (verbose) runtime::trace("[AssetStore] " + line);
}

void AssetStore::enqueue(const std::string& path) {
  // While a load runs this only fills mQueue, which the running load has already emptied into
  // mFiles; the path waits for the next loadQueue.
  mQueue.push_back(path);
  log("enqueued: " + path);
}

void AssetStore::loadQueue(std::function<void(double)> onProgress) {
  if (mLoading) {
    runtime::trace("[AssetStore] a load is already running; the new request is ignored");
    return;
  }
  mLoading = true;
  mOnProgress = std::move(onProgress);
  mFiles.clear();
  mFailed.clear();
  mNext = 0;
  for (const auto& entry : mQueue) {
    std::error_code ec;
    // A path that does not exist is no directory either, so it joins mFiles as a file and is
    // reported as missing when its turn comes.
    if (fs::is_directory(entry, ec)) {
      std::vector<std::string> found;
      for (auto it = fs::recursive_directory_iterator(entry, ec);
           !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Hidden files (".gitattributes" and the like) are no assets.
        if (it->path().filename().string().starts_with(".")) {
          // Without this the walk would go down into the hidden folder and pick up files in it
          // whose own names have no leading dot.
          if (it->is_directory(ec)) it.disable_recursion_pending();
          continue;
        }
        if (it->is_regular_file(ec)) found.push_back(it->path().string());
      }
      // An error ends the walk, but the files found before it are still loaded.
      if (ec) fail(entry, "folder unreadable: " + entry + " (" + ec.message() + ")");
      // Directory iteration has no set order; sorting makes it repeatable which of two files with
      // the same name is loaded last and wins.
      std::sort(found.begin(), found.end());
      mFiles.insert(mFiles.end(), found.begin(), found.end());
    } else {
      mFiles.push_back(entry);
    }
  }
  mQueue.clear();
  // Runs for an empty queue too: step finds nothing to read and goes straight to finish, so the
  // caller still gets its 1.0.
  scheduleStep();
}

void AssetStore::scheduleStep() {
  if (runtime::Runtime::hasCurrent())
    mScope += runtime::Runtime::current().timers().setTimeout(0, [this] { step(); });
  else
    step();  // no loop (tools): load at once
}

void AssetStore::step() {
  // At least one file a turn, since with filesPerTurn at 0 the load would reschedule itself for
  // ever.
  size_t budget = std::max<size_t>(filesPerTurn, 1);
  while (budget-- > 0 && mNext < mFiles.size()) {
    // mNext moves on before the file is read, so a file that throws is not tried again.
    const std::string& path = mFiles[mNext++];
    try {
      loadFile(path);
    } catch (const std::exception& e) {
      fail(path, "cannot load " + path + ": " + e.what());
    }
  }
  if (mNext < mFiles.size()) {
    // Taken before scheduleStep, which without a loop runs the rest of the load at once and resets
    // mNext and mFiles. Ten files at four a turn report 0.4, 0.8 and then 1.0 from finish.
    double ratio = static_cast<double>(mNext) / static_cast<double>(mFiles.size());
    scheduleStep();
    // Without a loop, finish has run by now and emptied mOnProgress, so the ratios below 1 are
    // skipped and do not arrive after the 1.0.
    if (mOnProgress) {
      try {
        mOnProgress(ratio);
      } catch (const std::exception& e) {
        runtime::trace(std::string("[AssetStore] progress listener error: ") + e.what());
      }
    }
    return;
  }
  finish();
}

void AssetStore::fail(const std::string& path, const std::string& why) {
  // Traced whatever verbose says, unlike the lines that go through log.
  runtime::trace("[AssetStore] " + why);
  mFailed.push_back(path);
}

void AssetStore::loadFile(const std::string& path) {
  std::string bytes;
  // Web addresses are not fetched; they are reported like missing files.
  if (startsWith(path, "http://") || startsWith(path, "https://") || !readFile(path, bytes)) {
    fail(path, "asset missing: " + path);
    return;
  }
  // Comes before the kind is chosen, so every branch below sees decoded bytes; the name and
  // extension still come from the path.
  bytes = decode(path, std::move(bytes));
  const std::string name = nameOf(path);
  const std::string ext = lowerExtension(path);
  if (isPictureExtension(ext)) {
    // Decoded when first drawn: most pages of a pack wait unused.
    auto source = TextureSource::decodeOnUse(std::move(bytes));
    if (!source) {
      fail(path, "cannot decode picture: " + path);
      return;
    }
    addTexture(name, Texture::fromSource(std::move(source)));
  } else if (ext == ".xml" || ext == ".tmx") {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer parses a copy of its own, so the document does not depend on bytes after this
    // function returns.
    pugi::xml_parse_result r = doc->load_buffer(bytes.data(), bytes.size());
    if (!r) {
      fail(path, "cannot read XML: " + path + " (" + r.description() + ")");
      return;
    }
    // The picture may come later in the queue: "hero.xml" sorts before a "hero2.png" that it names
    // as its image.
    if (TextureAtlas::isAtlasDescription(doc->document_element()))
      mPendingAtlases.emplace_back(name, std::move(doc));
    else
      addXml(name, std::move(doc));
  } else if (isSoundExtension(ext)) {
    if (!audio::Sound::looksLikeSound(bytes)) {
      fail(path, "cannot decode sound: " + path);
      return;
    }
    addSound(name, std::make_shared<audio::Sound>(name, std::move(bytes)));
  } else {
    addByteArray(name, std::move(bytes));
  }
  log("loaded: " + path);
}

void AssetStore::finish() {
  // Atlases are made once every picture of the queue is in.
  auto pending = std::move(mPendingAtlases);
  mPendingAtlases.clear();
  for (auto& [name, doc] : pending) {
    auto root = doc->document_element();
    // The picture of the same name is preferred; otherwise imagePath is cut down the way loaded
    // files are named, so "img/hero2.png" looks for "hero2".
    auto texture = getTexture(name);
    if (!texture) {
      std::string image = root.attribute("imagePath").as_string();
      if (!image.empty()) texture = getTexture(nameOf(image));
    }
    if (!texture) {
      runtime::trace("[AssetStore] atlas without its picture: " + name);
      continue;
    }
    addTextureAtlas(name, std::make_shared<TextureAtlas>(texture, root, name));
  }
  mFiles.clear();
  mNext = 0;
  // All load state is reset before the listener is called, so it may start the next loadQueue from
  // inside the 1.0 call. The local copy of the function keeps that new load from replacing the
  // listener while it runs.
  mLoading = false;
  auto fn = mOnProgress;
  mOnProgress = nullptr;
  if (fn) fn(1.0);
}

std::shared_ptr<Texture> AssetStore::getTexture(const std::string& name) const {
  if (auto it = mTextures.find(name); it != mTextures.end()) return it->second;
  // When several atlases have a region of this name, the atlas whose own name sorts first wins.
  for (auto& [atlasName, atlas] : mAtlases)
    if (auto t = atlas->getTexture(name)) return t;
  return nullptr;
}

std::vector<std::string> AssetStore::getTextureNames(const std::string& prefix) const {
  std::vector<std::string> names;
  // The map is sorted, so names sharing a prefix lie together: with "idle", "walk_1", "walk_2" and
  // "zap", the prefix "walk" starts at "walk_1" and stops at "zap".
  for (auto it = mTextures.lower_bound(prefix);
       it != mTextures.end() && startsWith(it->first, prefix); ++it)
    names.push_back(it->first);
  for (auto& [atlasName, atlas] : mAtlases) {
    auto more = atlas->getNames(prefix);
    names.insert(names.end(), more.begin(), more.end());
  }
  std::sort(names.begin(), names.end());
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::shared_ptr<Texture>> AssetStore::getTextures(const std::string& prefix) const {
  // Each name once, as getTexture finds it (the store's own textures first,
  // then the atlases in their order), without looking each name up again in
  // every atlas: a figure's frames are asked for at every reset.
  std::map<std::string_view, std::shared_ptr<Texture>> found;
  for (auto it = mTextures.lower_bound(prefix);
       it != mTextures.end() && startsWith(it->first, prefix); ++it)
    found.emplace(it->first, it->second);
  for (auto& [atlasName, atlas] : mAtlases)
    atlas->forEachRegion(prefix, [&found](const std::string& name, const auto& texture) {
      // emplace leaves an existing entry alone, so the first holder of a name keeps it.
      found.emplace(name, texture);
    });
  std::vector<std::shared_ptr<Texture>> out;
  out.reserve(found.size());
  // Names are ordered by character, not by number: "walk_10" comes before "walk_2", so numbered
  // frames need leading zeros to play in order.
  for (auto& [name, texture] : found) out.push_back(texture);
  return out;
}

std::shared_ptr<TextureAtlas> AssetStore::getTextureAtlas(const std::string& name) const {
  auto it = mAtlases.find(name);
  return it == mAtlases.end() ? nullptr : it->second;
}

const pugi::xml_document* AssetStore::getXml(const std::string& name) const {
  return getXmlShared(name).get();
}

std::shared_ptr<pugi::xml_document> AssetStore::getXmlShared(const std::string& name) const {
  auto it = mXmls.find(name);
  return it == mXmls.end() ? nullptr : it->second;
}

const std::string* AssetStore::getByteArray(const std::string& name) const {
  auto it = mBytes.find(name);
  // Points at the string inside the map. Adding other names does not move it, but adding the same
  // name again changes the bytes behind the pointer.
  return it == mBytes.end() ? nullptr : &it->second;
}

std::shared_ptr<audio::Sound> AssetStore::getSound(const std::string& name) const {
  auto it = mSounds.find(name);
  return it == mSounds.end() ? nullptr : it->second;
}

void AssetStore::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // Checked before the assignment, because operator[] creates the entry and the name would then
  // always be found.
  if (mTextures.count(name)) log("replacing texture: " + name);
  mTextures[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
  if (mAtlases.count(name)) log("replacing atlas: " + name);
  mAtlases[name] = std::move(atlas);
}

void AssetStore::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml) {
  if (mXmls.count(name)) log("replacing XML: " + name);
  mXmls[name] = std::move(xml);
}

void AssetStore::addByteArray(const std::string& name, std::string bytes) {
  if (mBytes.count(name)) log("replacing bytes: " + name);
  mBytes[name] = std::move(bytes);
}

void AssetStore::addSound(const std::string& name, std::shared_ptr<audio::Sound> sound) {
  if (mSounds.count(name)) log("replacing sound: " + name);
  mSounds[name] = std::move(sound);
}

void AssetStore::removeTexture(const std::string& name, bool /*dispose*/) { mTextures.erase(name); }
void AssetStore::removeTextureAtlas(const std::string& name, bool /*dispose*/) {
  mAtlases.erase(name);
}
void AssetStore::removeXml(const std::string& name, bool /*dispose*/) { mXmls.erase(name); }
void AssetStore::removeByteArray(const std::string& name, bool /*dispose*/) { mBytes.erase(name); }
void AssetStore::removeSound(const std::string& name) { mSounds.erase(name); }

// Empties only the finished assets. The queue and a running load are left alone, so files not yet
// read still arrive afterwards.
void AssetStore::purge() {
  mTextures.clear();
  mAtlases.clear();
  mXmls.clear();
  mBytes.clear();
  mSounds.clear();
}

}  // namespace platform::display
