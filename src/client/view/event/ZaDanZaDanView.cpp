/*
 * Lets the player pick one of five eggs, strike it until it breaks, and then have all eggs
 * renewed. tapEgg only picks the egg and reports the tap; hitEgg plays the blow, through a hammer
 * script and a chain of short delays that ends in blowLands. After the last blow hammerEnded calls
 * onFinish, and refreshEggs leads through fadeEnded to renewalEnded, which makes the eggs playable
 * again. mHitStep counts the blows, while mIsPlayingAnm and mIsRefreshing keep blows and renewals
 * from overlapping themselves. Delayed work goes through mSteps, so that stopSteps can end it.
 */
#include "client/view/event/ZaDanZaDanView.h"

#include <string>

#include "client/Constants.h"
#include "client/objects/Effect.h"
#include "client/utils/TweenMaker.h"
#include "client/view/PaidMark.h"
#include "client/view/ViewHost.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"

namespace quorvel::view::event {

namespace {
// The uncracked egg; blowLands builds the names of the cracked ones by number.
constexpr const char* WholeEgg = "goldegg_01";
constexpr const char* Who = "ZaDanZaDan";
// The blow's steps after the accepted tap, chained.
constexpr double FirstStep = 0.083;
constexpr double SecondStep = 0.083;
// The three delays add up to 0.083 + 0.083 + 0.042 = 0.208 seconds from the blow to the new crack.
constexpr double ThirdStep = 0.042;
constexpr double FadeSeconds = 1;
constexpr double NewEggsLinger = 0.2;
// Where the eggs stand in the screen: three above, two below.
constexpr double EggX[] = {170, 380, 590, 275, 485};
// Paired with EggX by index: egg 4 stands at 275, 270.
constexpr double EggY[] = {80, 80, 80, 270, 270};
constexpr double HammerSize = 120;

// Null without a display framework; the callers then go straight to the end state instead of
// animating.
platform::display::FrameScheduler* scheduler() {
  auto* display = platform::display::DisplayFramework::current();
  return display ? &display->scheduler() : nullptr;
}

std::shared_ptr<platform::display::Container> uiLayer3() {
  auto* host = View::host();
  return host ? host->layer(Constants::LayerUI3) : nullptr;
}

std::shared_ptr<platform::ui::ImageLoader> picture(const std::string& texture, double w, double h) {
  auto image = std::make_shared<platform::ui::ImageLoader>();
  image->setSourceName(texture);
  image->setSize(w, h);
  // Keeps the picture from taking touches itself, which matters for the hammer and the new eggs
  // lying over the buttons.
  image->touchable = false;
  return image;
}
}  // namespace

ZaDanZaDanView::ZaDanZaDanView() : View(Key) { setModal(true); }

ZaDanZaDanView::~ZaDanZaDanView() = default;

std::shared_ptr<platform::ui::Button> ZaDanZaDanView::egg(int index) const {
  const Bound<platform::ui::Button>* all[] = {&mBtn_Dan1, &mBtn_Dan2, &mBtn_Dan3, &mBtn_Dan4,
                                              &mBtn_Dan5};
  if (index < 1 || index > Eggs) return nullptr;
  return all[index - 1]->ptr();
}

// The egg's lasting whole picture, even while the button shows a cracked one; eggSkinName tells
// what is shown.
std::shared_ptr<platform::ui::ImageLoader> ZaDanZaDanView::eggSkin(int index) const {
  if (index < 1 || index > Eggs) return nullptr;
  return mSkins[static_cast<size_t>(index - 1)];
}

std::string ZaDanZaDanView::eggSkinName(int index) const {
  auto button = egg(index);
  const auto* shown =
      button ? dynamic_cast<platform::ui::ImageLoader*>(button->currentSkin()) : nullptr;
  return shown ? shown->sourceName() : std::string();
}

void ZaDanZaDanView::setEggSkin(int index, const std::string& texture) {
  auto button = egg(index);
  if (!button) return;
  // The whole picture is reused, whereas each crack gets a new one.
  std::shared_ptr<platform::ui::ImageLoader> skin =
      texture == WholeEgg ? eggSkin(index) : picture(texture, EggWidth, EggHeight);
  if (texture != WholeEgg) {
    // A cracked picture is not in mSkins, so it takes over the current alpha here and is
    // remembered for setEggsAlpha to fade with the rest.
    skin->alpha = eggsAlpha();
    mHitSkin = skin;
  }
  button->setSkin("up", skin);
}

void ZaDanZaDanView::initSubControls() {
  View::initSubControls();
  mHitTargetIndex = 0;
  mHitTarget.reset();
  mHitStep = 0;
  mIsPlayingAnm = false;
  mIsRefreshing = false;
  for (int i = 1; i <= Eggs; ++i) {
    auto button = egg(i);
    button->setStateToSkinFunction(nullptr);
    // Without skins of their own for these states, one "up" skin has to serve for the egg's whole
    // look.
    for (const char* state : {"down", "hover", "disabled"}) button->setSkin(state, nullptr);
    button->setLabel("");
    // Must come before setEggSkin, which fetches the whole picture from mSkins.
    mSkins[static_cast<size_t>(i - 1)] = picture(WholeEgg, EggWidth, EggHeight);
    setEggSkin(i, WholeEgg);
    button->setSize(EggWidth, EggHeight);
    button->x = EggX[i - 1];
    button->y = EggY[i - 1];
    button->extraData["noeffect"] = true;
  }
  mHitEffect = objects::Effect::create("hit", 1.5);
  // The same effect is played again at each blow, so it must outlive its playing;
  // disposeSubControls releases it.
  mHitEffect->setAutoDispose(false);
  mHitEffect->touchable = false;
}

// Ends the pending delays, both scripts and the fade. The fade is found through mSkins[0], its
// target, so this must run before the skins are reset. The two animation flags stay as they are;
// disposeSubControls clears them.
void ZaDanZaDanView::stopSteps() {
  mSteps.clear();
  utils::TweenMaker::removeTween(mHammerScript);
  utils::TweenMaker::removeTween(mRenewScript);
  mHammerScript = mRenewScript = 0;
  if (auto* s = scheduler(); s && mSkins[0]) s->removeTweens(mSkins[0].get());
}

void ZaDanZaDanView::close(ViewCallback onClosed) {
  stopSteps();
  View::close(std::move(onClosed));
}

void ZaDanZaDanView::forceClose(ViewCallback onClosed) {
  stopSteps();
  View::forceClose(std::move(onClosed));
}

void ZaDanZaDanView::disposeSubControls() {
  // Whatever a blow or a renewal still had to do ends here.
  stopSteps();
  clearShine();
  if (mHitEffect) mHitEffect->release(true);
  mHitEffect.reset();
  // The hammer and the new eggs hang on a layer of the host, not under this view, so they have to
  // be taken off by hand.
  if (mHammer) mHammer->removeFromParent();
  mHammer.reset();
  for (auto& image : mNewEggs) {
    if (image) image->removeFromParent();
    image.reset();
  }
  for (auto& skin : mSkins) skin.reset();
  mHitSkin.reset();
  mHitTarget.reset();
  mIsPlayingAnm = false;
  mIsRefreshing = false;
  View::disposeSubControls();
}

void ZaDanZaDanView::onBtnTriggered(platform::display::DisplayObject& target) {
  // The renewal takes every button, the close included.
  if (mIsRefreshing) return;
  View::onBtnTriggered(target);
}

// The first tap fixes the egg, and taps on the others are ignored until a renewal has ended. No
// blow is struck here: onBtnDan reports the tap, and hitEgg follows as a separate call.
void ZaDanZaDanView::tapEgg(int index) {
  if (mIsRefreshing || mHitStep >= Hits) return;
  if (mHitTargetIndex != 0 && mHitTargetIndex != index) return;
  if (mHitTargetIndex == 0) {
    mHitTargetIndex = index;
    mHitTarget = egg(index);
  }
  if (auto fn = onBtnDan) fn();
}

void ZaDanZaDanView::hitEgg() {
  if (mHitStep >= Hits || mIsPlayingAnm || !mHitTarget || mIsRefreshing) return;
  mIsPlayingAnm = true;
  // Counted at the start, so during the blow mHitStep is already its number, which blowLands uses
  // to choose the crack and the shine.
  ++mHitStep;
  auto* s = scheduler();
  // The hammer beside the egg, over the screen.
  if (!mHammer) mHammer = picture("hammer", HammerSize, HammerSize);
  auto layer = uiLayer3();
  if (layer && mHitTarget->parent()) {
    // The point is 30 left of the egg's right edge and 60 above its top, taken from the egg's
    // parent through global coordinates into the layer.
    const auto at = mHitTarget->parent()->localToGlobal(
        {mHitTarget->x + EggWidth - 30, mHitTarget->y - HammerSize / 2});
    const auto local = layer->globalToLocal(at);
    // The pivot is the hammer's lower right corner, for the script to move it about. Adding the
    // size to x and y below makes up for this, so the unturned picture still has its upper left
    // corner at the point.
    mHammer->pivotX = HammerSize;
    mHammer->pivotY = HammerSize;
    mHammer->x = local.x + HammerSize;
    mHammer->y = local.y + HammerSize;
    layer->addChild(mHammer);
  }
  mHammerScript = utils::TweenMaker::makeTweensByNameOrEnd(
      {mHammer}, "hammer", mSteps.guard([this](uint32_t) { hammerEnded(); }), Who);
  // With no scheduler the shake is skipped and the crack shows at once.
  if (!s) {
    blowLands();
    return;
  }
  mSteps += s->delayCall(FirstStep, mSteps.guard([this] {
    auto* sched = scheduler();
    if (!mHitTarget || !sched) return;
    // The egg shakes by 5 to the left and then 7 to the right: egg 1 goes from 170 to 165 to 172,
    // and blowLands puts it back at 170.
    mHitTarget->x -= 5;
    if (mHitEffect && mHitTarget->parent()) {
      mHitEffect->x = mHitTarget->x + EggWidth / 2;
      mHitEffect->y = mHitTarget->y;
      mHitTarget->parent()->addChild(mHitEffect);
      // Held weakly, so the callback neither keeps the effect alive nor touches it after it has
      // been released.
      std::weak_ptr<objects::Effect> weak = mHitEffect;
      mHitEffect->play([weak] {
        if (auto e = weak.lock()) e->removeFromParent();
      });
    }
    mSteps += sched->delayCall(SecondStep, mSteps.guard([this] {
      auto* again = scheduler();
      if (!mHitTarget || !again) return;
      mHitTarget->x += 7;
      mSteps += again->delayCall(ThirdStep, mSteps.guard([this] { blowLands(); }));
    }));
  }));
}

void ZaDanZaDanView::blowLands() {
  if (!mHitTarget) return;
  // Set from the table and not by undoing the shake, so no offset can build up over several blows.
  // The first blow then shows "goldegg_02".
  mHitTarget->x = EggX[mHitTargetIndex - 1];
  // The egg cracks one step further.
  setEggSkin(mHitTargetIndex, "goldegg_0" + std::to_string(mHitStep + 1));
  clearShine();
  auto* parent = mHitTarget->parent();
  if (!parent) return;
  const double cx = mHitTarget->x + EggWidth / 2;
  const double cy = mHitTarget->y + EggHeight / 2;
  if (mHitStep < Hits) {
    mShine = picture(mHitStep == 1 ? "shine1" : "shine2", 64, 64);
    // The pivot in the middle of the 64 by 64 picture keeps the doubled shine centred on the egg.
    mShine->pivotX = mShine->pivotY = 32;
    mShine->scaleX = mShine->scaleY = 2;
    mShine->x = cx;
    mShine->y = cy;
    parent->addChild(mShine);
  } else {
    mShineEffect = objects::Effect::create("shine_0", 2);
    mShineEffect->setAutoDispose(false);
    mShineEffect->touchable = false;
    mShineEffect->x = cx;
    mShineEffect->y = cy;
    parent->addChild(mShineEffect);
    mShineEffect->play(nullptr, true);
  }
}

void ZaDanZaDanView::hammerEnded() {
  mHammerScript = 0;
  mIsPlayingAnm = false;
  // After an earlier blow the hammer stays on the layer for the next one. After the last it is
  // taken off, and mHitStep remains at Hits, which blocks further taps and blows until
  // renewalEnded.
  if (mHitStep < Hits) return;
  if (mHammer) mHammer->removeFromParent();
  if (auto fn = onFinish) fn();
}

void ZaDanZaDanView::clearShine() {
  if (mShine) mShine->removeFromParent();
  mShine.reset();
  if (mShineEffect) mShineEffect->release(true);
  mShineEffect.reset();
}

// The first egg speaks for all, since setEggsAlpha gives every skin the same value; before the
// build the answer is 1.
double ZaDanZaDanView::eggsAlpha() const { return mSkins[0] ? mSkins[0]->alpha : 1; }

void ZaDanZaDanView::setEggsAlpha(double alpha) {
  for (auto& skin : mSkins)
    if (skin) skin->alpha = alpha;
  if (mHitSkin) mHitSkin->alpha = alpha;
}

void ZaDanZaDanView::setCost(int cost) { mLab_YuanBao->setText(std::to_string(cost)); }

void ZaDanZaDanView::setLeftGold(int gold) { mLab_ShengYuYuanBao->setText(std::to_string(gold)); }

void ZaDanZaDanView::setEggsPaid(bool paid) {
  for (int i = 1; i <= Eggs; ++i) setPaid(*egg(i), paid);
}

void ZaDanZaDanView::refreshEggs() {
  // A second call during a renewal, or one before the controls are built, does nothing.
  if (mIsRefreshing || !mSkins[0]) return;
  mIsRefreshing = true;
  if (mShineEffect) mShineEffect->release(true);
  mShineEffect.reset();
  for (auto& image : mNewEggs)
    if (!image) {
      image = picture(WholeEgg, EggWidth, EggHeight);
      // Pivoted in the middle, so fadeEnded can place each picture by its egg's centre.
      image->pivotX = EggWidth / 2;
      image->pivotY = EggHeight / 2;
    }
  auto* s = scheduler();
  if (!s) {
    fadeEnded();
    return;
  }
  // A single tween runs on the first egg's whole picture, and each update copies its alpha to the
  // others and to the cracked skin. This holds even when egg 1 is the broken one and its whole
  // picture is not on show.
  auto fade = std::make_shared<platform::display::Tween>(mSkins[0], FadeSeconds);
  fade->animate("alpha", 0);
  fade->onUpdate = mSteps.guard([this] { setEggsAlpha(mSkins[0] ? mSkins[0]->alpha : 0); });
  fade->onComplete = mSteps.guard([this] { fadeEnded(); });
  mSteps += s->add(fade);
}

void ZaDanZaDanView::fadeEnded() {
  // Needed when refreshEggs came here directly without a fade.
  setEggsAlpha(0);
  auto layer = uiLayer3();
  std::vector<std::shared_ptr<platform::display::Tweenable>> targets;
  for (int i = 1; i <= Eggs; ++i) {
    auto& image = mNewEggs[static_cast<size_t>(i - 1)];
    auto button = egg(i);
    if (layer && button->parent()) {
      const auto at = layer->globalToLocal(
          button->parent()->localToGlobal({button->x + EggWidth / 2, button->y + EggHeight / 2}));
      image->x = at.x;
      image->y = at.y;
      layer->addChild(image);
    }
    targets.push_back(image);
  }
  // The broken egg gets its whole picture back while everything is at alpha 0, so the change is
  // not seen.
  if (mHitTargetIndex != 0) setEggSkin(mHitTargetIndex, WholeEgg);
  mHitSkin.reset();
  mRenewScript = utils::TweenMaker::makeTweensByNameOrEnd(
      targets, "refreshEggs", mSteps.guard([this](uint32_t) { renewalEnded(); }), Who);
}

void ZaDanZaDanView::renewalEnded() {
  mRenewScript = 0;
  mHitTargetIndex = 0;
  mHitTarget.reset();
  // The real eggs return beneath the new pictures, which stay for another 0.2 seconds so that no
  // gap shows. Taps work again from here on, as the pictures take no touches.
  setEggsAlpha(1);
  mHitStep = 0;
  mIsRefreshing = false;
  auto* s = scheduler();
  // The pictures are only taken off the layer and stay in mNewEggs for the next renewal.
  auto takeAway = [this] {
    for (auto& image : mNewEggs)
      if (image) image->removeFromParent();
  };
  if (s)
    mSteps += s->delayCall(NewEggsLinger, mSteps.guard(takeAway));
  else
    takeAway();
}

}  // namespace quorvel::view::event
