/*
 * Checks a two-state wheel button by the order of the frames it plays. The fixture supplies three
 * named textures, and its helpers turn the clip's current texture back into a name while the clock
 * advances frame by frame. Switching, by call or by tap, must change the state and put the
 * matching clip in as the skin.
 */
#include "client/view/components/Gear.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/objects/StageFixture.h"

using platform::display::Texture;
using platform::display::TextureSource;
using quorvel::view::components::Gear;

namespace {

class GearTest : public motion_test::StageFixture {
 protected:
  std::map<std::string, std::shared_ptr<Texture>> textures;

  GearTest() {
    // The three look alike but are separate objects, which is enough because frameName() compares
    // pointers.
    for (const char* name : {"wheel_001", "wheel_002", "wheel_003"})
      textures[name] = Texture::fromSource(TextureSource::solid(40, 40, 0xFF808080));
  }
  Gear::TextureOf textureOf() {
    // at() throws for an unknown name, so a gear that asks for any other frame fails the test.
    return [this](const std::string& name) { return textures.at(name); };
  }
  std::string frameName(const platform::display::MovieClip& clip) {
    for (const auto& [name, texture] : textures)
      if (clip.texture() == texture) return name;
    return "?";
  }
  // The names the clip shows, one frame time after another, from its first frame.
  std::vector<std::string> played(const platform::display::MovieClip& clip) {
    std::vector<std::string> names{frameName(clip)};
    for (int i = 1; i < clip.numFrames(); ++i) {
      // 1000 / 24 is 41 in whole numbers, so each step is 42 ms, just over a frame of 41.67 ms.
      // Across the seven steps of the longest clip the excess is about 2 ms, too little to skip a
      // frame.
      advance(1000 / 24 + 1, 1000 / 24 + 1);
      names.push_back(frameName(clip));
    }
    return names;
  }
};

TEST_F(GearTest, StartsOpenOnTheLastFrameAndEachSwitchPlaysTheOtherWheel) {
  auto gear = std::make_shared<Gear>(textureOf());
  EXPECT_EQ(gear->state(), 1);
  ASSERT_NE(gear->currentAnimation(), nullptr);
  EXPECT_EQ(gear->currentAnimation()->numFrames(), 8);
  // The last of eight frames, and not playing: a new gear looks as if its opening turn had already
  // ended.
  EXPECT_EQ(gear->currentAnimation()->currentFrame(), 7);
  EXPECT_FALSE(gear->currentAnimation()->isPlaying());
  EXPECT_EQ(gear->currentSkin(), gear->currentAnimation());

  gear->switchState();
  EXPECT_EQ(gear->state(), 0);
  EXPECT_EQ(gear->currentSkin(), gear->currentAnimation());
  EXPECT_EQ(played(*gear->currentAnimation()),
            (std::vector<std::string>{"wheel_001", "wheel_002", "wheel_001", "wheel_003",
                                      "wheel_002", "wheel_001"}));
  // Far longer than the clip needs, so a looping clip would have left its last frame.
  advance(500);
  EXPECT_EQ(gear->currentAnimation()->currentFrame(), 5);  // no loop

  gear->switchState();
  EXPECT_EQ(gear->state(), 1);
  EXPECT_EQ(played(*gear->currentAnimation()),
            (std::vector<std::string>{"wheel_001", "wheel_002", "wheel_003", "wheel_001",
                                      "wheel_002", "wheel_003", "wheel_001", "wheel_003"}));
  gear->dispose();
}

TEST_F(GearTest, APressSwitches) {
  auto gear = std::make_shared<Gear>(textureOf());
  stage().addChild(gear);
  auto tap = [&] {
    // (20, 20) is the middle of the 40 x 40 picture. Press and release together must switch just
    // once.
    stage().processTouch(0, platform::display::TouchPhase::Began, 20, 20, 0);
    stage().processTouch(0, platform::display::TouchPhase::Ended, 20, 20, 10);
  };
  tap();
  EXPECT_EQ(gear->state(), 0);
  tap();
  EXPECT_EQ(gear->state(), 1);
}

}  // namespace
