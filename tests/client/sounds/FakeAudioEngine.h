#pragma once
// An audio engine that records what plays instead of playing it; tests end
// playings by hand.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

namespace testaudio {

class FakeAudioEngine : public platform::audio::AudioEngine {
 public:
  struct Play {
    std::string name;
    int loops;
    double volume;
    std::shared_ptr<platform::audio::SoundChannel> channel;
  };
  std::shared_ptr<platform::audio::SoundChannel> play(
      const std::shared_ptr<platform::audio::Sound>& sound, int loops, double volume) override {
    auto c = std::make_shared<platform::audio::SoundChannel>(sound);
    plays.push_back({sound->name(), loops, volume, c});
    return c;
  }
  std::vector<Play> plays;
  size_t playing(const std::string& name) const {
    size_t n = 0;
    for (auto& p : plays) n += p.name == name && p.channel->playing();
    return n;
  }
};

}  // namespace testaudio
