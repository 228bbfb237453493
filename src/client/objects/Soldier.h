#pragma once
// One soldier figure of an army block: its run, stand and attack clips of
// its texture set (the soldier name and "_p1" or "_p2" by side), one on
// show at a time, and its death, a fade. A command that comes before the
// figure has clips waits and runs once they exist (the latest one wins).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Scope.h"

namespace quorvel::objects {

class Soldier : public platform::display::Sprite {
 public:
  using Callback = std::function<void()>;
  static constexpr double DeathSeconds = 0.625;

  Soldier() = default;
  ~Soldier() override;
  // An empty name changes nothing.
  void reset(const std::string& name, int side);
  void playStand();
  void playRun(Callback onRunEnd = nullptr);
  void playAttack(Callback onAttackEnd = nullptr);
  // Fades out; at its end onDeathEnd runs and the figure leaves its parent.
  void playDeath(Callback onDeathEnd = nullptr);
  void dispose() override;

  // Told first when a death's fade ends (the block takes the figure out).
  std::function<void(Soldier&)> onDeathFaded;

  const std::string& figureName() const { return mName; }
  int side() const { return mSide; }
  const std::string& textureName() const { return mTextureName; }
  // The clip on show: "stand", "run", "attack" or "" for none.
  std::string showing() const;
  bool dying() const { return mDying; }

 private:
  enum class Command { Stand, Run, Attack, Death };
  void run(Command command, Callback callback);
  void show(const std::shared_ptr<platform::display::MovieClip>& clip, bool loop, bool play);
  void takeDown();

  std::string mName;
  int mSide = 0;
  std::string mTextureName;
  std::shared_ptr<platform::display::MovieClip> mAnmRun, mAnmStand, mAnmAttack;
  std::shared_ptr<platform::display::MovieClip> mCurrentAnm;
  std::optional<std::pair<Command, Callback>> mAsync;
  bool mDying = false;
  // What the clip on show and the fade hold on the scheduler.
  platform::runtime::Scope mShowing;
};

}  // namespace quorvel::objects
