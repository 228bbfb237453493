#include "platform/store/LocalStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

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
constexpr size_t kMaxFile = 1 << 20;  // settings are a few short texts

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool readWhole(const fs::path& path, std::string& out) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec || size > kMaxFile) return false;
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

// Writes the bytes to a new file of mode 0600 beside path, then moves it
// over path, so that a crash leaves either the old file or the new one.
bool writePrivate(const fs::path& path, const unsigned char* data, size_t size) {
  fs::path tmp = path;
  tmp += ".tmp";
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // The umask may have taken the owner's bits away; the key file is read
  // back only at exactly 0600.
  if (::fchmod(fd, 0600) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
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

}  // namespace

LocalStore::LocalStore(fs::path folder) : mFolder(std::move(folder)) {}

LocalStore::~LocalStore() {
  sodium_memzero(mKey, sizeof mKey);
  for (auto& [k, v] : mItems) sodium_memzero(v.data(), v.size());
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
  if (!writePrivate(keyFile(), mKey, sizeof mKey)) {
    runtime::trace("local store: cannot write the key file in " + mFolder.string());
    return false;
  }
  mHaveKey = true;
  return true;
}

void LocalStore::load() {
  if (mLoaded) return;
  mLoaded = true;
  if (!useFolder(false)) return;
  std::error_code ec;
  if (!fs::exists(dataFile(), ec)) return;
  if (!readKey(false)) return;
  std::string file;
  if (!readWhole(dataFile(), file)) {
    runtime::trace("local store: cannot read the settings file; the settings start empty");
    return;
  }
  const size_t head = sizeof kMagic + crypto_secretbox_NONCEBYTES;
  if (file.size() < head + crypto_secretbox_MACBYTES ||
      file.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
    runtime::trace("local store: the settings file is damaged; the settings start empty");
    return;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(file.data() + sizeof kMagic);
  const auto* box = reinterpret_cast<const unsigned char*>(file.data() + head);
  const size_t boxSize = file.size() - head;
  std::string plain(boxSize - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize,
                                 nonce, mKey) != 0) {
    runtime::trace(
        "local store: the settings file does not open with its key; the settings start empty");
    return;
  }
  std::string_view in(plain);
  uint32_t count = 0;
  std::map<std::string, std::string> items;
  bool ok = getU32(in, count);
  for (uint32_t i = 0; ok && i < count; ++i) {
    std::string key, value;
    ok = getBytes(in, key) && getBytes(in, value);
    if (ok) items[std::move(key)] = std::move(value);
  }
  sodium_memzero(plain.data(), plain.size());
  if (!ok || !in.empty()) {
    runtime::trace("local store: the settings file is damaged; the settings start empty");
    return;
  }
  mItems = std::move(items);
}

bool LocalStore::save() {
  if (!readKey(true)) return false;
  std::string plain;
  putU32(plain, static_cast<uint32_t>(mItems.size()));
  for (const auto& [key, value] : mItems) {
    putU32(plain, static_cast<uint32_t>(key.size()));
    plain += key;
    putU32(plain, static_cast<uint32_t>(value.size()));
    plain += value;
  }
  std::vector<unsigned char> file(sizeof kMagic + crypto_secretbox_NONCEBYTES +
                                  crypto_secretbox_MACBYTES + plain.size());
  std::copy(kMagic, kMagic + sizeof kMagic, file.begin());
  unsigned char* nonce = file.data() + sizeof kMagic;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        mKey);
  sodium_memzero(plain.data(), plain.size());
  if (!writePrivate(dataFile(), file.data(), file.size())) {
    runtime::trace("local store: cannot write the settings file in " + mFolder.string());
    return false;
  }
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
  mItems[key].assign(bytes);
  return save();
}

bool LocalStore::removeItem(const std::string& key) {
  load();
  if (mItems.erase(key) == 0) return true;
  return save();
}

}  // namespace platform::store
