/*
 * Plays a soldier's clips one at a time and ends with a fade. The play calls all go through run,
 * which parks the command in mAsync while there are no clips; reset makes the clips and then runs
 * what was parked. show swaps the clip, and mShowing, cleared at each swap, holds what the current
 * clip or fade has on the scheduler and its listeners.
 */
#include "client/objects/Soldier.h"

#include "client/Constants.h"
#include "client/objects/StartupTextures.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Event.h"
#include "platform/display/Tween.h"

namespace quorvel::objects {

namespace {

using platform::display::MovieClip;

platform::display::FrameScheduler* scheduler() {
  auto* fw = platform::display::DisplayFramework::current();
  return fw ? &fw->scheduler() : nullptr;
}

std::shared_ptr<MovieClip> clipOf(const std::string& prefix) {
  return std::make_shared<MovieClip>(startupFrames(prefix), Constants::BattleActionFPS);
}

}  // namespace

Soldier::~Soldier() { mShowing.clear(); }

void Soldier::reset(const std::string& name, int side) {
  // With no name a new figure stays without clips, so a parked command goes on waiting.
  if (name.empty()) return;
  mName = name;
  mSide = side;
  mTextureName = name + (side == Constants::BattleSideBlue ? "_p1" : "_p2");
  mDying = false;
  alpha = 1;
  // The clip on show stays until the next command takes it down.
  mAnmRun = clipOf(mTextureName + "_run");
  mAnmStand = clipOf(mTextureName + "_stand");
  mAnmAttack = clipOf(mTextureName + "_attack");
  if (auto pending = std::exchange(mAsync, std::nullopt)) run(pending->first, pending->second);
}

std::string Soldier::showing() const {
  // Needed before the comparisons: with no clips made, null would equal a null mAnmStand and read
  // as "stand".
  if (!mCurrentAnm) return {};
  if (mCurrentAnm == mAnmStand) return "stand";
  if (mCurrentAnm == mAnmRun) return "run";
  if (mCurrentAnm == mAnmAttack) return "attack";
  // A clip left on show by a reset is none of the three new ones, so it reads as none until the
  // next command.
  return {};
}

void Soldier::playStand() { run(Command::Stand, nullptr); }
void Soldier::playRun(Callback onRunEnd) { run(Command::Run, std::move(onRunEnd)); }
void Soldier::playAttack(Callback onAttackEnd) { run(Command::Attack, std::move(onAttackEnd)); }
void Soldier::playDeath(Callback onDeathEnd) { run(Command::Death, std::move(onDeathEnd)); }

void Soldier::takeDown() {
  mShowing.clear();
  if (!mCurrentAnm) return;
  mCurrentAnm->stop();
  mCurrentAnm->setCurrentFrame(0);
  mCurrentAnm->removeFromParent();
  mCurrentAnm.reset();
}

void Soldier::show(const std::shared_ptr<MovieClip>& clip, bool loop, bool play) {
  // This clears mShowing, so listeners for the new clip have to be added after show returns, as
  // run does.
  takeDown();
  mCurrentAnm = clip;
  addChild(clip);
  clip->loop = loop;
  clip->setCurrentFrame(0);
  if (!play) return;
  clip->play();
  if (auto* sched = scheduler()) mShowing += sched->add(clip);
}

void Soldier::run(Command command, Callback callback) {
  if (!mAnmStand) {
    // No clips yet: the latest command waits for them.
    mAsync = std::pair{command, std::move(callback)};
    return;
  }
  switch (command) {
    case Command::Stand:
      show(mAnmStand, true, true);
      return;
    case Command::Run: {
      show(mAnmRun, true, true);
      // The clip loops and may complete again; emptying the shared callback before calling it lets
      // it run once only.
      auto once = std::make_shared<Callback>(std::move(callback));
      mShowing += mAnmRun->addEventListener(platform::display::EVENT_COMPLETE, [once](auto&) {
        if (auto cb = std::exchange(*once, nullptr)) cb();
      });
      return;
    }
    case Command::Attack: {
      show(mAnmAttack, false, true);
      auto once = std::make_shared<Callback>(std::move(callback));
      // Weak, because a listener that owned its own clip would keep it alive.
      std::weak_ptr<MovieClip> clip = mAnmAttack;
      mShowing +=
          mAnmAttack->addEventListener(platform::display::EVENT_COMPLETE, [once, clip](auto&) {
            // It holds its first frame till the next command.
            if (auto c = clip.lock()) c->gotoAndStop(0);
            if (auto cb = std::exchange(*once, nullptr)) cb();
          });
      return;
    }
    case Command::Death: {
      show(mAnmStand, false, false);
      mDying = true;
      auto* sched = scheduler();
      // self keeps the figure alive through the fade, even if its parent lets go of it.
      auto self = std::static_pointer_cast<Soldier>(shared_from_this());
      auto faded = [self, callback] {
        // Called through a copy, as a handler that disposes the figure clears onDeathFaded while
        // it runs.
        if (auto told = self->onDeathFaded) told(*self);
        if (callback) callback();
        self->removeFromParent();
      };
      // With no scheduler nothing can fade, so the death ends at once and its callbacks still run.
      if (!sched) return faded();
      auto fade = std::make_shared<platform::display::Tween>(self, DeathSeconds);
      fade->fadeTo(0);
      fade->onComplete = [faded] { faded(); };
      mShowing += sched->add(fade);
      return;
    }
  }
}

void Soldier::dispose() {
  if (mTextureName.empty() && disposed()) return;
  // A parked command is dropped here and its callback is not called.
  mAsync.reset();
  onDeathFaded = nullptr;
  takeDown();
  mAnmRun.reset();
  mAnmStand.reset();
  mAnmAttack.reset();
  Sprite::dispose();
}

}  // namespace quorvel::objects
