// The ground left to fill must hold every pixel no cover took, once, and
// within the frame's area; it may keep covered pixels only when the covers
// grow too many to track, and then the cover says so (its picture must not
// be drawn before the ground).
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Ground.h"

using platform::render::Ground;

namespace {
constexpr int kW = 40, kH = 30;

struct Case {
  const char* what;
  SDL_Rect area;
  std::vector<SDL_Rect> covers;
  int expectedLeft;  // pixels left to fill; -1: at least the uncovered ones
};

std::vector<int> count(const std::vector<SDL_Rect>& rects) {
  std::vector<int> n(kW * kH, 0);
  for (const auto& r : rects)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (x >= 0 && y >= 0 && x < kW && y < kH) ++n[y * kW + x];
  return n;
}
}  // namespace

TEST(Ground, WhatIsLeftIsExactlyWhatNoCoverTook) {
  std::vector<SDL_Rect> grid;
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 3) grid.push_back({x, y, 2, 2});
  const Case cases[] = {
      {"nothing covered", {0, 0, kW, kH}, {}, kW * kH},
      {"all covered at once", {0, 0, kW, kH}, {{-5, -5, 100, 100}}, 0},
      {"tiles edge to edge",
       {0, 0, kW, kH},
       {{0, 0, 20, 30}, {20, 0, 20, 15}, {20, 15, 20, 15}},
       0},
      {"a hole in the middle", {0, 0, kW, kH}, {{10, 10, 5, 5}}, kW * kH - 25},
      {"overlapping covers", {0, 0, kW, kH}, {{0, 0, 30, 30}, {10, 0, 30, 10}}, 10 * 20},
      {"a cover outside the area", {10, 10, 10, 10}, {{0, 0, 10, 10}, {20, 0, 5, 30}}, 100},
      {"an empty cover", {0, 0, kW, kH}, {{5, 5, 0, 9}}, kW * kH},
      {"an empty area", {0, 0, 0, 0}, {{0, 0, 5, 5}}, 0},
      {"more pieces than are tracked", {0, 0, kW, kH}, grid, -1},
  };
  for (const auto& c : cases) {
    Ground ground;
    ground.reset(c.area);
    std::vector<SDL_Rect> covered;
    bool tracked = true;
    for (const auto& r : c.covers) {
      tracked = ground.cover(r) && tracked;
      covered.push_back(r);
    }
    EXPECT_EQ(tracked, c.expectedLeft >= 0) << c.what;
    const auto left = count(ground.take());
    const auto took = count(covered);
    const auto inArea = count({c.area});
    int total = 0;
    for (int i = 0; i < kW * kH; ++i) {
      total += left[i];
      EXPECT_LE(left[i], inArea[i]) << c.what << ": outside the area or twice, at " << i;
      if (inArea[i] && !took[i]) {
        EXPECT_EQ(left[i], 1) << c.what << ": lost ground at " << i;
      }
    }
    if (c.expectedLeft >= 0) {
      EXPECT_EQ(total, c.expectedLeft) << c.what;
    }
    EXPECT_TRUE(ground.settled()) << c.what;
  }
}
