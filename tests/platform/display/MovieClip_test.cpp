/*
 * Steps movie clips through time by hand and checks which frame shows, how often completion is
 * heard and when playing ends. Most clips are set playing and added to a scheduler, which then
 * passes them the time; the empty clip is advanced directly. The frames are generated textures of
 * different widths, so the texture on show tells which frame it is.
 */
#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <vector>

#include "platform/display/FrameScheduler.h"
#include "platform/display/TextureAtlas.h"

using namespace platform::display;

namespace {
std::vector<std::shared_ptr<Texture>> frames(int n) {
  std::vector<std::shared_ptr<Texture>> out;
  // Frame i is 10 + i wide: a width of 13 can only be frame 3.
  for (int i = 0; i < n; ++i)
    out.push_back(Texture::fromSource(TextureSource::solid(10 + i, 10, 0xff000000u + i)));
  return out;
}
}  // namespace

TEST(MovieClip, ShowsEachFrameForItsTimeAndCompletesOncePlayedThrough) {
  struct Case {
    bool loop;
    double seconds;
    int frame;
    int completes;
    bool playing;
  };
  // 4 frames at 8 fps: half a second a round.
  const Case cases[] = {
      {false, 0.1, 0, 0, true},   {false, 0.13, 1, 0, true}, {false, 0.49, 3, 0, true},
      {false, 0.51, 3, 1, false}, {false, 2.0, 3, 1, false}, {true, 0.51, 0, 1, true},
      {true, 1.3, 2, 2, true},
  };
  // A frame lasts 0.125 s, so 0.13 s is just into frame 1 and 0.49 s is still in frame 3. Looping
  // for 1.3 s makes two full rounds, hence two completes, and leaves 0.3 s, which falls in frame
  // 2. The half added to the step count below rounds it to the nearest whole, so a product a hair
  // under 13 still gives 13 steps.
  for (const auto& c : cases) {
    FrameScheduler s;
    auto clip = std::make_shared<MovieClip>(frames(4), 8);
    clip->loop = c.loop;
    int completes = 0;
    clip->addEventListener(EVENT_COMPLETE, [&](Event&) { ++completes; }).detach();
    clip->play();
    s.add(clip).detach();
    // Frames of 1/100 s, as the loop gives them.
    for (int i = 0; i < static_cast<int>(c.seconds * 100 + 0.5); ++i) s.advanceTime(0.01);
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.loop << " " << c.seconds;
    EXPECT_EQ(completes, c.completes) << c.loop << " " << c.seconds;
    EXPECT_EQ(clip->isPlaying(), c.playing) << c.loop << " " << c.seconds;
    EXPECT_EQ(clip->texture()->width(), 10 + c.frame);
  }
}

TEST(MovieClip, StopsOnAFrameAndLeavesTheSchedulerWhenDisposed) {
  FrameScheduler s;
  auto clip = std::make_shared<MovieClip>(frames(3), 10);
  clip->play();
  s.add(clip).detach();
  // At 10 fps this is one and a half frames, well away from a frame boundary where rounding could
  // decide.
  s.advanceTime(0.15);
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->gotoAndStop(2);
  // A clip still playing would move on during this second.
  s.advanceTime(1);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  clip->gotoAndStop(99);  // clamped to the last frame
  EXPECT_EQ(clip->currentFrame(), 2);
  // Unlike gotoAndStop, which holds the frame it is given, stop rewinds to the first.
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0);
  clip->dispose();
  // The scheduler gets one more step before it is asked, so removal may wait until then.
  s.advanceTime(0.1);
  EXPECT_FALSE(s.contains(clip.get()));
}

TEST(MovieClip, FramesFromAnAtlasPrefixInNameOrderAndBadRatesKept) {
  pugi::xml_document doc;
  doc.load_string(R"(<TextureAtlas>
      <SubTexture name="hit_0002" x="20" y="0" width="10" height="10"/>
      <SubTexture name="hit_0001" x="10" y="0" width="10" height="10"/>
      <SubTexture name="other" x="0" y="0" width="10" height="10"/>
    </TextureAtlas>)");
  TextureAtlas atlas(Texture::fromSource(TextureSource::solid(30, 10, 0xffffffff)),
                     doc.document_element());
  auto clip = MovieClip::fromAtlas(atlas, "hit_", 8);
  ASSERT_EQ(clip->numFrames(), 2);
  // x 10 belongs to hit_0001, which the XML lists second: the order comes from the names.
  EXPECT_EQ(clip->texture()->region().x, 10);
  for (double bad : {0.0, -3.0, std::nan("")}) {
    clip->setFps(bad);
    EXPECT_EQ(clip->fps(), 8);
  }
  MovieClip empty;
  empty.play();
  empty.advanceTime(5);  // no frames: nothing to show, nothing to complete
  EXPECT_EQ(empty.texture(), nullptr);
}
