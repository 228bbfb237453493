/*
 * Shows a data-pack badge for the value 50 or 100 and hides it for other values. setLiuLiang
 * switches the backing, picture and both texts together and records the value shown, and
 * initSubControls uses it to start with no badge.
 */
#include "client/view/shop/MainLiuLiangView.h"

#include "client/Constants.h"

namespace quorvel::view::shop {

MainLiuLiangView::MainLiuLiangView() : View(Key) {
  mLayer = Constants::LayerUI1;
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
  // Only a forced batch close takes it: it goes with the main screen's bars.
  mBatchCloseFlags = 0;
  touchable = false;
}

void MainLiuLiangView::initSubControls() {
  mPanel_Di->touchable = false;
  mImg_LiuLiang->touchable = false;
  mLabel_TiShi->touchable = false;
  mLabel_TiShi1->visible = false;
  mImg_LiuLiang->setSource(nullptr);
  setLiuLiang(0);
}

void MainLiuLiangView::setLiuLiang(int value) {
  const bool shown = value == 50 || value == 100;
  // A value such as 75 is recorded as 0, so shownValue tells what is displayed, not what was
  // passed.
  mShown = shown ? value : 0;
  if (shown)
    mImg_LiuLiang->setSourceName(value == 100 ? "Icon_LiuLiangBao_100M" : "Icon_LiuLiangBao_50M");
  else
    mImg_LiuLiang->setSource(nullptr);
  mPanel_Di->visible = shown;
  mImg_LiuLiang->visible = shown;
  mLabel_TiShi->visible = shown;
  mLabel_TiShi1->visible = shown;
}

}  // namespace quorvel::view::shop
