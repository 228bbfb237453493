/*
 * Sets the defaults of the bars; a derived constructor runs later and can replace them, as
 * FoldOutMenu does.
 */
#include "client/view/main/MainBarView.h"

#include "client/Constants.h"

namespace quorvel::view {

MainBarView::MainBarView(std::string key) : View(std::move(key)) {
  mLayer = Constants::LayerUI1;
  mBatchCloseFlags = 0;
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
}

}  // namespace quorvel::view
