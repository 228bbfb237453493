/*
 * Drives the sound manager against a fake audio engine that records plays, so the checks read
 * names, loop counts and channels. A request only starts a load, and the play appears in the
 * engine once the loop has been advanced. Several tests work in the gap between the two, where
 * music is stopped, switched off or replaced, or the manager is destroyed. The fixture installs
 * the engine globally and points the asset store at a folder of fake files, which a manager then
 * loads from.
 */
#include "client/sounds/SoundManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "client/sounds/FakeAudioEngine.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/AssetsTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

using platform::audio::AudioEngine;
using platform::audio::Sound;
using platform::audio::SoundChannel;
using quorvel::sounds::SoundManager;
using quorvel::sounds::SoundSettings;

namespace {

using FakeEngine = testaudio::FakeAudioEngine;

// An absent key gives nullopt and a stored empty string gives "", so the tests can tell "never
// set" from "set to nothing".
class MapSettings : public SoundSettings {
 public:
  std::map<std::string, std::string> values;
  std::optional<std::string> getLocalInfo(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
};

// The engine must be current and the files written before a manager plays anything. The store
// looks under dir/assets, so the files go into its audio subfolder.
struct SoundTest : ::testing::Test, testassets::LoopFixture {
  std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
  quorvel::utils::AssetsManager store;
  SoundTest() {
    AudioEngine::setCurrent(engine);
    for (const char* n : {"music_normal", "music_fight", "audio_button"})
      testassets::writeFakeMp3(dir / (std::string("assets/audio/") + n + ".mp3"));
    store.packFolder = dir / "assets";
  }
  // The current engine is global state, so it is cleared here to keep it from reaching the next
  // test.
  ~SoundTest() override { AudioEngine::setCurrent(nullptr); }
};

}  // namespace

TEST(SoundSwitches, ReadFromTheSettingsOffOnlyWhenStoredFalse) {
  struct Case {
    std::optional<std::string> music, audio;
    bool musicOn, audioOn;
  };
  // Only the exact text "false" switches a sound kind off. An absent key, "no" and "" all leave it
  // on.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, true, true},
      {"false", "true", false, true},
      {"true", "false", true, false},
      {"no", "", true, true},
  };
  for (auto& c : cases) {
    auto settings = std::make_shared<MapSettings>();
    // The key is stored only when the case has a value, so nullopt really tests a missing entry.
    if (c.music) settings->values["musicOn"] = *c.music;
    if (c.audio) settings->values["audioOn"] = *c.audio;
    quorvel::utils::AssetsManager store;
    SoundManager sm(&store, settings);
    EXPECT_EQ(sm.playBackGround(), c.musicOn);
    EXPECT_EQ(sm.playAudioEffect(), c.audioOn);
  }
  quorvel::utils::AssetsManager store;
  // Without a settings object the music switch starts on.
  SoundManager defaults(&store);
  EXPECT_TRUE(defaults.playBackGround());
}

TEST_F(SoundTest, MusicLoopsIsNotRestartedAndStartsAgainAfterAStop) {
  SoundManager sm(&store);
  sm.playBackroundMusic();  // nothing played before: nothing
  sm.playNormalBackgroundMusic();
  advance(500);
  ASSERT_EQ(engine->plays.size(), 1u);
  EXPECT_EQ(engine->plays[0].name, "music_normal");
  // Music is looped by asking for INT_MAX rounds, where an effect asks for 1.
  EXPECT_EQ(engine->plays[0].loops, INT_MAX);
  EXPECT_TRUE(sm.musicPlaying());
  // Asking for the piece that is already playing must not add a play, so the count stays at 1.
  sm.playNormalBackgroundMusic();
  advance(500);
  EXPECT_EQ(engine->plays.size(), 1u);

  sm.stopBackgroundMusic();
  EXPECT_FALSE(sm.musicPlaying());
  EXPECT_FALSE(engine->plays[0].channel->playing());
  // A stop also drops the sound from the store, but the name is kept. That name is what
  // playBackroundMusic uses to start the piece again.
  EXPECT_FALSE(store.getSound("music_normal"));
  EXPECT_EQ(sm.currentMusicName(), "music_normal");
  sm.playBackroundMusic();  // activation: the last music from its beginning
  advance(500);
  ASSERT_EQ(engine->plays.size(), 2u);
  EXPECT_EQ(engine->plays[1].name, "music_normal");

  // Another piece replaces it; after a stop the same piece starts again.
  sm.playFightBackgroundMusic();
  advance(500);
  EXPECT_EQ(engine->playing("music_normal"), 0u);
  EXPECT_EQ(engine->playing("music_fight"), 1u);
  sm.stopBackgroundMusic();
  sm.playFightBackgroundMusic();
  advance(500);
  EXPECT_EQ(engine->playing("music_fight"), 1u);
  // The four plays are normal twice and fight twice, each second one following a stop.
  EXPECT_EQ(engine->plays.size(), 4u);
}

TEST_F(SoundTest, SwitchingMusicOffStopsItAndOnStartsNormalMusic) {
  auto settings = std::make_shared<MapSettings>();
  settings->values["musicOn"] = "false";
  SoundManager sm(&store, settings);
  sm.playFightBackgroundMusic();
  advance(500);
  EXPECT_TRUE(engine->plays.empty());
  // Switching on starts the normal music, not the fight music that was asked for while the switch
  // was off.
  sm.setPlayBackGround(true);
  advance(500);
  ASSERT_EQ(engine->plays.size(), 1u);
  EXPECT_EQ(engine->plays[0].name, "music_normal");
  sm.setPlayBackGround(true);  // unchanged: nothing
  sm.setPlayBackGround(false);
  EXPECT_EQ(engine->playing("music_normal"), 0u);
  sm.setPlayBackGround(true);
  advance(500);
  EXPECT_EQ(engine->playing("music_normal"), 1u);
  EXPECT_EQ(engine->plays.size(), 2u);
  // Volume 0 also turns the music switch off and stops the piece being played.
  sm.setBackgroundMusicVolume(0);
  EXPECT_FALSE(sm.playBackGround());
  EXPECT_FALSE(sm.musicPlaying());
}

TEST_F(SoundTest, MusicArrivingAfterAStopASwitchOffOrWhileInTheBackgroundDoesNotStart) {
  SoundManager sm(&store);
  sm.playNormalBackgroundMusic();
  // The stop comes before the loop has run, so the load is still under way and its arrival must
  // not start a play.
  sm.stopBackgroundMusic();  // the application went to the background
  advance(500);
  EXPECT_TRUE(engine->plays.empty());
  sm.playBackroundMusic();  // back again: the music asked for starts
  advance(500);
  ASSERT_EQ(engine->plays.size(), 1u);
  EXPECT_EQ(engine->plays[0].name, "music_normal");

  sm.playFightBackgroundMusic();
  sm.setPlayBackGround(false);
  advance(500);
  EXPECT_EQ(engine->plays.size(), 1u);
  EXPECT_FALSE(sm.musicPlaying());

  sm.setPlayBackGround(true);
  sm.stopBackgroundMusic();
  // With the runtime inactive the request is only remembered: no play is added, but the name
  // becomes music_fight, which the later activation starts.
  runtime.setActive(false);
  sm.playFightBackgroundMusic();  // asked for while in the background
  advance(500);
  EXPECT_EQ(engine->plays.size(), 1u);
  runtime.setActive(true);
  sm.playBackroundMusic();
  advance(500);
  ASSERT_EQ(engine->plays.size(), 2u);
  EXPECT_EQ(engine->plays[1].name, "music_fight");
}

TEST_F(SoundTest, EffectsOverlapAndLeaveTheStoreAtTheirEnd) {
  SoundManager sm(&store);
  sm.playAudioEffectc("");
  advance(300);
  EXPECT_TRUE(engine->plays.empty());

  sm.playAudioEffectc("audio_button");
  sm.playAudioEffectc("audio_button");
  advance(500);
  ASSERT_EQ(engine->plays.size(), 2u);
  EXPECT_EQ(engine->plays[0].loops, 1);
  EXPECT_EQ(sm.effectsPlaying(), 2u);
  EXPECT_TRUE(store.getSound("audio_button"));
  // The first channel to end removes the shared sound from the store, even though the second
  // channel is still playing it.
  engine->plays[0].channel->finish();
  EXPECT_FALSE(store.getSound("audio_button"));
  EXPECT_TRUE(engine->plays[1].channel->playing());  // the other goes on to its end
  engine->plays[1].channel->finish();
  EXPECT_EQ(sm.effectsPlaying(), 0u);

  sm.playAudioEffectc("audio_button");  // loads the file again
  advance(500);
  EXPECT_EQ(engine->plays.size(), 3u);
  // Switched off, the effect is not played at all, so the count stays at 3. The missing file adds
  // nothing with the switch off or on.
  sm.setPlayAudioEffect(false);
  sm.playAudioEffectc("audio_button");
  advance(500);
  EXPECT_EQ(engine->plays.size(), 3u);
  sm.playAudioEffectc("missing_effect");
  sm.setPlayAudioEffect(true);
  sm.playAudioEffectc("missing_effect");
  advance(500);
  EXPECT_EQ(engine->plays.size(), 3u);
}

TEST_F(SoundTest, AManagerGoneBeforeItsSoundsArrivePlaysNothing) {
  auto sm = std::make_unique<SoundManager>(&store);
  sm->playNormalBackgroundMusic();
  sm->playAudioEffectc("audio_button");
  advance(50);  // the music is read; the effect waits its turn
  // Both requests are pending here, so a load that still called into the destroyed manager would
  // show up as a play or a crash.
  sm.reset();
  advance(1000);
  EXPECT_TRUE(engine->plays.empty());
}
