#include "client/view/main/MainRightMenuView.h"

#include "client/objects/Effect.h"

namespace quorvel::view {

MainRightMenuView::MainRightMenuView()
    : FoldOutMenu(Key, "GearRightMenuOpen", "GearRightMenuClose") {}

MainRightMenuView::~MainRightMenuView() = default;

// Never shown; it stays in the tree (hidden) so that its wiring holds.
void MainRightMenuView::hideLianMeng() {
  mBtnLianMeng->setEnabled(false);
  mBtnLianMeng->visible = false;
}

void MainRightMenuView::initSubControls() {
  FoldOutMenu::initSubControls();
  hideLianMeng();
}

std::vector<std::shared_ptr<platform::ui::Button>> MainRightMenuView::foldingButtons() {
  hideLianMeng();
  return {mBtnChongZhi.ptr(), mBtnHuoYue.ptr(), mBtnHuoDong.ptr()};
}

void MainRightMenuView::showHuoDongEffect(bool show) {
  if (show && !mHighlight && mBtnHuoDong.bound()) {
    mHighlight = objects::Effect::create("tips");
    mHighlight->setAutoDispose(false);
    mHighlight->x = (mBtnHuoDong->width() - HighlightSize) / 2;
    mHighlight->y = (mBtnHuoDong->height() - HighlightSize) / 2;
    mHighlight->touchable = false;
    // Under the button's skin and label: it shines round the button, whose
    // name stays readable.
    mBtnHuoDong->addChildAt(mHighlight, 0);
    mHighlight->play(nullptr, true);
  } else if (!show && mHighlight) {
    mHighlight->release(true);
    mHighlight.reset();
  }
}

void MainRightMenuView::onViewHide() {
  showHuoDongEffect(false);
  FoldOutMenu::onViewHide();
}

void MainRightMenuView::disposeSubControls() {
  showHuoDongEffect(false);
  FoldOutMenu::disposeSubControls();
}

}  // namespace quorvel::view
