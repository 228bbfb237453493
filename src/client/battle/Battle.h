#pragma once
// The battle player: plays a fight's script command by command on the
// battle scene. One for the run, made on first use.
#include <cstddef>
#include <optional>

namespace quorvel::battle {

class Battle {
 public:
  // Where the playback of a loaded script stands: the script's number of
  // commands and the one played next.
  struct Playback {
    size_t commandCount = 0;
    size_t nextCommand = 0;
  };

  static Battle& instance();

  // Brings a battle being played to its last command, so that it ends at
  // its next step; with no script loaded, nothing happens.
  void stopBattle();

  // Nothing until a battle script is loaded.
  const std::optional<Playback>& playback() const { return mPlayback; }

 private:
  Battle() = default;

  std::optional<Playback> mPlayback;
};

}  // namespace quorvel::battle
