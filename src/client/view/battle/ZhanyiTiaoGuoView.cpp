/*
 * Puts the skip button's view on the top layer and fades it in and out.
 */
#include "client/view/battle/ZhanyiTiaoGuoView.h"

#include "client/Constants.h"

namespace quorvel::view {

ZhanyiTiaoGuoView::ZhanyiTiaoGuoView() : View(Key) {
  mLayer = Constants::LayerTop;
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
}

}  // namespace quorvel::view
