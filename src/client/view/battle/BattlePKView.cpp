/*
 * Draws a duel from the values and play requests it is handed. The heads that move are copies laid
 * over the layout's own heads, which stay behind under a dimming filter. A play method strings its
 * steps together with later() and tween(); both tie their callbacks to mShowing, so onViewHide can
 * cut an animation at any point without a late step touching what it took down. onViewShow places
 * the copies and creates the flash and mImg_Zhan, so it has to run before a blow is played.
 * Pictures made by picture() stay listed in mPictures until removePicture or hiding takes them
 * off.
 */
#include "client/view/battle/BattlePKView.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/objects/Effect.h"
#include "client/objects/PopNumber.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TweenMaker.h"
#include "client/view/ViewHost.h"
#include "platform/display/BlendMode.h"
#include "platform/display/CallLater.h"
#include "platform/display/filters/ColorFilter.h"
#include "platform/display/text/TextField.h"

namespace quorvel::view {

using platform::display::BlendMode;
using platform::display::Image;
using platform::display::Quad;
using utils::TweenMaker;

namespace {

constexpr double ViewWidth = 1280, ViewHeight = 720;

std::string headTexture(int figure) {
  return "commonHead_" + utils::StringFomart::intToString(figure, 3);
}

// Rounds down and stops at zero: 12.9 gives "12" and -3 gives "0". The sliver of 0.1 that hurt()
// leaves on the bar therefore reads "0".
std::string wholeNumber(double hp) {
  return std::to_string(static_cast<int64_t>(std::floor(std::max(hp, 0.0))));
}

}  // namespace

BattlePKView::BattlePKView() : View(Key) {
  // The battle stays visible, darkened, behind the duel.
  mDoNotHideMapLayer = true;
}

// Takes the striker and answers for the one struck: a blow by side 1 gives side 2, its hurt number
// at (987, 181) and its hurt picture at (490, -35). Any striker other than 1 makes side 1 the
// defender.
BattlePKView::Defender BattlePKView::defenderOf(int strikingSide) {
  if (strikingSide == 1) return {2, 987, 181, 490, -35, "PKHurtHead2"};
  return {1, 319, 449, 240, 166, "PKHurtHead1"};
}

platform::ui::ImageLoader& BattlePKView::copyOf(int side) {
  return side == 1 ? *mImgHead1Copy : *mImgHead2Copy;
}

// ---- values -------------------------------------------------------------

void BattlePKView::setHead(int side, int figure) {
  const std::string name = headTexture(figure);
  auto head = side == 1 ? mImgHead1.ptr() : mImgHead2.ptr();
  auto copy = side == 1 ? mImgHead1Copy.ptr() : mImgHead2Copy.ptr();
  // One closure sets the head and its copy together, so the moving head cannot show another figure
  // than the one behind it.
  auto show = [head, copy, name] {
    head->setSourceName(name);
    copy->setSourceName(name);
  };
  ViewHost* viewHost = host();
  if (!viewHost) return show();
  // The hold is added to the list and replaces nothing: a side whose head is set twice keeps both
  // holds until releaseResource.
  mHeadTextures.push_back(viewHost->holdTextures({name}, whileBuilt(show)));
}

void BattlePKView::setName(int side, const std::string& name) {
  (side == 1 ? mLabelName1 : mLabelName2)->setText(name);
}

void BattlePKView::setLv(int side, unsigned level) {
  (side == 1 ? mLabelLv1 : mLabelLv2)->setText("lv." + std::to_string(level));
}

void BattlePKView::setMaxBlood(int side, double maximum) {
  auto& bar = side == 1 ? mPrgBlood1 : mPrgBlood2;
  bar->setMinimum(0);
  bar->setMaximum(maximum);
}

void BattlePKView::setBlood(int side, double hp) {
  (side == 1 ? mPrgBlood1 : mPrgBlood2)->setValue(hp);
  (side == 1 ? mLabelBlood1 : mLabelBlood2)->setText(wholeNumber(hp));
  // Side 2's number is aligned on its right edge, so a new text of another width needs a new x.
  if (side != 1) placeBlood2();
}

void BattlePKView::setForce(int side, int force) {
  (side == 1 ? mLabelYongWu1 : mLabelYongWu2)->setText(std::to_string(force));
}

void BattlePKView::setStren(int side, int stren) {
  auto& icon = side == 1 ? mImg_Hun : mImg_Hun1;
  auto& number = side == 1 ? mLab_Hun : mLab_Hun1;
  // Zero or less hides icon and number together; the text is still set, but stays unseen.
  icon->visible = number->visible = stren > 0;
  number->setText(std::to_string(stren));
}

void BattlePKView::hurt(int side, double loss) {
  auto& bar = side == 1 ? mPrgBlood1 : mPrgBlood2;
  auto& label = side == 1 ? mLabelBlood1 : mLabelBlood2;
  // The loss is taken from the bar's present value, so setBlood must have come first. With 30 left
  // and a loss of 50 the target is max(0.1, -20) = 0.1.
  const double target = std::max(LeastBlood, bar->value() - loss);
  TweenMaker::makePrgTween(bar.ptr(), target, 0.5);
  TweenMaker::Format format = [](double v) { return wholeNumber(v); };
  if (side != 1) {
    // Side 2's number keeps its right edge by the head as it counts.
    format = [this, label = label.ptr()](double v) {
      // The text is set here, before the string is returned to the tween, because placeBlood2
      // measures what the label holds at that moment.
      label->setText(wholeNumber(v));
      placeBlood2();
      return wholeNumber(v);
    };
  }
  TweenMaker::makeNumLabelTween(label.ptr(), target, format, nullptr, 0.5);
}

// Works leftwards from the head with a gap of 16: with the head at x 1000 and a text 60 wide, the
// number starts at 924 and mLabelHP2 ends there. Call it after the text changes, not before.
void BattlePKView::placeBlood2() {
  const double width = mLabelBlood2->field().textWidth();
  mLabelBlood2->x = mImgHead2->x - 16 - width;
  mLabelHP2->x = mLabelBlood2->x - mLabelHP2->width();
}

// ---- building, showing, hiding ------------------------------------------

void BattlePKView::initSubControls() {
  mLabelBlood2->field().setAutoSize(platform::display::AutoSize::Horizontal);
  const auto& root = control();
  mBackgroundQuad = std::make_shared<Quad>(ViewWidth, ViewHeight, 0x000000);
  mBackgroundQuad->alpha = 0.5;
  // Index 0 puts the quad beneath the layout's other children, so it darkens the scene behind and
  // not the controls.
  root->addChildAt(mBackgroundQuad, 0);
  if (auto han = objects::startupTexture("han")) {
    mBackgourndHan = std::make_shared<Image>(han);
    mBackgourndHan->setScale(2);
    mBackgourndHan->blendMode = BlendMode::Add;
    root->addChild(mBackgourndHan);
  }
  // Names and levels are drawn above the layout, where they stood.
  for (auto* label : {&mLabelName1, &mLabelName2, &mLabelLv1, &mLabelLv2}) {
    auto l = label->ptr();
    // A label's place is relative to the panel, so moving it to the view adds the panel's origin:
    // x 100 becomes 157.
    l->x += PanelX;
    l->y += PanelY;
    addChild(l);
  }
}

void BattlePKView::disposeSubControls() {
  // Lifted out of the layout's tree, these go with the controls all the same.
  const BoundControl* lifted[] = {&mLabelName1, &mLabelName2,   &mLabelLv1,
                                  &mLabelLv2,   &mImgHead1Copy, &mImgHead2Copy};
  // The parent test leaves alone what still hangs in the layout, such as the head copies when
  // onViewShow has not yet lifted them out.
  for (const BoundControl* control : lifted)
    if (const auto& o = control->object(); o && o->parent() == this) o->removeFromParent(true);
  mBackgroundQuad.reset();
  mBackgourndHan.reset();
}

void BattlePKView::onViewShow() {
  // Both layout heads share this one filter, which is built anew after a hiding has dropped it.
  if (!mHeadFilter) {
    mHeadFilter = std::make_shared<platform::display::ColorFilter>();
    mHeadFilter->setBrightness(-0.65);
    mHeadFilter->setContrast(-0.5);
  }
  mImgHead1->filter = mHeadFilter;
  mImgHead2->filter = mHeadFilter;
  for (int side : {1, 2}) {
    auto& head = side == 1 ? mImgHead1 : mImgHead2;
    auto copy = side == 1 ? mImgHead1Copy.ptr() : mImgHead2Copy.ptr();
    // The copy is laid exactly over its head. Its scale returns to 1 so that the size taken from
    // the head is not stretched by what an earlier animation left.
    copy->x = head->x + PanelX;
    copy->y = head->y + PanelY;
    copy->setScale(1);
    copy->setSize(head->width(), head->height());
    addChild(copy);
  }
  if (auto flash = objects::startupTexture("flash")) {
    mImgFlash = std::make_shared<Image>(flash);
    // Stretches the texture over the whole view: one 320 wide gets scaleX 4. The floor of 1 avoids
    // dividing by a zero size. With alpha 0 the flash stays unseen until a blow's tween raises it.
    mImgFlash->scaleX = ViewWidth / std::max(1.0, flash->width());
    mImgFlash->scaleY = ViewHeight / std::max(1.0, flash->height());
    mImgFlash->alpha = 0;
    addChild(mImgFlash);
  }
  // Only prepared here with a centred pivot; playAttack puts it on the view when a blow calls for
  // it.
  mImg_Zhan = picture("zhan2");
  mImg_Zhan->pivotX = mImg_Zhan->width() / 2;
  mImg_Zhan->pivotY = mImg_Zhan->height() / 2;
}

void BattlePKView::onViewHide() {
  // The list is emptied before the loop, so nothing that removing a tween sets off can change the
  // vector being walked.
  for (uint32_t id : std::exchange(mTweens, {})) TweenMaker::removeTween(id);
  // Delayed steps and guarded callbacks are dropped before the pictures and filters below go,
  // since those steps would use them.
  mShowing.clear();
  mImgHead1->filter = nullptr;
  mImgHead2->filter = nullptr;
  mHeadFilter.reset();
  mAnmFilter.reset();
  if (mPkKOFlashEffect) mPkKOFlashEffect->release(true);
  mPkKOFlashEffect.reset();
  releaseHurtPicture();
  mHurtTextures.clear();  // the blows whose pictures are still on their way
  if (mImgFlash) mImgFlash->removeFromParent(true);
  mImgFlash.reset();
  mImg_Zhan.reset();
  mImgJue.reset();
  mImgSha.reset();
  if (mPkKOWhiteShape) mPkKOWhiteShape->removeFromParent(true);
  mPkKOWhiteShape.reset();
  // This also takes down the pictures behind mImg_Zhan, mImgJue and mImgSha, whose own pointers
  // were merely let go above.
  for (auto& [name, image] : std::exchange(mPictures, {})) image->removeFromParent(true);
}

void BattlePKView::releaseResource() {
  mHeadTextures.clear();
  View::releaseResource();
}

// ---- animation pieces ---------------------------------------------------

uint32_t BattlePKView::tween(std::vector<std::shared_ptr<platform::display::Tweenable>> targets,
                             const std::string& name, std::function<void()> onEnd, bool waited) {
  // The id leaves the list before onEnd runs, so onEnd may start further tweens while the list
  // names no finished one.
  auto end = mShowing.guard([this, onEnd](uint32_t id) {
    std::erase(mTweens, id);
    if (onEnd) onEnd();
  });
  const uint32_t id = waited ? TweenMaker::makeTweensByNameOrEnd(targets, name, end, "BattlePKView")
                             : TweenMaker::makeTweensByName(targets, name, end);
  // An id of 0 stands for no running tween, so hiding has nothing to stop.
  if (id != 0) mTweens.push_back(id);
  return id;
}

void BattlePKView::later(double seconds, std::function<void()> fn) {
  mShowing += platform::display::callLater(seconds, std::move(fn));
}

// Makes and lists the image but does not show it; the caller sets its place and adds it. Being
// listed lets hiding clear it when an animation is cut short.
std::shared_ptr<Image> BattlePKView::picture(const std::string& texture) {
  auto image = std::make_shared<Image>(objects::startupTexture(texture));
  mPictures.emplace_back(texture, image);
  return image;
}

// Pass a pointer kept outside mPictures: the erase destroys the list's own entry, and the
// reference is used again after it.
void BattlePKView::removePicture(const std::shared_ptr<Image>& image) {
  std::erase_if(mPictures, [&](const auto& entry) { return entry.second == image; });
  image->removeFromParent(true);
}

const Image* BattlePKView::pictureShown(const std::string& texture) const {
  // A listed picture may not be on the view yet, as mImg_Zhan before its first use, hence the test
  // for a parent.
  for (const auto& [name, image] : mPictures)
    if (name == texture && image->parent()) return image.get();
  return nullptr;
}

void BattlePKView::playEffect(const EffectPtr& effect, bool loop) {
  if (!effect) return;
  addChild(effect);
  effect->play(nullptr, loop);
}

void BattlePKView::headAnimation(int side, bool keepFilter) {
  auto& copy = copyOf(side);
  auto copyPtr = std::static_pointer_cast<platform::ui::ImageLoader>(copy.shared_from_this());
  if (!mAnmFilter) mAnmFilter = std::make_shared<platform::display::ColorFilter>();
  if (!copy.filter) copy.filter = mAnmFilter;
  // It leaps about its centre and comes back to where it stood.
  const double cx = copy.width() / 2, cy = copy.height() / 2;
  // Moving the pivot and the place by the same amount leaves the head where it was: 100 wide at x
  // 300, it gets pivot 50 and x 350. The end callback reads the pivot back to undo this, so one
  // leap must end before the next starts on the same side.
  copy.pivotX = cx;
  copy.pivotY = cy;
  copy.x += cx;
  copy.y += cy;
  // Target 0 of the script drives the filter, target 1 the head.
  tween({mAnmFilter, copyPtr}, "PKAttackHead", [copyPtr, keepFilter] {
    copyPtr->x -= copyPtr->pivotX;
    copyPtr->y -= copyPtr->pivotY;
    copyPtr->pivotX = copyPtr->pivotY = 0;
    if (!keepFilter) copyPtr->filter = nullptr;
  });
}

void BattlePKView::hit(int side, double hurtBy, const EffectPtr& attacked,
                       std::function<void()> defenderDone) {
  const Defender d = defenderOf(side);
  playEffect(attacked);
  if (ViewHost* viewHost = host()) {
    // Each blow holds "attacked" from its load until its own hurt picture goes.
    const uint64_t blow = ++mHurtBlows;
    // Blows count from 1 because mHurtShown uses 0 for no picture. The guard drops the load's
    // callback if the view hides first.
    auto& held = mHurtTextures[blow] = viewHost->holdTextures({"attacked"});
    held.whenLoaded(mShowing.guard([this, d, blow] { showHurtPicture(d, blow); }));
  }
  auto& defender = copyOf(d.side);
  // This shake alone carries defenderDone; the effect, flash, number and falling bar may still be
  // running when it comes.
  tween({std::static_pointer_cast<platform::ui::ImageLoader>(defender.shared_from_this())}, d.tween,
        std::move(defenderDone));
  if (mImgFlash) tween({mImgFlash}, "PKFlash", nullptr, false);
  // The loss goes in negated, 120 as -120; when no number comes back, the rest of the blow goes on
  // without it.
  if (auto number = objects::PopNumber::createHurtNumber(-hurtBy)) {
    number->x = d.numberX;
    number->y = d.numberY;
    addChild(number);
    number->popUp();
  }
  hurt(d.side, hurtBy);
}

void BattlePKView::showHurtPicture(const Defender& d, uint64_t blow) {
  ViewHost* viewHost = host();
  auto tex = viewHost ? viewHost->getTexture("attacked") : nullptr;
  // Without the texture the blow just lacks its picture and gives up its hold; its callback hangs
  // on the shake and still comes.
  if (!tex) {
    mHurtTextures.erase(blow);
    return;
  }
  // A blow that lands while the last one's picture still fades replaces it.
  releaseHurtPicture();
  mHurtShown = blow;
  mImgHurt = std::make_shared<Image>(tex);
  // Brings the picture to 560 by 560 whatever the texture's size: one 280 wide is doubled.
  mImgHurt->scaleX = 560 / std::max(1.0, tex->width());
  mImgHurt->scaleY = 560 / std::max(1.0, tex->height());
  mImgHurt->blendMode = BlendMode::Add;
  mImgHurt->x = d.pictureX;
  mImgHurt->y = d.pictureY;
  mImgHurt->alpha = 0;
  addChild(mImgHurt);
  tween(
      {mImgHurt}, "PKHurtEffect",
      [this, blow] {
        // A replaced picture's tween can still end later. If blow 4 ends while blow 5 is shown,
        // the numbers differ and the newer picture stays.
        if (blow == mHurtShown) releaseHurtPicture();
      },
      false);
}

void BattlePKView::releaseHurtPicture() {
  if (mImgHurt) mImgHurt->removeFromParent(true);
  mImgHurt.reset();
  // With nothing shown the key is 0, which no blow has, so the erase does nothing and repeated
  // calls do no harm.
  mHurtTextures.erase(std::exchange(mHurtShown, 0));
}

// ---- animations ---------------------------------------------------------

void BattlePKView::playRush(Done onComplete) {
  // Both heads run in one tween, and onComplete hangs on it alone, not on the kick below.
  tween({mImgHead1Copy.ptr(), mImgHead2Copy.ptr()}, "PKRush", std::move(onComplete));
  later(0.333, [this] {
    auto kick = objects::Effect::create("kicked");
    kick->blendMode = BlendMode::Add;
    kick->x = 390;
    kick->y = 110;
    playEffect(kick);
    if (ViewHost* viewHost = host()) viewHost->playSound("audio_kick");
  });
}

void BattlePKView::playAttack(int side, double hurtBy, bool isNormalSkill, EffectPtr skill,
                              EffectPtr attacked, Done onComplete) {
  headAnimation(side, false);
  if (!isNormalSkill) {
    mImg_Zhan->x = 628;
    mImg_Zhan->y = 364;
    addChild(mImg_Zhan);
    // The same picture serves later blows of this showing, so its scale goes back to 1 once the
    // tween has changed it.
    tween(
        {mImg_Zhan}, "PkCharZhan", [zhan = mImg_Zhan] { zhan->setScale(1); }, false);
  }
  // Both delays count from the call, not from each other. onComplete comes after the hurt delay
  // plus the defender's shake.
  later(Constants::BattlePKSkillDelay, [this, skill] { playEffect(skill); });
  later(Constants::BattlePKHurtDelay,
        [this, side, hurtBy, attacked, onComplete] { hit(side, hurtBy, attacked, onComplete); });
}

// Times from the call: the looping effect at 0, the head's leap at 0.833 s, the skill at 0.958 s,
// the hit with the white quad at 1.75 s, and the two closing pictures at 2.191 s. onComplete
// follows the tween of those pictures.
void BattlePKView::playKOAttack(int side, double hurtBy, EffectPtr skill, EffectPtr attacked,
                                Done onComplete) {
  // The effect loops and does not end by itself. When its fade is missing from the pack, it runs
  // on until this line or hiding releases it.
  if (mPkKOFlashEffect) mPkKOFlashEffect->release(true);
  mPkKOFlashEffect = objects::Effect::create("buff_", 2);
  mPkKOFlashEffect->blendMode = BlendMode::Add;
  mPkKOFlashEffect->x = side == 1 ? 338 : 590;
  mPkKOFlashEffect->y = side == 1 ? 215 : 7;
  playEffect(mPkKOFlashEffect, true);
  tween(
      {mPkKOFlashEffect}, "PkKOFireFadeOut",
      [this] {
        if (mPkKOFlashEffect) mPkKOFlashEffect->release(true);
        mPkKOFlashEffect.reset();
      },
      false);
  constexpr double head = 0.833;
  later(head, [this, side] { headAnimation(side, true); });
  later(head + 0.125, [this, skill] { playEffect(skill); });
  later(head + 0.917, [this, side, hurtBy, attacked] {
    // No callback is passed, because the closing pictures and not the shake end this animation.
    hit(side, hurtBy, attacked, nullptr);
    if (!mPkKOWhiteShape) mPkKOWhiteShape = std::make_shared<Quad>(ViewWidth, ViewHeight);
    // Just above the layout, under the labels and heads.
    addChildAt(mPkKOWhiteShape, getChildIndex(control().get()) + 1);
    // The quad is taken off the view but kept for the next knock-out; onViewHide disposes of it.
    tween(
        {mPkKOWhiteShape}, "PkKOWhiteShape",
        [shape = mPkKOWhiteShape] { shape->removeFromParent(); }, false);
  });
  later(head + 1.358, [this, side, onComplete] {
    mImgJue = picture("jue");
    mImgSha = picture("sha");
    // The pictures go to the struck side: for a blow by side 1, the first has its corner at (825,
    // 180) and the second at (825, 340).
    const double x = side == 1 ? 825 : 290;
    const double y = side == 1 ? 180 : 240;
    // Pivots at the middle of the bottom edge; the places are the corners.
    for (auto [image, top] : {std::pair{mImgJue, y}, std::pair{mImgSha, y + 160}}) {
      image->pivotX = image->width() / 2;
      image->pivotY = image->height();
      image->x = x + image->pivotX;
      image->y = top + image->pivotY;
      addChild(image);
    }
    tween({mImgJue, mImgSha}, "PkKOJueSha", [this, onComplete] {
      // Pictures and pointers go first and onComplete runs last, so it may start another animation
      // or hide the view with nothing left to do here.
      removePicture(mImgJue);
      removePicture(mImgSha);
      mImgJue.reset();
      mImgSha.reset();
      if (onComplete) onComplete();
    });
  });
}

void BattlePKView::playResult(int winside, Done onComplete) {
  // The first picture goes lower left, to side 1, and the second upper right, to side 2. So
  // "end01" lands by the winner: with winside 2 it is the second picture.
  auto one = picture(winside == 1 ? "end01" : "end02");
  auto two = picture(winside == 1 ? "end02" : "end01");
  const std::pair<double, double> places[] = {{112, 404}, {1042, 64}};
  int i = 0;
  for (const auto& image : {one, two}) {
    image->pivotX = image->width() / 2;
    image->pivotY = image->height() / 2;
    image->x = places[i].first + image->pivotX;
    image->y = places[i].second + image->pivotY;
    addChild(image);
    ++i;
  }
  tween({one}, "PKResult", [this, one] { removePicture(one); });
  // Both pictures play the same tween; the one started last carries onComplete, so it is called
  // once.
  tween({two}, "PKResult", [this, two, onComplete] {
    removePicture(two);
    if (onComplete) onComplete();
  });
}

}  // namespace quorvel::view
