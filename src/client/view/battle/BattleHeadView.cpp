/*
 * Shows the two sides of a fight, with head, name, level and troop bar, and the round number. The
 * setters first store a value in the side's record and touch the controls only if they exist;
 * initSubControls replays the records through show and loadHead, so values may come before the
 * build. hurt and playRound animate their changes, and onViewHide removes the round's tweens. The
 * records last until releaseResource.
 */
#include "client/view/battle/BattleHeadView.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TweenMaker.h"
#include "client/view/ViewHost.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

using utils::TweenMaker;

namespace {

// Negative troops count as 0 and fractions are cut: 12.7 shows "12" and -3 shows "0".
std::string wholeNumber(double troops) {
  return std::to_string(static_cast<int64_t>(std::floor(std::max(troops, 0.0))));
}

}  // namespace

BattleHeadView::BattleHeadView() : View(Key) {
  mLayer = Constants::LayerUI2;
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
}

std::string BattleHeadView::headTexture(int figure) {
  return "commonHead_" + utils::StringFomart::intToString(figure, 3);
}

void BattleHeadView::setHead(int n, int figure) {
  side(n).head = figure;
  if (control()) loadHead(n);
}

void BattleHeadView::setName(int n, const std::string& name) {
  side(n).name = name;
  if (control()) show(n);
}

void BattleHeadView::setLv(int n, unsigned level) {
  side(n).level = level;
  if (control()) show(n);
}

void BattleHeadView::setMaxBlood(int n, double maximum) {
  side(n).maximum = maximum;
  if (control()) show(n);
}

void BattleHeadView::setBlood(int n, double troops) {
  side(n).troops = troops;
  if (control()) show(n);
}

void BattleHeadView::hurt(int n, double loss) {
  auto& bar = n == 1 ? mPrgBlood1 : mPrgBlood2;
  auto& label = n == 1 ? mLabelBlood1 : mLabelBlood2;
  const double current = side(n).troops.value_or(bar->value());
  const double target = std::max(LeastBar, current - loss);
  // The end value is stored at once, ahead of the animation, so hits in quick succession add up:
  // from 1000, losses of 300 and 200 give 700 and then 500, as long as LeastBar lies below these.
  side(n).troops = target;
  if (!control()) return;
  TweenMaker::makePrgTween(bar.ptr(), target, HurtSeconds);
  TweenMaker::makeNumLabelTween(label.ptr(), target, nullptr, nullptr, HurtSeconds);
}

void BattleHeadView::playRound(unsigned round, std::function<void()> onComplete) {
  mLabelRound->setText(std::to_string(round));
  // Playback waits for this callback: without the animation it goes on.
  const uint32_t id = TweenMaker::makeTweensByNameOrEnd({mLabelRound.ptr()}, "FightRound",
                                                        whileBuilt([this, onComplete](uint32_t id) {
                                                          // A finished tween drops its own id, so mTweens
                                                          // keeps just those that onViewHide still has to
                                                          // remove.
                                                          std::erase(mTweens, id);
                                                          if (onComplete) onComplete();
                                                        }),
                                                        "BattleHeadView");
  if (id != 0) mTweens.push_back(id);
}

// Writes the fields that have been given; one not yet set leaves its control's content alone. An n
// of 1 picks the first side's controls and any other value the second's.
void BattleHeadView::show(int n) {
  const Side& s = side(n);
  auto& name = n == 1 ? mLabelName1 : mLabelName2;
  auto& lv = n == 1 ? mLabelLv1 : mLabelLv2;
  auto& bar = n == 1 ? mPrgBlood1 : mPrgBlood2;
  auto& blood = n == 1 ? mLabelBlood1 : mLabelBlood2;
  if (s.name) name->setText(*s.name);
  if (s.level) lv->setText("lv." + std::to_string(*s.level));
  bar->setMinimum(0);
  if (s.maximum) bar->setMaximum(*s.maximum);
  if (s.troops) {
    bar->setValue(*s.troops);
    blood->setText(wholeNumber(*s.troops));
  }
}

void BattleHeadView::loadHead(int n) {
  const auto& figure = side(n).head;
  if (!figure) return;
  const std::string name = headTexture(*figure);
  auto& image = n == 1 ? mImgHead1 : mImgHead2;
  ViewHost* viewHost = host();
  if (!viewHost) {
    image->setSourceName(name);
    return;
  }
  // The hold is kept in mHeadTextures until releaseResource; the image is given its name in the
  // callback rather than here.
  mHeadTextures.push_back(viewHost->holdTextures(
      {name}, whileBuilt([image = image.ptr(), name] { image->setSourceName(name); })));
}

void BattleHeadView::initSubControls() {
  for (auto* slot :
       {&mImg_P1State1, &mImg_P1State2, &mImg_P1State3, &mImg_P1State4, &mImg_P1State5,
        &mImg_P2State1, &mImg_P2State2, &mImg_P2State3, &mImg_P2State4, &mImg_P2State5})
    (*slot)->visible = false;
  // The round label turns about its own centre, where the layout put it.
  mRoundShiftX = mLabelRound->width() / 2;
  mRoundShiftY = mLabelRound->height() / 2;
  // Moving the pivot alone would shift the label, so its position moves by the same amount: a 40
  // by 20 label at 100, 50 gets pivot 20, 10 and position 120, 60.
  mLabelRound->pivotX = mRoundShiftX;
  mLabelRound->pivotY = mRoundShiftY;
  mLabelRound->x += mRoundShiftX;
  mLabelRound->y += mRoundShiftY;
  for (int n : {1, 2}) {
    show(n);
    loadHead(n);
  }
}

void BattleHeadView::disposeSubControls() {
  mLabelRound->pivotX = 0;
  mLabelRound->pivotY = 0;
  // The stored shifts are taken off, not half the present size, which may differ after new text;
  // this undoes exactly what initSubControls added.
  mLabelRound->x -= mRoundShiftX;
  mLabelRound->y -= mRoundShiftY;
  mRoundShiftX = mRoundShiftY = 0;
}

void BattleHeadView::onViewShow() { mLabelRound->setText("0"); }

void BattleHeadView::onViewHide() {
  // The list is emptied before the loop, so a callback that erases from mTweens during a removal
  // cannot disturb the iteration.
  for (uint32_t id : std::exchange(mTweens, {})) TweenMaker::removeTween(id);
}

void BattleHeadView::releaseResource() {
  mHeadTextures.clear();
  // The next fight fills the view afresh.
  mSides = {};
  View::releaseResource();
}

}  // namespace quorvel::view
