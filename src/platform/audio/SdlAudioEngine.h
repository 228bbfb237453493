#pragma once
// Sounds over SDL2_mixer. The device opens on the first play; when none
// opens, one trace line says so and sounds play silently (their playings end
// at once, a looping one runs until stopped). Ends of playings are noticed by
// a platform timer on the loop, never on the mixer's own thread.
#include <memory>
#include <vector>

#include "platform/audio/AudioEngine.h"

namespace platform::audio {

class SdlAudioEngine : public AudioEngine, public std::enable_shared_from_this<SdlAudioEngine> {
 public:
  SdlAudioEngine() = default;
  ~SdlAudioEngine() override;

  std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, int loops,
                                     double volume) override;
  // Opens the device when not yet tried; false when there is none.
  bool open();
  bool deviceOpen() const { return mOpen; }
  // Looks at the running playings now (the timer calls it every 50 ms).
  void poll();
  size_t activeChannels() const { return mActive.size(); }

 private:
  class MixChannel;
  void schedulePoll();
  bool mTried = false;
  bool mOpen = false;
  bool mPollScheduled = false;
  std::vector<std::shared_ptr<MixChannel>> mActive;
};

}  // namespace platform::audio
