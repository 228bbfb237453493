/*
 * Plays a fight banner from start to end. A subclass constructor adds pictures and effects and
 * fills targets; play() then runs one named tween script on them and schedules the effects. The
 * script's end, or a script that does not run, leads to finish(), which calls back, leaves the
 * parent and disposes. dispose() may also come first, and mDone then keeps finish() from calling
 * back.
 */
#include "client/objects/BattleBanner.h"

#include "client/objects/Effect.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/CallLater.h"
#include "platform/runtime/Trace.h"

namespace quorvel::objects {

using platform::display::BlendMode;
using utils::TweenMaker;

BattleBanner::BattleBanner(std::string tween, double effectDelay)
    : mTween(std::move(tween)), mEffectDelay(effectDelay) {}

BattleBanner::~BattleBanner() {
  if (mScriptId) TweenMaker::removeTween(mScriptId);
}

std::shared_ptr<platform::display::Image> BattleBanner::addImage(const std::string& texture) {
  auto tex = startupTexture(texture);
  if (!tex) platform::runtime::trace("battle banner: the picture \"" + texture + "\" is not loaded");
  auto image = utils::pool::ObjectPool::createImage(tex);
  addChild(image);
  mImages.push_back(image);
  return image;
}

std::shared_ptr<Effect> BattleBanner::addEffect(const std::string& name, double scale) {
  auto effect = Effect::create(name, scale);
  // An effect would otherwise release and dispose itself at its end; the banner keeps it until
  // releaseParts().
  effect->setAutoDispose(false);
  addChild(effect);
  mEffects.push_back(effect);
  return effect;
}

void BattleBanner::play(std::function<void()> onEnd) {
  mOnEnd = std::move(onEnd);
  mScope += platform::display::callLater(mEffectDelay, [this] {
    for (const auto& effect : mEffects) effect->play();
  });
  std::vector<std::shared_ptr<platform::display::Tweenable>> tweenTargets(targets.begin(),
                                                                          targets.end());
  // The script holds the banner weakly, so it does not keep a dropped banner alive.
  // shared_from_this() needs a shared_ptr owner, so a constructor cannot call play().
  std::weak_ptr<BattleBanner> weak = std::static_pointer_cast<BattleBanner>(shared_from_this());
  mScriptId = TweenMaker::makeTweensByName(tweenTargets, mTween, [weak](uint32_t) {
    if (auto self = weak.lock()) self->finish();
  });
  if (mScriptId == 0) {
    platform::runtime::trace("battle banner: the tween \"" + mTween +
                             "\" does not run; the banner ends at once");
    // Runs inside play(): the callback comes before play() returns, and the pending effect start
    // is cancelled.
    finish();
  }
}

void BattleBanner::finish() {
  if (mDone) return;
  mDone = true;
  mScriptId = 0;
  // Leaving the parent may drop the last holder, and dispose() still has to run after that.
  auto keep = shared_from_this();
  if (auto callback = std::move(mOnEnd)) callback();
  removeFromParent();
  dispose();
}

void BattleBanner::releaseParts() {
  // The pending start holds a bare this and walks mEffects, so it is cancelled before the effects
  // go.
  mScope.clear();
  for (const auto& effect : mEffects) effect->release(true);
  mEffects.clear();
  for (const auto& image : mImages) utils::pool::ObjectPool::releaseImage(image);
  mImages.clear();
  targets.clear();
}

void BattleBanner::dispose() {
  mDone = true;
  mOnEnd = nullptr;
  if (mScriptId) TweenMaker::removeTween(mScriptId);
  mScriptId = 0;
  releaseParts();
  Sprite::dispose();
}

AniBattleStart::AniBattleStart() : BattleBanner("FightStartEffect", 0.042) {
  x = 400;
  y = 160;
  auto splash = addEffect("moji");
  auto kai = addImage("kai");
  auto zhan = addImage("zhan");
  auto flash = addEffect("kicked");
  flash->x = -80;
  flash->y = -50;
  flash->blendMode = BlendMode::Add;
  // Script order, not drawing order: the splash lies lowest but comes third, and the flash is not
  // moved by the script.
  targets = {kai, zhan, splash};
}

AniPkStart::AniPkStart() : BattleBanner("PkStartWeapon", 0.208) {
  for (const char* name : {"weapon_01", "weapon_02", "wu", "jiang", "dan", "tiao"})
    targets.push_back(addImage(name));
  auto flash = addEffect("kicked");
  flash->x = 770;
  flash->y = 185;
  flash->pivotX = 150;
  flash->pivotY = 150;
  flash->scaleX = -1;
  flash->blendMode = BlendMode::Add;
}

SkillName::SkillName(int skillNameId) : BattleBanner("SkillName", 0.042) {
  auto splash = addEffect("moji", 1.2);
  splash->pivotX = splash->width() / 2;
  splash->pivotY = splash->height() / 2;
  splash->rotation = -0.349;
  splash->x = 29.2;
  // The pivot is at mid-height, so half the height is added to keep the untilted top edge at
  // -200.75: a height of 100 gives y = -150.75.
  splash->y = -200.75 + splash->height() / 2;
  auto name = addImage("skillName_" + utils::StringFomart::intToString(skillNameId, 3));
  name->pivotX = 256;
  name->pivotY = 64;
  targets = {name, splash};
}

}  // namespace quorvel::objects
