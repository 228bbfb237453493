#pragma once
// Where the sound manager reads the player's two switches ("musicOn",
// "audioOn"): the local settings. Until they exist every switch reads as
// never stored, which means on.
#include <optional>
#include <string>

namespace quorvel::sounds {

class SoundSettings {
 public:
  virtual ~SoundSettings() = default;
  // The stored text of the setting, or nothing when it is not stored.
  virtual std::optional<std::string> getLocalInfo(const std::string& key) = 0;
};

class DefaultSoundSettings final : public SoundSettings {
 public:
  std::optional<std::string> getLocalInfo(const std::string&) override { return std::nullopt; }
};

}  // namespace quorvel::sounds
