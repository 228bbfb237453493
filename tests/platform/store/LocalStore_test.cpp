#include "platform/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

  fs::path root, folder;
  platform::runtime::TraceCapture traces;
};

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

}  // namespace
