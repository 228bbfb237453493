#include "platform/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::audio {

class SdlAudioEngine::MixChannel : public SoundChannel {
 public:
  MixChannel(std::shared_ptr<Sound> sound, int channel, std::shared_ptr<Mix_Chunk> chunk)
      : SoundChannel(std::move(sound)), mChannel(channel), mChunk(std::move(chunk)) {}
  // Still ours and still sounding (the mixer reuses channel numbers).
  bool sounding() const {
    return mChannel >= 0 && Mix_Playing(mChannel) && Mix_GetChunk(mChannel) == mChunk.get();
  }
  int channel() const { return mChannel; }

 protected:
  void halt() override {
    if (sounding()) Mix_HaltChannel(mChannel);
  }

 private:
  int mChannel;  // -1: silent, no device
  std::shared_ptr<Mix_Chunk> mChunk;
};

SdlAudioEngine::~SdlAudioEngine() {
  for (auto& c : mActive) c->stop();
  mActive.clear();
  if (mOpen) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudioEngine::open() {
  if (mTried) return mOpen;
  mTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    runtime::trace(std::string("audio: no audio device, sounds are silent (") + SDL_GetError() +
                   ")");
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    runtime::trace(std::string("audio: no audio device, sounds are silent (") + Mix_GetError() +
                   ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  mOpen = true;
  return true;
}

std::shared_ptr<SoundChannel> SdlAudioEngine::play(const std::shared_ptr<Sound>& sound, int loops,
                                                   double volume) {
  if (!sound || sound->mUndecodable) return nullptr;
  if (!Sound::looksLikeSound(sound->bytes())) {
    sound->mUndecodable = true;
    runtime::trace("audio: cannot decode sound \"" + sound->name() + "\"");
    return nullptr;
  }
  loops = std::max(loops, 1);
  std::shared_ptr<MixChannel> channel;
  if (open()) {
    if (!sound->mChunk) {
      SDL_RWops* rw =
          SDL_RWFromConstMem(sound->bytes().data(), static_cast<int>(sound->bytes().size()));
      Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!chunk) {
        sound->mUndecodable = true;
        runtime::trace("audio: cannot decode sound \"" + sound->name() + "\" (" + Mix_GetError() +
                       ")");
        return nullptr;
      }
      sound->mChunk = std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) { Mix_FreeChunk(c); });
    }
    int mixLoops = loops == INT_MAX ? -1 : loops - 1;
    int ch = Mix_PlayChannel(-1, sound->mChunk.get(), mixLoops);
    if (ch < 0) {
      runtime::trace(std::string("audio: no free channel for \"") + sound->name() + "\"");
      return nullptr;
    }
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    channel = std::make_shared<MixChannel>(sound, ch, sound->mChunk);
  } else {
    channel = std::make_shared<MixChannel>(sound, -1, nullptr);
    // A silent looping playing runs until stopped; a silent one-off ends now.
    if (loops == INT_MAX) return channel;
  }
  mActive.push_back(channel);
  schedulePoll();
  return channel;
}

void SdlAudioEngine::poll() {
  std::vector<std::shared_ptr<MixChannel>> ended;
  std::erase_if(mActive, [&](const std::shared_ptr<MixChannel>& c) {
    if (!c->playing()) return true;
    if (c->sounding()) return false;
    ended.push_back(c);
    return true;
  });
  for (auto& c : ended) c->finish();
}

void SdlAudioEngine::schedulePoll() {
  if (mPollScheduled || !runtime::Runtime::hasCurrent()) return;
  mPollScheduled = true;
  std::weak_ptr<SdlAudioEngine> self = weak_from_this();
  runtime::Runtime::current()
      .timers()
      .setTimeout(50,
                  [self] {
                    auto engine = self.lock();
                    if (!engine) return;
                    engine->mPollScheduled = false;
                    engine->poll();
                    if (!engine->mActive.empty()) engine->schedulePoll();
                  })
      .detach();
}

}  // namespace platform::audio
