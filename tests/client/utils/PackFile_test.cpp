#include "client/utils/PackFile.h"

#include <gtest/gtest.h>

using quorvel::utils::packFile;

// The pack's own paths begin with "assets", which stands for the pack's
// folder whatever its name; nothing else is taken for that part.
TEST(PackFile, TheFirstPartAssetsStandsForThePacksFolder) {
  struct Case {
    const char* folder;
    const char* path;
    const char* file;
  } cases[] = {
      {"/opt/pack", "assets/ui/Login.xml", "/opt/pack/ui/Login.xml"},
      {"/opt/pack/", "assets/ui", "/opt/pack/ui"},
      {"pack", "assets", "pack"},
      {"assets", "assets/server.xml", "assets/server.xml"},
      {"/opt/pack", "splash/start.png", "/opt/pack/splash/start.png"},
      {"/opt/pack", "assetsmore/x.png", "/opt/pack/assetsmore/x.png"},
      {"/opt/pack", "assets_old/x.png", "/opt/pack/assets_old/x.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(packFile(c.folder, c.path), c.file) << c.path;
}
