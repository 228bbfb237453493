/*
 * Plays one looping piece of music and overlapping effects, both loaded asynchronously through the
 * store. Between request and arrival the player may stop the music, switch it off or leave the
 * application, so the arrival checks the state again before it starts anything. The names matter
 * as much as the channels: they say what to release in the store and what to start again.
 */
#include "client/sounds/SoundManager.h"

#include <algorithm>
#include <climits>

#include "client/utils/AssetsManager.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::sounds {

using platform::audio::Sound;
using platform::audio::SoundChannel;

namespace {
// Just the exact text "false" switches off; a missing setting or other text such as "0" counts as
// on.
bool switchOn(SoundSettings& settings, const char* key) {
  auto stored = settings.getLocalInfo(key);
  return !(stored && *stored == "false");
}
bool applicationActive() {
  return !platform::runtime::Runtime::hasCurrent() ||
         platform::runtime::Runtime::current().active();
}
}  // namespace

SoundManager::SoundManager(utils::AssetsManager* store, std::shared_ptr<SoundSettings> settings)
    : mStore(store) {
  if (!settings) settings = std::make_shared<DefaultSoundSettings>();
  mMusicOn = switchOn(*settings, "musicOn");
  mEffectsOn = switchOn(*settings, "audioOn");
}

SoundManager::~SoundManager() {
  stopMusicChannel();
  for (auto& c : mEffectChannels) c->stop();
}

utils::AssetsManager* SoundManager::store() const { return mStore; }

void SoundManager::playBackroundMusic(const std::optional<std::string>& name) {
  if (!mMusicOn) return;
  if (name && *name == mCurrentMusicName && musicPlaying()) return;
  std::string wanted = name ? *name : mCurrentMusicName;
  if (wanted.empty()) return;
  auto* s = store();
  if (!s) return;
  // The request remembers the count of stops. Asked for at epoch 4 and stopped while loading, it
  // arrives to find 5 and is dropped.
  uint64_t epoch = mMusicEpoch;
  mPendingMusicName = wanted;
  s->loadSound(wanted, mScope.guard([this, epoch, wanted](std::shared_ptr<Sound> sound) {
    if (epoch != mMusicEpoch) return;  // stopped or switched off since it was asked for
    if (mPendingMusicName == wanted) mPendingMusicName.clear();
    if (!sound) return;
    if (!applicationActive()) {
      // In the background: the activation's request starts it.
      mCurrentMusicName = wanted;
      return;
    }
    startMusic(wanted, sound);
  }));
}

// The new channel is started before the old one is stopped, so a failed start leaves the old music
// untouched.
void SoundManager::startMusic(const std::string& name, const std::shared_ptr<Sound>& sound) {
  auto channel = sound->play(INT_MAX, mMusicVolume);
  if (!channel) return;  // undecodable: the music that plays goes on
  // Must come before the names change: it releases the sound under mCurrentMusicName, which is
  // still the old piece.
  stopMusicChannel();
  mMusicChannel = channel;
  mCurrentMusic = sound;
  mCurrentMusicName = name;
}

void SoundManager::stopMusicChannel() {
  if (!mMusicChannel) return;
  mMusicChannel->stop();
  mMusicChannel.reset();
  mCurrentMusic.reset();
  if (auto* s = store()) s->releaseSound(mCurrentMusicName);
}

void SoundManager::stopBackgroundMusic() {
  ++mMusicEpoch;
  if (!mPendingMusicName.empty()) {
    // A request still loading is dropped, but it stays the music to start again.
    if (!musicPlaying()) mCurrentMusicName = mPendingMusicName;
    mPendingMusicName.clear();
  }
  stopMusicChannel();
}

void SoundManager::setPlayBackGround(bool on) {
  if (on == mMusicOn) return;
  mMusicOn = on;
  if (!on)
    stopBackgroundMusic();
  else
    playNormalBackgroundMusic();
}

// Volume doubles as the switch: -0.2 is clamped to 0 and turns the music off, while 0.5 turns it
// on and, if it was off, starts the normal music.
void SoundManager::setBackgroundMusicVolume(double volume) {
  mMusicVolume = std::clamp(volume, 0.0, 1.0);
  setPlayBackGround(mMusicVolume > 0);
}

void SoundManager::setAudioEffectVolume(double volume) {
  mEffectVolume = std::clamp(volume, 0.0, 1.0);
  setPlayAudioEffect(mEffectVolume > 0);
}

void SoundManager::playAudioEffectc(const std::string& name) {
  if (!mEffectsOn || name.empty()) return;
  auto* s = store();
  if (!s) return;
  s->loadSound(name, mScope.guard([this, name](std::shared_ptr<Sound> sound) {
    if (!sound) return;
    auto channel = sound->play(1, mEffectVolume);
    if (!channel) return;
    // The list holds the channel while it plays; the completion takes it out again.
    mEffectChannels.push_back(channel);
    // The callback is stored in the channel itself, so a strong pointer here would be a cycle that
    // never frees it.
    std::weak_ptr<SoundChannel> weak = channel;
    channel->onComplete = mScope.guard([this, name, weak] {
      auto ended = weak.lock();
      std::erase_if(mEffectChannels, [&](const auto& c) { return c == ended; });
      // The next effect of this name loads the file again.
      if (auto* s = store()) s->releaseSound(name);
    });
  }));
}

}  // namespace quorvel::sounds
