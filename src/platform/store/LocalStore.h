#pragma once
// The player's local settings: a small key-value store of byte strings in one
// file per user, encrypted and authenticated with libsodium's secretbox under
// a random key of its own. The key sits beside it in a file that only the user
// may read (mode 0600) in a folder only the user may enter (0700). Nothing is
// written until something is stored; a store whose files are missing reads as
// empty, and one that cannot be read (damaged, another key) reads as empty and
// says so once in the trace. Values are never traced.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::store {

class LocalStore {
 public:
  // folder holds "settings.key" and "settings.dat".
  explicit LocalStore(std::filesystem::path folder);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // QUORVEL_SETTINGS_DIR when set; else $XDG_CONFIG_HOME/quorvel; else
  // ~/.config/quorvel; else a folder under the system's temporary folder.
  static std::filesystem::path defaultFolder();

  std::optional<std::string> getItem(const std::string& key);
  // Stores the bytes and writes the file; false when it could not be written
  // (the value is kept for this run all the same).
  bool setItem(const std::string& key, std::string_view bytes);
  bool removeItem(const std::string& key);

  const std::filesystem::path& folder() const { return mFolder; }
  std::filesystem::path dataFile() const { return mFolder / "settings.dat"; }
  std::filesystem::path keyFile() const { return mFolder / "settings.key"; }

 private:
  void load();
  bool save();
  bool readKey(bool create);

  std::filesystem::path mFolder;
  std::map<std::string, std::string> mItems;
  unsigned char mKey[32] = {};
  bool mHaveKey = false;
  bool mLoaded = false;
};

}  // namespace platform::store
