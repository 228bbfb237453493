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
//
// Several clients may share one folder. Each write takes an advisory lock on
// the folder ("settings.lock", the user's own at mode 0600 like the key file),
// reads the file as it is on disk now, applies this one change to it, writes
// the result to a temporary file of its own and moves that over the file: a
// setting another client wrote meanwhile is kept. A write that would make the
// file larger than a reader takes is refused, so that no write ever makes the
// settings unreadable at the next start. A write that fails (a full disk, a
// file-size limit) leaves the old file as it was.
#include <cstddef>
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
  // The largest settings file that is read; no write makes a larger one.
  static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // QUORVEL_SETTINGS_DIR when set; else $XDG_CONFIG_HOME/quorvel; else
  // $HOME/.config/quorvel; else empty. A shared folder (the temporary one)
  // is no place for them: anyone could make it first and read the key.
  static std::filesystem::path defaultFolder();

  std::optional<std::string> getItem(const std::string& key);
  // Stores the bytes and writes the file; false when it could not be written
  // (the value is kept for this run all the same, and goes to the file with
  // the next write that succeeds). A value that would make the file too large
  // is refused outright: false, and the key keeps its previous value.
  // After a write the store holds what the file holds, other clients' settings
  // included.
  bool setItem(const std::string& key, std::string_view bytes);
  bool removeItem(const std::string& key);
  // No folder, or it or its key file was refused: nothing is read or written.
  bool inMemoryOnly() const { return mMemoryOnly; }

  const std::filesystem::path& folder() const { return mFolder; }
  std::filesystem::path dataFile() const { return mFolder / "settings.dat"; }
  std::filesystem::path keyFile() const { return mFolder / "settings.key"; }
  std::filesystem::path lockFile() const { return mFolder / "settings.lock"; }

 private:
  enum class Written { Yes, Failed, TooLarge };
  enum class Read { Missing, Yes, Unreadable };
  // A change not yet in the file: a value, or nullopt for a removal.
  using Changes = std::map<std::string, std::optional<std::string>>;

  void load();
  // Reads the file as it is on disk now; why says what went wrong.
  Read readItems(std::map<std::string, std::string>& items, std::string& why);
  // Applies this change to the file under the folder's lock.
  bool change(const std::string& key, std::optional<std::string_view> bytes);
  // Under the lock: the file as on disk plus the changes, into merged.
  Written save(const Changes& changes, const std::string& key,
               std::map<std::string, std::string>& merged);
  // The folder's advisory lock, held while the descriptor is open; -1 when
  // it could not be had (traced, or refused).
  int lockFolder();
  bool readKey(bool create);
  // Whether the folder may be used, making it when create is set and it is
  // missing; false without a trace when it is missing and create is not set.
  bool useFolder(bool create);
  // One trace line, then memory only for the rest of the run.
  bool refuse(const std::string& why);

  std::filesystem::path mFolder;
  std::map<std::string, std::string> mItems;
  // Stored in memory by a write that did not reach the file.
  Changes mPending;
  unsigned char mKey[32] = {};
  bool mHaveKey = false;
  bool mLoaded = false;
  bool mFolderChecked = false;
  bool mMemoryOnly = false;
  bool mTracedUnreadable = false;
};

}  // namespace platform::store
