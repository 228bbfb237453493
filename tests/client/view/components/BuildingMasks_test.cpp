// The city's buildings of the built sample pack against their hit masks: a
// button with the mask is hit on every drawn pixel of its picture and on no
// pixel beside the drawing, and each picture has both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/view/components/PixelHitButton.h"
#include "platform/display/AlphaMask.h"

namespace {

namespace fs = std::filesystem;
using platform::display::AlphaMask;
using quorvel::view::components::PixelHitButton;

std::shared_ptr<AlphaMask> decodeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.empty() ? nullptr : AlphaMask::decode(bytes.data(), bytes.size());
}

// The outputs of the manifest's "masked" lines.
std::vector<std::string> maskedPictures() {
  std::ifstream manifest(fs::path(QV_SOURCE_DIR) / "assets/pictures.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream words(line);
    std::string kind, path;
    if (words >> kind >> path && kind == "masked") out.push_back(path);
  }
  return out;
}

TEST(BuildingMasks, EachBuildingIsHitExactlyWhereItIsDrawn) {
  const auto pictures = maskedPictures();
  ASSERT_FALSE(pictures.empty());
  for (const auto& name : pictures) {
    SCOPED_TRACE(name);
    const fs::path picture = fs::path(QV_BINARY_DIR) / name;
    const fs::path mask =
        picture.parent_path() / (picture.stem().string() + "_alpha" + picture.extension().string());
    auto drawn = decodeFile(picture);
    auto bits = decodeFile(mask);
    ASSERT_TRUE(drawn) << picture;
    ASSERT_TRUE(bits) << mask;
    ASSERT_EQ(bits->width(), drawn->width());
    ASSERT_EQ(bits->height(), drawn->height());
    PixelHitButton button(bits);
    button.setSize(drawn->width(), drawn->height());
    int onDrawing = 0, beside = 0, wrong = 0;
    for (int y = 0; y < drawn->height(); ++y)
      for (int x = 0; x < drawn->width(); ++x) {
        const bool ink = drawn->alphaAt(x + 0.5, y + 0.5) > 0;
        const bool hit = button.hitTest({x + 0.5, y + 0.5}) != nullptr;
        (ink ? onDrawing : beside) += 1;
        if (ink != hit) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "pixels where a tap and the drawing disagree";
    EXPECT_GT(onDrawing, 0);
    EXPECT_GT(beside, 0) << "a building that fills its whole picture leaves nothing beside it";
  }
}

}  // namespace
