#pragma once
// A loaded sound: the bytes of its file (MP3 and the other formats the
// mixer reads), decoded on first play. Playing it gives a SoundChannel.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform::audio {

class SoundChannel;
class AudioEngine;

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  Sound(std::string name, std::string bytes) : mName(std::move(name)), mBytes(std::move(bytes)) {}

  const std::string& name() const { return mName; }
  const std::string& bytes() const { return mBytes; }

  // Plays from the start, `loops` times in all (at least once; INT32_MAX
  // means without end), at volume 0..1, on the current engine. Null when the
  // sound cannot be decoded.
  std::shared_ptr<SoundChannel> play(int loops = 1, double volume = 1);

  // Whether the bytes look like a sound file the mixer reads.
  static bool looksLikeSound(const std::string& bytes);

 private:
  friend class SdlAudioEngine;
  std::string mName;
  std::string mBytes;
  std::shared_ptr<Mix_Chunk> mChunk;  // the engine's decoded copy
  bool mUndecodable = false;
};

}  // namespace platform::audio
