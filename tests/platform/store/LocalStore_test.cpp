#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Trace.h"

namespace fs = std::filesystem;
using platform::store::LocalStore;

namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv_store_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    folder = root / "settings";
    platform::runtime::setTraceToStderr(false);
  }
  void TearDown() override {
    platform::runtime::setTraceToStderr(true);
    fs::remove_all(root);
  }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }

  // A store with one setting written, so that its folder and files exist.
  void writeOne() {
    LocalStore store(folder);
    ASSERT_TRUE(store.setItem("token", "abc"));
  }

  fs::path root, folder;
  platform::runtime::TraceCapture traces;
};

// Sets or clears environment variables for the test and puts them back after.
class EnvOverride {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    if (!mSaved.count(name)) {
      const char* old = std::getenv(name);
      mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvOverride() {
    for (const auto& [name, value] : mSaved) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> mSaved;
};

// The names in a settings folder, for checking that no temporary file is left.
std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}
const std::set<std::string> kSettingsFiles = {"settings.dat", "settings.key", "settings.lock"};

// How a forked child ended, for messages.
std::string ending(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Runs fn in a forked child and gives its wait status; fn's result is the
// child's exit code.
int inChild(const std::function<int()>& fn) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(fn());
  int status = 0;
  return ::waitpid(child, &status, 0) == child ? status : -1;
}

// The soft file-size limit; the hard one stays, so that it can be raised again.
bool setFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Every file below dir, for checking that nothing was written there.
std::vector<std::string> filesBelow(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().string());
  return out;
}

TEST_F(LocalStoreTest, ValuesSurviveANewStoreAndTheFileHoldsNoPlainText) {
  const std::string token = "tok-SECRET-0123456789abcdef";
  {
    LocalStore store(folder);
    EXPECT_TRUE(store.setItem("token", token));
    EXPECT_TRUE(store.setItem("musicOn", "false"));
    EXPECT_TRUE(store.setItem("lastHostName", "本地服务器"));
    EXPECT_TRUE(store.setItem("bytes", std::string("\0\x01\xff", 3)));
    EXPECT_TRUE(store.removeItem("musicOn"));
  }
  LocalStore again(folder);
  EXPECT_EQ(again.getItem("token"), token);
  EXPECT_EQ(again.getItem("lastHostName"), "本地服务器");
  EXPECT_EQ(again.getItem("bytes"), std::string("\0\x01\xff", 3));
  EXPECT_EQ(again.getItem("musicOn"), std::nullopt);

  const std::string raw = slurp(again.dataFile());
  ASSERT_FALSE(raw.empty());
  for (const std::string& plain :
       {token, std::string("SECRET"), std::string("lastHostName"), std::string("token")})
    EXPECT_EQ(raw.find(plain), std::string::npos) << plain;
  EXPECT_EQ(mode(again.keyFile()), 0600u);
  EXPECT_EQ(mode(again.dataFile()), 0600u);
  EXPECT_EQ(mode(folder), 0700u);
  for (const auto& line : traces.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(LocalStoreTest, ReadingWritesNothing) {
  LocalStore store(folder);
  EXPECT_EQ(store.getItem("autoLogin"), std::nullopt);
  EXPECT_TRUE(store.removeItem("autoLogin"));
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(LocalStoreTest, AnUnreadableFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
  struct Case {
    const char* name;
    void (*spoil)(const LocalStore&);
  } cases[] = {
      {"one byte flipped",
       [](const LocalStore& s) {
         std::string raw = slurp(s.dataFile());
         raw[raw.size() / 2] ^= 0x20;
         std::ofstream(s.dataFile(), std::ios::binary | std::ios::trunc) << raw;
       }},
      {"cut short",
       [](const LocalStore& s) {
         std::ofstream(s.dataFile(), std::ios::binary | std::ios::trunc) << "QVS1";
       }},
      {"another key",
       [](const LocalStore& s) {
         std::ofstream(s.keyFile(), std::ios::binary | std::ios::trunc) << std::string(32, 'k');
       }},
      {"the key lost", [](const LocalStore& s) { fs::remove(s.keyFile()); }},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    {
      LocalStore store(folder);
      ASSERT_TRUE(store.setItem("token", "abc"));
      c.spoil(store);
    }
    traces.clear();
    LocalStore store(folder);
    EXPECT_EQ(store.getItem("token"), std::nullopt) << c.name;
    EXPECT_LE(traces.count("local store:"), 1u) << c.name;
    EXPECT_TRUE(store.setItem("audioOn", "true")) << c.name;
    LocalStore after(folder);
    EXPECT_EQ(after.getItem("audioOn"), "true") << c.name;
  }
}

// A folder or key file that someone else made, or that others may reach, is
// refused as it is found: never repaired, never read, never written to. The
// run keeps its settings in memory and says so once.
TEST_F(LocalStoreTest, AFolderOrKeyFileOthersCouldReachIsRefusedAndLeftAsItIs) {
  const bool root = ::geteuid() == 0;  // only root can give a file to someone else
  struct Case {
    const char* name;
    bool needsRoot;
    bool storedFirst;  // a store wrote its files before the folder was spoilt
    void (*spoil)(const fs::path& folder);
  } cases[] = {
      {"folder open to the group", false, false,
       [](const fs::path& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0750);
       }},
      {"folder open to others", false, true, [](const fs::path& f) { ::chmod(f.c_str(), 0705); }},
      {"folder of another user", true, true,
       [](const fs::path& f) { ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0); }},
      {"key file readable by others", false, true,
       [](const fs::path& f) { ::chmod((f / "settings.key").c_str(), 0644); }},
      {"key file readable by the group", false, true,
       [](const fs::path& f) { ::chmod((f / "settings.key").c_str(), 0640); }},
      {"key file of another user", true, true,
       [](const fs::path& f) {
         ASSERT_EQ(::chown((f / "settings.key").c_str(), 65534, 65534), 0);
       }},
      {"key file a link to a private file", false, true,
       [](const fs::path& f) {
         fs::rename(f / "settings.key", f / "elsewhere.key");
         fs::create_symlink(f / "elsewhere.key", f / "settings.key");
       }},
  };
  for (const auto& c : cases) {
    if (c.needsRoot && !root) {
      std::cout << "[  SKIPPED ] " << c.name << ": needs root to hand a file to another user\n";
      continue;
    }
    fs::remove_all(folder);
    if (c.storedFirst) writeOne();
    c.spoil(folder);
    const unsigned folderMode = mode(folder);
    const bool hadKey = fs::exists(fs::symlink_status(folder / "settings.key"));
    const unsigned keyMode = hadKey ? mode(folder / "settings.key") : 0;
    const std::string data =
        fs::exists(folder / "settings.dat") ? slurp(folder / "settings.dat") : "";
    traces.clear();
    {
      LocalStore store(folder);
      EXPECT_EQ(store.getItem("token"), std::nullopt) << c.name;
      EXPECT_FALSE(store.setItem("audioOn", "true")) << c.name;
      EXPECT_FALSE(store.setItem("musicOn", "false")) << c.name;
      EXPECT_TRUE(store.inMemoryOnly()) << c.name;
      // Kept for the run all the same.
      EXPECT_EQ(store.getItem("audioOn"), "true") << c.name;
      EXPECT_EQ(traces.count("local store:"), 1u) << c.name;
      EXPECT_EQ(traces.count("kept for this run only"), 1u) << c.name;
    }
    EXPECT_EQ(mode(folder), folderMode) << c.name;
    if (hadKey) {
      EXPECT_EQ(mode(folder / "settings.key"), keyMode) << c.name;
    }
    if (c.storedFirst) {
      EXPECT_EQ(slurp(folder / "settings.dat"), data) << c.name;
    }
    EXPECT_FALSE(fs::exists(folder / "settings.dat.tmp")) << c.name;
    EXPECT_FALSE(fs::exists(folder / "settings.key.tmp")) << c.name;
  }
}

// The folder comes from the settings variable, then XDG, then the home; with
// none of them there is no folder (never a guessable one under /tmp), and the
// settings are kept in memory with one trace line.
TEST_F(LocalStoreTest, TheFolderComesFromTheEnvironmentAndWithoutOneNothingIsWritten) {
  EnvOverride env;
  env.set("TMPDIR", root.string());  // where a temporary folder would go
  struct Case {
    std::optional<std::string> settingsDir, xdg, home;
    std::string folder;
  } cases[] = {
      {"/s/q", "/x", "/h", "/s/q"},
      {std::nullopt, "/x", "/h", "/x/quorvel"},
      {"", "/x", "/h", "/x/quorvel"},
      {std::nullopt, std::nullopt, "/h", "/h/.config/quorvel"},
      {std::nullopt, "", "/h", "/h/.config/quorvel"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    env.set("QUORVEL_SETTINGS_DIR", c.settingsDir);
    env.set("XDG_CONFIG_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(LocalStore::defaultFolder(), fs::path(c.folder)) << c.folder;
  }

  traces.clear();
  LocalStore store(LocalStore::defaultFolder());
  EXPECT_EQ(store.getItem("token"), std::nullopt);
  EXPECT_FALSE(store.setItem("token", "abc"));
  EXPECT_EQ(store.getItem("token"), "abc");
  EXPECT_TRUE(store.inMemoryOnly());
  EXPECT_EQ(traces.count("local store:"), 1u);
  EXPECT_TRUE(traces.contains("no settings folder"));
  EXPECT_EQ(filesBelow(root), std::vector<std::string>{});
}

// A write that does not reach the disk says so and is no success; the value
// is kept for the run.
TEST_F(LocalStoreTest, AFailedWriteIsTracedAndNotReportedAsDone) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& root, const fs::path& folder);
    fs::path (*where)(const fs::path& root);
  } cases[] = {
      {"the folder's parent is a file",
       [](const fs::path& r, const fs::path&) { std::ofstream(r / "plain") << "x"; },
       [](const fs::path& r) { return r / "plain" / "settings"; }},
      {"the settings file's place is taken by a folder",
       [](const fs::path&, const fs::path& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0700);
         fs::create_directory(f / "settings.dat");
       },
       [](const fs::path& r) { return r / "settings"; }},
      {"the key file's place is taken by a folder",
       [](const fs::path&, const fs::path& f) {
         fs::create_directory(f);
         ::chmod(f.c_str(), 0700);
         fs::create_directory(f / "settings.key.tmp");
       },
       [](const fs::path& r) { return r / "settings"; }},
  };
  for (const auto& c : cases) {
    fs::remove_all(root);
    fs::create_directory(root);
    c.spoil(root, folder);
    traces.clear();
    LocalStore store(c.where(root));
    EXPECT_FALSE(store.setItem("token", "abc")) << c.name;
    EXPECT_GE(traces.count("local store:"), 1u) << c.name;
    EXPECT_EQ(store.getItem("token"), "abc") << c.name;
    LocalStore again(c.where(root));
    EXPECT_EQ(again.getItem("token"), std::nullopt) << c.name;
  }
}

// Whatever the umask leaves, the folder is 0700 and the files 0600, so the
// next run reads its key back.
TEST_F(LocalStoreTest, TheFilesArePrivateWhateverTheUmask) {
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
    fs::remove_all(folder);
    const mode_t old = ::umask(mask);
    {
      LocalStore store(folder);
      EXPECT_TRUE(store.setItem("token", "abc")) << mask;
    }
    ::umask(old);
    EXPECT_EQ(mode(folder), 0700u) << mask;
    EXPECT_EQ(mode(folder / "settings.key"), 0600u) << mask;
    EXPECT_EQ(mode(folder / "settings.dat"), 0600u) << mask;
    EXPECT_EQ(mode(folder / "settings.lock"), 0600u) << mask;
    LocalStore again(folder);
    EXPECT_EQ(again.getItem("token"), "abc") << mask;
  }
}

// A value that would make the file larger than a reader takes is refused
// whole: the file and the key's value in memory stay as they were, and the
// next start reads every setting. Just under the limit is still stored.
TEST_F(LocalStoreTest, AWriteTooLargeToReadBackIsRefusedAndTheNextStartReadsEverySetting) {
  constexpr size_t kMax = LocalStore::kMaxFileSize;
  struct Case {
    const char* name;
    std::optional<std::string> before;  // the key's value before the write
    size_t size;
    bool stored;
  } cases[] = {
      {"a new key, a little under the limit", std::nullopt, kMax - 4096, true},
      {"a new key, the limit itself", std::nullopt, kMax, false},
      {"a key with a value, the limit itself", "old", kMax, false},
      {"a key with a value, far over", "old", 4 * kMax, false},
  };
  // Sizes, not the values: a failure should not print a mebibyte.
  auto sizeOf = [](const std::optional<std::string>& v) {
    return v ? std::to_string(v->size()) + " bytes" : std::string("nothing");
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    const std::string big(c.size, 'x');
    std::string before;
    {
      LocalStore store(folder);
      ASSERT_TRUE(store.setItem("token", "abc"));
      ASSERT_TRUE(store.setItem("musicOn", "false"));
      if (c.before) {
        ASSERT_TRUE(store.setItem("big", *c.before));
      }
      before = slurp(store.dataFile());
      traces.clear();
      EXPECT_EQ(store.setItem("big", big), c.stored) << c.name;
      EXPECT_EQ(sizeOf(store.getItem("big")), sizeOf(c.stored ? big : c.before)) << c.name;
      EXPECT_TRUE(store.getItem("big") == (c.stored ? big : c.before)) << c.name;
      if (!c.stored) {
        EXPECT_EQ(traces.count("local store:"), 1u) << c.name;
        EXPECT_TRUE(traces.contains("refused")) << c.name;
        EXPECT_TRUE(slurp(store.dataFile()) == before) << c.name;
      }
      EXPECT_EQ(namesIn(folder), kSettingsFiles) << c.name;
    }
    traces.clear();
    LocalStore again(folder);
    EXPECT_EQ(again.getItem("token"), "abc") << c.name;
    EXPECT_EQ(again.getItem("musicOn"), "false") << c.name;
    EXPECT_EQ(sizeOf(again.getItem("big")), sizeOf(c.stored ? big : c.before)) << c.name;
    EXPECT_TRUE(again.getItem("big") == (c.stored ? big : c.before)) << c.name;
    EXPECT_EQ(traces.count("local store:"), 0u) << c.name;
  }
}

// Each write reads the file as it is now and changes only its own key, so
// two stores on one folder keep each other's settings, removals included.
TEST_F(LocalStoreTest, TwoStoresOnOneFolderKeepEachOthersWrites) {
  constexpr int kEach = 50;
  {
    LocalStore a(folder), b(folder);
    for (int i = 0; i < kEach; ++i) {
      ASSERT_TRUE(a.setItem("a" + std::to_string(i), "from a " + std::to_string(i)));
      ASSERT_TRUE(b.setItem("b" + std::to_string(i), "from b " + std::to_string(i)));
    }
    // After its own write each store holds what the file holds.
    EXPECT_EQ(a.getItem("b" + std::to_string(kEach - 2)), "from b " + std::to_string(kEach - 2));
    EXPECT_EQ(b.getItem("a0"), "from a 0");
    ASSERT_TRUE(b.removeItem("a0"));
    ASSERT_TRUE(a.setItem("last", "a"));  // a still had a0; it is not written back
    EXPECT_EQ(a.getItem("a0"), std::nullopt);
  }
  LocalStore after(folder);
  EXPECT_EQ(after.getItem("a0"), std::nullopt);
  EXPECT_EQ(after.getItem("last"), "a");
  for (int i = 1; i < kEach; ++i)
    EXPECT_EQ(after.getItem("a" + std::to_string(i)), "from a " + std::to_string(i)) << i;
  for (int i = 0; i < kEach; ++i)
    EXPECT_EQ(after.getItem("b" + std::to_string(i)), "from b " + std::to_string(i)) << i;
}

// Two clients at once, from a folder that does not exist yet: the folder's
// lock puts their writes one after the other, and none is refused or lost.
TEST_F(LocalStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kEach = 300;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t children[2] = {};
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      ::close(go[1]);
      char start = 0;
      if (::read(go[0], &start, 1) != 1) ::_exit(100);
      LocalStore store(folder);
      int failed = 0;
      for (int i = 0; i < kEach; ++i) {
        if (!store.setItem(std::to_string(c) + ":" + std::to_string(i), std::to_string(i)))
          ++failed;
      }
      ::_exit(failed > 99 ? 99 : failed);
    }
  }
  ::close(go[0]);
  EXPECT_EQ(::write(go[1], "gg", 2), 2);  // both start together
  ::close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << ending(status) << " (an exit code counts refused writes)";
  }
  LocalStore after(folder);
  int lost = 0;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < kEach; ++i)
      if (after.getItem(std::to_string(c) + ":" + std::to_string(i)) != std::to_string(i)) ++lost;
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(namesIn(folder), kSettingsFiles);
}

// Under a file-size limit the write fails with one trace line instead of the
// signal ending the client, and the old file stays as it was.
TEST_F(LocalStoreTest, AFileSizeLimitFailsTheWriteAndLeavesTheFileAsItWas) {
  writeOne();
  const std::string before = slurp(folder / "settings.dat");
  const int status = inChild([&] {
    if (!setFileSizeLimit(0)) return 100;
    traces.clear();
    LocalStore store(folder);
    int code = 0;
    if (store.setItem("token", "new")) code |= 1;
    if (traces.count("local store:") != 1) code |= 2;
    if (!traces.contains("cannot write the settings file")) code |= 4;
    if (store.getItem("token") != "new") code |= 8;  // kept for the run
    return code;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ending(status);
  EXPECT_TRUE(slurp(folder / "settings.dat") == before);
  EXPECT_EQ(namesIn(folder), kSettingsFiles);
  LocalStore again(folder);
  EXPECT_EQ(again.getItem("token"), "abc");
}

// A value whose write failed is kept for the run and goes to the file with
// the next write that succeeds, rather than being dropped when the store
// takes up what the file holds.
TEST_F(LocalStoreTest, AValueWhoseWriteFailedReachesTheFileWithTheNextWrite) {
  writeOne();
  const int status = inChild([&] {
    LocalStore store(folder);
    if (store.getItem("token") != "abc") return 1;
    if (!setFileSizeLimit(0)) return 100;
    if (store.setItem("musicOn", "false") || store.removeItem("token")) return 2;
    if (store.getItem("musicOn") != "false" || store.getItem("token")) return 3;
    if (!setFileSizeLimit(RLIM_INFINITY)) return 100;
    if (!store.setItem("audioOn", "true")) return 4;
    if (store.getItem("musicOn") != "false" || store.getItem("token")) return 5;
    return 0;
  });
  EXPECT_EQ(status, 0) << ending(status);
  LocalStore again(folder);
  EXPECT_EQ(again.getItem("musicOn"), "false");
  EXPECT_EQ(again.getItem("audioOn"), "true");
  EXPECT_EQ(again.getItem("token"), std::nullopt);
  EXPECT_EQ(namesIn(folder), kSettingsFiles);
}

// The lock file is judged like the key file: one that others could hold, or
// a link, is refused and left as it is; nothing is written. Reading needs no
// lock, so what is stored still reads back.
TEST_F(LocalStoreTest, ALockFileOthersCouldHoldIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path& folder);
  } cases[] = {
      {"lock file open to others",
       [](const fs::path& f) { ::chmod((f / "settings.lock").c_str(), 0666); }},
      {"lock file a link to a private file",
       [](const fs::path& f) {
         fs::rename(f / "settings.lock", f / "elsewhere.lock");
         fs::create_symlink(f / "elsewhere.lock", f / "settings.lock");
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    writeOne();
    c.spoil(folder);
    const std::string data = slurp(folder / "settings.dat");
    const auto names = namesIn(folder);
    traces.clear();
    {
      LocalStore store(folder);
      EXPECT_EQ(store.getItem("token"), "abc") << c.name;
      EXPECT_FALSE(store.setItem("audioOn", "true")) << c.name;
      EXPECT_FALSE(store.setItem("musicOn", "false")) << c.name;
      EXPECT_TRUE(store.inMemoryOnly()) << c.name;
      EXPECT_EQ(store.getItem("audioOn"), "true") << c.name;
      EXPECT_EQ(traces.count("local store:"), 1u) << c.name;
      EXPECT_TRUE(traces.contains("lock file")) << c.name;
    }
    EXPECT_TRUE(slurp(folder / "settings.dat") == data) << c.name;
    EXPECT_EQ(namesIn(folder), names) << c.name;
  }
}

}  // namespace

// A writer killed between making its temporary and renaming it leaves the
// temporary behind; the next write, under the lock, clears such leftovers
// and nothing else of the folder.
TEST_F(LocalStoreTest, TemporariesLeftByAKilledWriterAreClearedByTheNextWrite) {
  writeOne();
  for (const char* name : {"settings.dat.a1B2c3", "settings.dat.ZZZZZZ"})
    std::ofstream(folder / name) << "half a file";
  std::ofstream(folder / "settings.dat.old") << "the player's own";
  std::ofstream(folder / "notes.txt") << "the player's own";
  LocalStore store(folder);
  ASSERT_TRUE(store.setItem("musicOn", "false"));
  std::set<std::string> expected = kSettingsFiles;
  expected.insert({"settings.dat.old", "notes.txt"});
  EXPECT_EQ(namesIn(folder), expected);
  EXPECT_EQ(LocalStore(folder).getItem("token"), "abc");
}
