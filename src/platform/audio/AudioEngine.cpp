#include "platform/audio/AudioEngine.h"

#include "platform/audio/SdlAudioEngine.h"

namespace platform::audio {
namespace {
std::shared_ptr<AudioEngine>& slot() {
  static std::shared_ptr<AudioEngine> engine;
  return engine;
}
}  // namespace

AudioEngine& AudioEngine::current() {
  auto& e = slot();
  if (!e) e = std::make_shared<SdlAudioEngine>();
  return *e;
}

void AudioEngine::setCurrent(std::shared_ptr<AudioEngine> engine) { slot() = std::move(engine); }

}  // namespace platform::audio
