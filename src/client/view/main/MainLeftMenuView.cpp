#include "client/view/main/MainLeftMenuView.h"

#include <algorithm>

#include "client/view/ViewHost.h"

#include "client/view/components/Blinker.h"
#include "client/view/task/GuideArrow.h"
#include "platform/display/filters/ColorFilter.h"

namespace quorvel::view {

namespace {
std::unique_ptr<components::Blinker> blinkerOf(std::shared_ptr<platform::display::DisplayObject> o,
                                               double brightness) {
  auto brighter = std::make_shared<platform::display::ColorFilter>();
  brighter->setBrightness(brightness);
  return std::make_unique<components::Blinker>(std::move(o), MainLeftMenuView::ChatBlinkInterval,
                                               std::move(brighter));
}
}  // namespace

MainLeftMenuView::MainLeftMenuView() : MainBarView(Key) {}

MainLeftMenuView::~MainLeftMenuView() = default;

const Bound<platform::ui::Button>& MainLeftMenuView::taskButton(int slot) const {
  const Bound<platform::ui::Button>* all[] = {&mBtn_Task1, &mBtn_Task2, &mBtn_Task3};
  return *all[slot];
}

const Bound<platform::ui::ImageLoader>& MainLeftMenuView::checkMark(int slot) const {
  const Bound<platform::ui::ImageLoader>* all[] = {&mImg_DuiGou1, &mImg_DuiGou2, &mImg_DuiGou3};
  return *all[slot];
}

void MainLeftMenuView::initSubControls() {
  MainBarView::initSubControls();
  // Empty until the controller fills them.
  for (int i = 0; i < TaskSlots; ++i) setTask(i, 0, "", false);
}

void MainLeftMenuView::disposeSubControls() {
  // The blinkers and arrows would hold on to the released buttons.
  for (auto& slot : mSlots) {
    if (slot.blinker) slot.blinker->stop();
    if (slot.arrow) slot.arrow->removeFromParent();
    slot = Slot{};
  }
  if (mChatBlinker) mChatBlinker->stop();
  mChatBlinker.reset();
}

void MainLeftMenuView::setTask(int i, int task, const std::string& name, bool finished) {
  if (i < 0 || i >= TaskSlots) return;
  Slot& slot = mSlots[static_cast<size_t>(i)];
  const auto& button = taskButton(i);
  if (!button.bound()) return;
  if (!slot.blinker)
    slot.blinker = blinkerOf(button.ptr(), TaskBlinkBrightness);
  else
    slot.blinker->setObject(button.ptr());
  if (name.empty()) {
    slot.blinker->stop();
    button->visible = false;
    checkMark(i)->visible = false;
    slot.task = 0;
    if (slot.arrow) slot.arrow->removeFromParent();
    return;
  }
  button->visible = true;
  button->setLabel(name);
  slot.task = task;
  checkMark(i)->visible = finished;
  if (!finished) {
    slot.blinker->stop();
    if (slot.arrow) slot.arrow->removeFromParent();
    return;
  }
  slot.blinker->start();
  if (!slot.arrow) {
    slot.arrow = std::make_shared<task::GuideArrow>();
    slot.arrow->setDirection(task::GuideArrow::DIRECTION_LEFT);
  }
  // Pointing left at the slot's right edge.
  slot.arrow->x = button->x + button->width();
  slot.arrow->y = button->y + button->height() / 2;
  if (!control()) return;
  control()->addChild(slot.arrow);
  // No higher than the slot, as turned: the three slots' arrows lie one under
  // the other, not over each other.
  const double high = slot.arrow->getBounds(control().get()).height / slot.arrow->scaleY;
  if (high > 0) slot.arrow->setScale(std::min(1.0, (button->height() - 4) / high));
}

int MainLeftMenuView::taskOf(int slot) const {
  return slot >= 0 && slot < TaskSlots ? mSlots[static_cast<size_t>(slot)].task : 0;
}

bool MainLeftMenuView::taskBlinking(int slot) const {
  if (slot < 0 || slot >= TaskSlots) return false;
  const auto& b = mSlots[static_cast<size_t>(slot)].blinker;
  return b && b->isBlinking();
}

bool MainLeftMenuView::taskArrowShown(int slot) const {
  if (slot < 0 || slot >= TaskSlots) return false;
  const auto& a = mSlots[static_cast<size_t>(slot)].arrow;
  return a && a->parent();
}

void MainLeftMenuView::onTaskPressed(int slot) {
  if (onBtnTask) onBtnTask(taskOf(slot));
}

void MainLeftMenuView::setChatBtnBlink(bool blink) {
  if (!blink) {
    if (mChatBlinker) mChatBlinker->stop();
    return;
  }
  // A blinker made while the tree is released would keep blinking the
  // stand-in after the next build.
  if (!mBtnChat.bound()) return;
  if (!mChatBlinker) mChatBlinker = blinkerOf(mBtnChat.ptr(), ChatBlinkBrightness);
  if (!mChatBlinker->isBlinking()) mChatBlinker->start();
}

bool MainLeftMenuView::chatBtnBlinking() const {
  return mChatBlinker && mChatBlinker->isBlinking();
}

void MainLeftMenuView::onChatPressed() {
  // The handler may open screens that close this one: nothing of the view
  // is touched after it.
  setChatBtnBlink(false);
  if (onBtnChat) onBtnChat();
}

}  // namespace quorvel::view
