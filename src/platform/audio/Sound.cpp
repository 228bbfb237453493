#include "platform/audio/Sound.h"

#include <cstring>

#include "platform/audio/AudioEngine.h"

namespace platform::audio {

std::shared_ptr<SoundChannel> Sound::play(int loops, double volume) {
  return AudioEngine::current().play(shared_from_this(), loops, volume);
}

bool Sound::looksLikeSound(const std::string& b) {
  if (b.size() < 4) return false;
  auto starts = [&](const char* magic) { return b.compare(0, std::strlen(magic), magic) == 0; };
  if (starts("ID3") || starts("RIFF") || starts("OggS") || starts("fLaC")) return true;
  // An MPEG audio frame header: eleven set sync bits.
  auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  return u(0) == 0xff && (u(1) & 0xe0) == 0xe0;
}

}  // namespace platform::audio
