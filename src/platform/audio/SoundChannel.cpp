#include "platform/audio/SoundChannel.h"

#include <exception>

#include "platform/runtime/Trace.h"

namespace platform::audio {

void SoundChannel::stop() {
  if (!mPlaying) return;
  mPlaying = false;
  onComplete = nullptr;
  halt();
}

void SoundChannel::finish() {
  if (!mPlaying) return;
  mPlaying = false;
  auto fn = std::move(onComplete);
  onComplete = nullptr;
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    runtime::trace(std::string("sound complete error: ") + e.what());
  }
}

}  // namespace platform::audio
