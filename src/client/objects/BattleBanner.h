#pragma once
// A short banner of a fight (the fight start, a duel start, a skill's name):
// pictures and effects that one named tween script animates. play() starts
// the effects after the banner's delay and the script at once; when the
// script ends the callback runs, then the banner leaves and is destroyed. A
// banner destroyed first never calls back; one whose script the pack lacks
// ends at once (traced), so that the fight waiting for it goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scope.h"

namespace quorvel::objects {

class Effect;

class BattleBanner : public platform::display::Sprite {
 public:
  ~BattleBanner() override;
  void play(std::function<void()> onEnd = nullptr);
  void dispose() override;
  // The running script's id; 0 when none runs.
  uint32_t scriptId() const { return mScriptId; }

 protected:
  BattleBanner(std::string tween, double effectDelay);
  // A picture of a loaded texture, added on top; a missing one is traced and
  // stands as an empty picture.
  std::shared_ptr<platform::display::Image> addImage(const std::string& texture);
  // An effect added on top, played once after the delay and kept after its end.
  std::shared_ptr<Effect> addEffect(const std::string& name, double scale = 1);
  // What the script moves, in its order.
  std::vector<platform::display::DisplayObjectPtr> targets;

 private:
  void finish();
  void releaseParts();

  std::string mTween;
  double mEffectDelay;
  std::vector<std::shared_ptr<Effect>> mEffects;
  std::vector<std::shared_ptr<platform::display::Image>> mImages;
  std::function<void()> mOnEnd;
  uint32_t mScriptId = 0;
  bool mDone = false;
  platform::runtime::Scope mScope;
};

// The fight start: an ink splash, the two characters and a flash.
class AniBattleStart : public BattleBanner {
 public:
  AniBattleStart();
};

// A duel's start: two weapons, four characters and a mirrored flash.
class AniPkStart : public BattleBanner {
 public:
  AniPkStart();
};

// A skill's name picture over a tilted ink splash.
class SkillName : public BattleBanner {
 public:
  explicit SkillName(int skillNameId);
};

}  // namespace quorvel::objects
