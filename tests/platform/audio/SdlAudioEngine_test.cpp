/*
 * Plays sounds through SDL without needing a speaker, using its dummy driver or a driver name that
 * does not exist. play() gives a channel, and the end of a playing reaches that channel's
 * onComplete when the test turns the loop with runtime.advance(). The audio state of SDL belongs
 * to the whole process, so the last test skips itself if audio was opened before it.
 */
#include "platform/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using namespace platform::audio;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using platform::runtime::TraceCapture;

namespace {
// A tone from the sample pack, made at build time.
std::shared_ptr<Sound> packSound(const std::string& name) {
  std::ifstream in(std::string(QV_BINARY_DIR) + "/assets/audio/" + name + ".mp3", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also reads as no bytes, so a sound that was not made gives null
  // and the caller can skip.
  if (bytes.empty()) return nullptr;
  return std::make_shared<Sound>(name, bytes);
}

struct AudioTest : ::testing::Test {
  // Must stay before runtime: members are initialised in the order they are declared, and runtime
  // takes the clock.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime runtime{clock};
};
}  // namespace

TEST_F(AudioTest, PlaysStopsAndNoticesTheEndOfAPlaying) {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto sound = packSound("audio_button");
  if (!sound) GTEST_SKIP() << "the sample pack's sounds were not made (no sox)";
  auto engine = std::make_shared<SdlAudioEngine>();
  ASSERT_TRUE(engine->open());

  int ended = 0;
  auto stopped = engine->play(sound, 1, 0.5);
  ASSERT_TRUE(stopped);
  stopped->onComplete = [&] { ++ended; };
  stopped->stop();
  EXPECT_FALSE(stopped->playing());

  auto looping = engine->play(sound, INT_MAX, 1);
  ASSERT_TRUE(looping);
  looping->onComplete = [&] { ++ended; };
  auto once = engine->play(sound, 1, 1);
  ASSERT_TRUE(once);
  once->onComplete = [&] { ++ended; };
  // The mixer finishing a playing on its own thread is seen on the loop.
  Mix_HaltChannel(-1);
  // Halting channel -1 halts every channel, so even the looping sound ends here, and both
  // remaining callbacks run in this turn.
  runtime.advance(100);
  EXPECT_EQ(ended, 2);  // the stopped one never completes
  EXPECT_FALSE(once->playing());
  EXPECT_EQ(engine->activeChannels(), 0u);
}

TEST_F(AudioTest, UndecodableSoundIsTracedOnceAndPlaysNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto engine = std::make_shared<SdlAudioEngine>();
  TraceCapture trace;
  auto noise = std::make_shared<Sound>("noise", "this is no sound at all");
  EXPECT_EQ(engine->play(noise, 1, 1), nullptr);
  // A second try fails in the same way but adds no line to the trace.
  EXPECT_EQ(engine->play(noise, 1, 1), nullptr);
  EXPECT_EQ(trace.count("cannot decode sound \"noise\""), 1u);
}

TEST_F(AudioTest, WithoutADeviceSoundsAreSilentAndOneLineSaysSo) {
  // SDL reads the driver name when its audio starts, so a later change would not take the device
  // away.
  if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already opened in this process";
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer that getenv gave.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto engine = std::make_shared<SdlAudioEngine>();
  TraceCapture trace;
  EXPECT_FALSE(engine->open());
  if (saved.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_EQ(trace.count("no audio device"), 1u);

  // The length is given because the header contains zero bytes; from the literal alone the string
  // would end after four.
  auto sound = std::make_shared<Sound>("tone", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10));
  int ended = 0;
  auto once = engine->play(sound, 1, 1);
  ASSERT_TRUE(once);
  once->onComplete = [&] { ++ended; };
  auto music = engine->play(sound, INT_MAX, 1);
  ASSERT_TRUE(music);
  runtime.advance(100);
  // Silence still keeps the course of events: a sound played once completes, so code waiting for
  // its end goes on, while the endless one remains playing.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(trace.count("no audio device"), 1u);
}
