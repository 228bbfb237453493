#include "platform/store/LocalStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

// Writes the bytes to a new file of mode 0600 beside path, then moves it
// over path, so that a crash leaves either the old file or the new one.
bool writePrivate(const fs::path& path, const unsigned char* data, size_t size) {
  fs::path tmp = path;
  tmp += ".tmp";
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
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
  return fs::temp_directory_path() / ("quorvel-" + std::to_string(::getuid()));
}

bool LocalStore::readKey(bool create) {
  if (mHaveKey) return true;
  if (!sodiumReady()) {
    runtime::trace("local store: libsodium did not start; settings are kept for this run only");
    return false;
  }
  std::string bytes;
  if (readWhole(keyFile(), bytes)) {
    if (bytes.size() == sizeof mKey) {
      std::copy(bytes.begin(), bytes.end(), mKey);
      sodium_memzero(bytes.data(), bytes.size());
      mHaveKey = true;
      struct stat st {};
      if (::stat(keyFile().c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        runtime::trace("local store: the key file was readable by others; made private");
        ::chmod(keyFile().c_str(), 0600);
      }
      return true;
    }
    runtime::trace("local store: the key file is damaged; the settings start empty");
  }
  if (!create) return false;
  std::error_code ec;
  fs::create_directories(mFolder, ec);
  ::chmod(mFolder.c_str(), 0700);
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
