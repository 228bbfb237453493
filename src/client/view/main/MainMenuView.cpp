/*
 * Keeps one flag per button of the row and rebuilds the row from those flags. A gate change goes
 * through gate, which switches the button, records the flag and calls layoutRow; the fold-out menu
 * gets the same set of buttons through rowButtons. The red mark is one image made in
 * initSubControls and moved on and off the formation button.
 */
#include "client/view/main/MainMenuView.h"

#include "client/view/ViewHost.h"

namespace quorvel::view {

MainMenuView::MainMenuView() : FoldOutMenu(Key, "GearBottomMenuOpen", "GearBottomMenuClose") {}

MainMenuView::~MainMenuView() = default;

// The order here is the row's order from the right and must agree with the Slot constants. The
// index is not checked.
const Bound<platform::ui::Button>& MainMenuView::slot(int i) const {
  const Bound<platform::ui::Button>* slots[] = {&mBtnSheZhi,    &mBtnZhanYi,  &mBtnBuZhen,
                                                &mBtnXiangQian, &mBtnHeCheng, &mBtnQiangHua,
                                                &mBtnBaoGuo,    &mBtnWuJiang};
  return *slots[i];
}

void MainMenuView::initSubControls() {
  FoldOutMenu::initSubControls();
  // The flags start true, so a first gate call with false finds a change to make.
  mVisible.fill(true);
  auto texture = host() ? host()->getTexture("Icon_TanHao_red") : nullptr;
  mTanHao = std::make_shared<platform::display::Image>(texture);
  mTanHao->x = 65;
  mTanHao->y = 7;
  // Presses on the mark have to reach the button beneath it.
  mTanHao->touchable = false;
}

void MainMenuView::disposeSubControls() {
  if (mTanHao) mTanHao->removeFromParent();
  mTanHao.reset();
  FoldOutMenu::disposeSubControls();
}

void MainMenuView::showBuZhenTanHao(bool allFull) {
  if (!mTanHao) return;
  if (allFull)
    mTanHao->removeFromParent();
  else if (mBtnBuZhen.bound())
    mBtnBuZhen->addChild(mTanHao);
}

bool MainMenuView::buZhenTanHaoShown() const { return mTanHao && mTanHao->parent(); }

void MainMenuView::gate(int i, bool enabled) {
  const auto& button = slot(i);
  if (button->isEnabled() == enabled) return;
  button->setEnabled(enabled);
  mVisible[static_cast<size_t>(i)] = enabled;
  layoutRow();
}

void MainMenuView::layoutRow() {
  if (!control() || !stage()) return;
  double x = RowRight;
  for (int i = 0; i < 8; ++i) {
    const auto& button = slot(i);
    if (!mVisible[static_cast<size_t>(i)]) {
      button->removeFromParent();
      continue;
    }
    // x moves on for shown buttons alone, which closes the gaps: with slots 3 to 5 out, slot 6
    // lands at 1043 - 3 * 128 = 659 instead of 275.
    button->x = x;
    control()->addChild(button.ptr());
    x -= RowStep;
  }
}

std::vector<std::shared_ptr<platform::ui::Button>> MainMenuView::rowButtons() const {
  std::vector<std::shared_ptr<platform::ui::Button>> out;
  for (int i = 0; i < 8; ++i)
    if (mVisible[static_cast<size_t>(i)] && slot(i)->isEnabled()) out.push_back(slot(i).ptr());
  return out;
}

}  // namespace quorvel::view
