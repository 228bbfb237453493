#pragma once
// One playing of a sound. onComplete runs (on the loop) when the playing
// reaches its end; never after stop().
#include <functional>
#include <memory>

namespace platform::audio {

class Sound;

class SoundChannel {
 public:
  explicit SoundChannel(std::shared_ptr<Sound> sound) : mSound(std::move(sound)) {}
  virtual ~SoundChannel() = default;
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  const std::shared_ptr<Sound>& sound() const { return mSound; }
  bool playing() const { return mPlaying; }
  void stop();
  std::function<void()> onComplete;

  // For the engine: the playing ended by itself.
  void finish();

 protected:
  virtual void halt() {}

 private:
  std::shared_ptr<Sound> mSound;
  bool mPlaying = true;
};

}  // namespace platform::audio
