#pragma once
// Where sounds play. The client uses the current engine: SDL2_mixer unless
// something else was installed (tests install one they can drive).
#include <memory>

namespace platform::audio {

class Sound;
class SoundChannel;

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  // Null when the sound cannot be decoded; loops as in Sound::play.
  virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, int loops,
                                             double volume) = 0;

  // The engine sounds play on; made (SDL2_mixer) on first use.
  static AudioEngine& current();
  // Installs an engine (null: back to the default one).
  static void setCurrent(std::shared_ptr<AudioEngine> engine);
};

}  // namespace platform::audio
