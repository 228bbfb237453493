#include "platform/store/LocalStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/runtime/Trace.h"

namespace fs = std::filesystem;

namespace platform::store {
namespace {

constexpr char kMagic[4] = {'Q', 'V', 'S', '1'};

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool readWhole(const fs::path& path, std::string& out) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec || size > LocalStore::kMaxFileSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

std::string errnoText() { return std::strerror(errno); }

std::string modeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// A file-size limit (RLIMIT_FSIZE) would end the whole process with SIGXFSZ
// at the first byte past it; ignored, the write fails with EFBIG instead and
// the old file stays. A handler the host installed is left alone.
void keepFileSizeSignalAway() {
  static const bool done = [] {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
        now.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
    return true;
  }();
  (void)done;
}

// Writes the bytes to a new file of mode 0600 beside path, then moves it
// over path, so that a crash or a failed write leaves either the old file or
// the new one. The settings file's temporary has a name of its own, so that
// no other writer can take it over; the key file is made only under the
// folder's lock, and its fixed temporary name is cleared of anything a
// crashed run left behind. Returns 0, or the errno of what failed.
int writePrivate(const fs::path& path, bool uniqueTemp, const unsigned char* data, size_t size) {
  keepFileSizeSignalAway();
  std::string tmp = path.string();
  int fd = -1;
  if (uniqueTemp) {
    tmp += ".XXXXXX";
    fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  } else {
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  if (fd < 0) return errno;
  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return err != 0 ? err : EIO;
  };
  // The umask may have taken the owner's bits away; the key file is read
  // back only at exactly 0600.
  if (::fchmod(fd, 0600) != 0) return fail(errno);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
  return 0;
}

// Under the folder's lock no write of ours is under way, so a temporary of
// the settings file left there is what a crashed or killed writer left
// behind: removed, or the folder would fill up with them over the years.
void sweepTemporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const bool temporary = std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0; });
    if (temporary) ::unlink(entry.path().c_str());
  }
}

void wipe(std::map<std::string, std::string>& items) {
  for (auto& [k, v] : items) sodium_memzero(v.data(), v.size());
  items.clear();
}

void wipe(std::map<std::string, std::optional<std::string>>& changes) {
  for (auto& [k, v] : changes)
    if (v) sodium_memzero(v->data(), v->size());
  changes.clear();
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool getU32(std::string_view& in, uint32_t& v) {
  if (in.size() < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(4);
  return true;
}

bool getBytes(std::string_view& in, std::string& out) {
  uint32_t n = 0;
  if (!getU32(in, n) || in.size() < n) return false;
  out.assign(in.substr(0, n));
  in.remove_prefix(n);
  return true;
}

std::string encode(const std::map<std::string, std::string>& items) {
  std::string plain;
  putU32(plain, static_cast<uint32_t>(items.size()));
  for (const auto& [key, value] : items) {
    putU32(plain, static_cast<uint32_t>(key.size()));
    plain += key;
    putU32(plain, static_cast<uint32_t>(value.size()));
    plain += value;
  }
  return plain;
}

constexpr size_t kHead = sizeof kMagic + crypto_secretbox_NONCEBYTES;

}  // namespace

LocalStore::LocalStore(fs::path folder) : mFolder(std::move(folder)) {}

LocalStore::~LocalStore() {
  sodium_memzero(mKey, sizeof mKey);
  wipe(mItems);
  wipe(mPending);
}

fs::path LocalStore::defaultFolder() {
  if (const char* dir = std::getenv("QUORVEL_SETTINGS_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return fs::path(xdg) / "quorvel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".config" / "quorvel";
  return {};
}

bool LocalStore::refuse(const std::string& why) {
  if (!mMemoryOnly)
    runtime::trace("local store: " + why + "; the settings are kept for this run only");
  mMemoryOnly = true;
  return false;
}

bool LocalStore::useFolder(bool create) {
  if (mMemoryOnly) return false;
  if (mFolderChecked) return true;
  if (mFolder.empty())
    return refuse("no settings folder (neither XDG_CONFIG_HOME nor HOME is set)");
  const std::string where = mFolder.string();
  struct stat st {};
  if (::stat(mFolder.c_str(), &st) != 0) {
    if (errno != ENOENT)
      return refuse("cannot look at the settings folder " + where + ": " + errnoText());
    if (!create) return false;  // nothing stored yet
    std::error_code ec;
    if (mFolder.has_parent_path()) fs::create_directories(mFolder.parent_path(), ec);
    if (ec) return refuse("cannot make the folders above " + where + ": " + ec.message());
    if (::mkdir(mFolder.c_str(), 0700) == 0) {
      // Made by us just now; the umask may have left it without the
      // owner's bits.
      if (::chmod(mFolder.c_str(), 0700) != 0)
        return refuse("cannot make the settings folder " + where + " private: " + errnoText());
    } else if (errno != EEXIST) {
      return refuse("cannot make the settings folder " + where + ": " + errnoText());
    }
    // Whether we made it or someone else did in between, it is judged as found.
    if (::stat(mFolder.c_str(), &st) != 0)
      return refuse("cannot look at the settings folder " + where + ": " + errnoText());
  }
  if (!S_ISDIR(st.st_mode)) return refuse("the settings folder " + where + " is no folder");
  if (st.st_uid != ::geteuid())
    return refuse("the settings folder " + where + " is not the user's own (owner " +
                  std::to_string(st.st_uid) + ")");
  if ((st.st_mode & 077) != 0)
    return refuse("the settings folder " + where + " is open to others (mode " +
                  modeText(st.st_mode) + ")");
  mFolderChecked = true;
  return true;
}

bool LocalStore::readKey(bool create) {
  if (mHaveKey) return true;
  if (!useFolder(create)) return false;
  if (!sodiumReady()) return refuse("libsodium did not start");
  const std::string where = keyFile().string();
  int fd = ::open(keyFile().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    // Judged on the file that is open, so it cannot be swapped in between.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0600) {
      ::close(fd);
      return refuse("the key file " + where + " is not the user's own with mode 0600 (owner " +
                    std::to_string(st.st_uid) + ", mode " + modeText(st.st_mode) + ")");
    }
    unsigned char bytes[sizeof mKey + 1];
    size_t got = 0;
    ssize_t n = 0;
    while (got < sizeof bytes && (n = ::read(fd, bytes + got, sizeof bytes - got)) > 0)
      got += static_cast<size_t>(n);
    ::close(fd);
    if (n < 0) return refuse("cannot read the key file " + where + ": " + errnoText());
    if (got == sizeof mKey) {
      std::copy(bytes, bytes + sizeof mKey, mKey);
      sodium_memzero(bytes, sizeof bytes);
      mHaveKey = true;
      return true;
    }
    sodium_memzero(bytes, sizeof bytes);
    runtime::trace("local store: the key file is damaged; the settings start empty");
  } else if (errno != ENOENT) {
    return refuse("cannot open the key file " + where + ": " + errnoText());
  }
  if (!create) return false;
  randombytes_buf(mKey, sizeof mKey);
  if (int err = writePrivate(keyFile(), false, mKey, sizeof mKey); err != 0) {
    runtime::trace("local store: cannot write the key file in " + mFolder.string() + ": " +
                   std::strerror(err));
    return false;
  }
  mHaveKey = true;
  return true;
}

LocalStore::Read LocalStore::readItems(std::map<std::string, std::string>& items,
                                       std::string& why) {
  std::error_code ec;
  if (!fs::exists(dataFile(), ec)) return Read::Missing;
  std::string file;
  if (!readWhole(dataFile(), file)) {
    why = "cannot read the settings file";
    return Read::Unreadable;
  }
  if (file.size() < kHead + crypto_secretbox_MACBYTES ||
      file.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
    why = "the settings file is damaged";
    return Read::Unreadable;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(file.data() + sizeof kMagic);
  const auto* box = reinterpret_cast<const unsigned char*>(file.data() + kHead);
  const size_t boxSize = file.size() - kHead;
  std::string plain(boxSize - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize,
                                 nonce, mKey) != 0) {
    why = "the settings file does not open with its key";
    return Read::Unreadable;
  }
  std::string_view in(plain);
  uint32_t count = 0;
  bool ok = getU32(in, count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    std::string key, value;
    ok = getBytes(in, key) && getBytes(in, value);
    if (ok) items[std::move(key)] = std::move(value);
  }
  sodium_memzero(plain.data(), plain.size());
  if (!ok || !in.empty()) {
    wipe(items);
    why = "the settings file is damaged";
    return Read::Unreadable;
  }
  return Read::Yes;
}

void LocalStore::load() {
  if (mLoaded) return;
  mLoaded = true;
  if (!useFolder(false)) return;
  std::error_code ec;
  if (!fs::exists(dataFile(), ec)) return;
  if (!readKey(false)) return;
  std::map<std::string, std::string> items;
  std::string why;
  if (readItems(items, why) == Read::Unreadable) {
    runtime::trace("local store: " + why + "; the settings start empty");
    mTracedUnreadable = true;
    return;
  }
  mItems = std::move(items);
}

int LocalStore::lockFolder() {
  const std::string where = lockFile().string();
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(lockFile().c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(lockFile().c_str(), flags | O_CREAT | O_EXCL, 0600);
    // Made by us just now: the umask may have left it without the owner's bits.
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
      const int err = errno;
      ::close(fd);
      ::unlink(lockFile().c_str());
      runtime::trace("local store: cannot make the lock file " + where +
                     " private: " + std::strerror(err));
      return -1;
    }
    if (fd < 0 && errno == EEXIST) fd = ::open(lockFile().c_str(), flags);  // another was first
  }
  if (fd < 0) {
    if (errno == ELOOP) {
      refuse("the lock file " + where + " is a link");
    } else {
      runtime::trace("local store: cannot open the lock file " + where + ": " + errnoText());
    }
    return -1;
  }
  // Judged on the file that is open, like the key file: one that others may
  // open could be held by them to stop every write.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 07777) != 0600) {
    ::close(fd);
    refuse("the lock file " + where + " is not the user's own with mode 0600 (owner " +
           std::to_string(st.st_uid) + ", mode " + modeText(st.st_mode) + ")");
    return -1;
  }
  int locked = 0;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    runtime::trace("local store: cannot lock " + where + ": " + errnoText());
    ::close(fd);
    return -1;
  }
  return fd;
}

LocalStore::Written LocalStore::save(const Changes& changes, const std::string& key,
                                     std::map<std::string, std::string>& merged) {
  if (!useFolder(true)) return Written::Failed;
  const int lock = lockFolder();
  if (lock < 0) return Written::Failed;
  struct Unlock {
    int fd;
    ~Unlock() { ::close(fd); }  // closing the descriptor lets the lock go
  } unlock{lock};
  sweepTemporaries(dataFile());

  // Read again under the lock: another client may have made the key since.
  mHaveKey = false;
  if (!readKey(true)) return Written::Failed;
  std::string why;
  if (readItems(merged, why) == Read::Unreadable && !mTracedUnreadable) {
    runtime::trace("local store: " + why + "; this write replaces it");
    mTracedUnreadable = true;
  }
  for (const auto& [k, v] : changes) {
    if (v)
      merged[k] = *v;
    else
      merged.erase(k);
  }
  std::string plain = encode(merged);
  const size_t fileSize = kHead + crypto_secretbox_MACBYTES + plain.size();
  if (fileSize > kMaxFileSize) {
    sodium_memzero(plain.data(), plain.size());
    wipe(merged);
    runtime::trace("local store: storing \"" + key + "\" would make the settings file " +
                   std::to_string(fileSize) + " bytes, more than the " +
                   std::to_string(kMaxFileSize) + " that are read back; refused");
    return Written::TooLarge;
  }
  std::vector<unsigned char> file(fileSize);
  std::copy(kMagic, kMagic + sizeof kMagic, file.begin());
  unsigned char* nonce = file.data() + sizeof kMagic;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        mKey);
  sodium_memzero(plain.data(), plain.size());
  if (int err = writePrivate(dataFile(), true, file.data(), file.size()); err != 0) {
    wipe(merged);
    runtime::trace("local store: cannot write the settings file in " + mFolder.string() + ": " +
                   std::strerror(err) + "; the file is left as it was");
    return Written::Failed;
  }
  mTracedUnreadable = false;
  return Written::Yes;
}

bool LocalStore::change(const std::string& key, std::optional<std::string_view> bytes) {
  Changes changes = mPending;
  changes[key] = bytes ? std::optional<std::string>(*bytes) : std::nullopt;
  std::map<std::string, std::string> merged;
  const Written written = mMemoryOnly ? Written::Failed : save(changes, key, merged);
  if (written == Written::TooLarge) {
    wipe(changes);
    return false;  // memory and file keep what they had
  }
  if (written == Written::Failed) {
    // Kept for this run, and in the file at the next write that succeeds.
    if (bytes)
      mItems[key].assign(*bytes);
    else
      mItems.erase(key);
    if (!mMemoryOnly) {
      wipe(mPending);
      mPending = std::move(changes);
    } else {
      wipe(changes);
    }
    return false;
  }
  wipe(changes);
  wipe(mPending);
  wipe(mItems);
  mItems = std::move(merged);
  return true;
}

std::optional<std::string> LocalStore::getItem(const std::string& key) {
  load();
  auto it = mItems.find(key);
  if (it == mItems.end()) return std::nullopt;
  return it->second;
}

bool LocalStore::setItem(const std::string& key, std::string_view bytes) {
  load();
  return change(key, bytes);
}

bool LocalStore::removeItem(const std::string& key) {
  load();
  if (mItems.count(key) == 0) return true;
  return change(key, std::nullopt);
}

}  // namespace platform::store
