#pragma once
// Background music (one piece at a time, looping without end) and sound
// effects (once each, any number at a time). Every sound is the MP3
// "assets/audio/" + name + ".mp3" loaded through the on-demand store; an
// effect's sound leaves the store when its playing ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/sounds/SoundSettings.h"
#include "platform/runtime/Scope.h"

namespace platform::audio {
class Sound;
class SoundChannel;
}  // namespace platform::audio

namespace quorvel::utils {
class AssetsManager;
}

namespace quorvel::sounds {

class SoundManager {
 public:
  // store: the on-demand store the sounds load through (none: nothing
  // plays); settings: the local settings (every switch on when null).
  explicit SoundManager(utils::AssetsManager* store = nullptr,
                        std::shared_ptr<SoundSettings> settings = nullptr);
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Nothing (nullopt) means the last music.
  void playBackroundMusic(const std::optional<std::string>& name = std::nullopt);
  void stopBackgroundMusic();
  void playNormalBackgroundMusic() { playBackroundMusic(std::string("music_normal")); }
  void playFightBackgroundMusic() { playBackroundMusic(std::string("music_fight")); }
  void playAudioEffectc(const std::string& name);

  bool playBackGround() const { return mMusicOn; }
  void setPlayBackGround(bool on);
  bool playAudioEffect() const { return mEffectsOn; }
  void setPlayAudioEffect(bool on) { mEffectsOn = on; }
  void setBackgroundMusicVolume(double volume);
  void setAudioEffectVolume(double volume);

  const std::string& currentMusicName() const { return mCurrentMusicName; }
  bool musicPlaying() const { return mMusicChannel != nullptr; }
  size_t effectsPlaying() const { return mEffectChannels.size(); }

 private:
  utils::AssetsManager* store() const;
  void startMusic(const std::string& name, const std::shared_ptr<platform::audio::Sound>& sound);
  void stopMusicChannel();

  utils::AssetsManager* mStore;
  std::string mCurrentMusicName;
  std::shared_ptr<platform::audio::Sound> mCurrentMusic;
  double mMusicVolume = 1;
  std::shared_ptr<platform::audio::SoundChannel> mMusicChannel;
  double mEffectVolume = 1;
  bool mMusicOn = true;
  bool mEffectsOn = true;
  // Music requests made before the last stop or switch-off do not start when they arrive.
  uint64_t mMusicEpoch = 0;
  std::string mPendingMusicName;
  std::vector<std::shared_ptr<platform::audio::SoundChannel>> mEffectChannels;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::sounds
