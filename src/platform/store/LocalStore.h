#pragma once
// The player's local settings: a small key-value store of byte strings in one
// file per user, encrypted and authenticated with libsodium's secretbox under
// a random key of its own. The key sits beside it in a file that only the user
// may read (mode 0600) in a folder only the user may enter (0700). Nothing is
// written until something is stored; a store whose files are missing reads as
// empty, and one that cannot be read (damaged, another key) reads as empty and
// says so once in the trace. Values are never traced.
//
// A folder or key file that someone else could have made or read is never
// taken over or repaired: a folder that is not the user's own or that others
// may enter, or a key file that is not the user's own with mode 0600, is
// refused with one trace line, and the settings are then kept in memory for
// the run (stored values read back, nothing is written).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::store {

class LocalStore {
 public:
  // folder holds "settings.key" and "settings.dat"; an empty folder keeps
  // the settings in memory for the run.
  explicit LocalStore(std::filesystem::path folder);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // QUORVEL_SETTINGS_DIR when set; else $XDG_CONFIG_HOME/quorvel; else
  // $HOME/.config/quorvel; else empty. A shared folder (the temporary one)
  // is no place for them: anyone could make it first and read the key.
  static std::filesystem::path defaultFolder();

  std::optional<std::string> getItem(const std::string& key);
  // Stores the bytes and writes the file; false when it could not be written
  // (the value is kept for this run all the same).
  bool setItem(const std::string& key, std::string_view bytes);
  bool removeItem(const std::string& key);
  // No folder, or it or its key file was refused: nothing is read or written.
  bool inMemoryOnly() const { return mMemoryOnly; }

  const std::filesystem::path& folder() const { return mFolder; }
  std::filesystem::path dataFile() const { return mFolder / "settings.dat"; }
  std::filesystem::path keyFile() const { return mFolder / "settings.key"; }

 private:
  void load();
  bool save();
  bool readKey(bool create);
  // Whether the folder may be used, making it when create is set and it is
  // missing; false without a trace when it is missing and create is not set.
  bool useFolder(bool create);
  // One trace line, then memory only for the rest of the run.
  bool refuse(const std::string& why);

  std::filesystem::path mFolder;
  std::map<std::string, std::string> mItems;
  unsigned char mKey[32] = {};
  bool mHaveKey = false;
  bool mLoaded = false;
  bool mFolderChecked = false;
  bool mMemoryOnly = false;
};

}  // namespace platform::store
