#include "client/view/main/MainLeftMenuView.h"

#include "client/view/components/Blinker.h"
#include "platform/display/filters/ColorFilter.h"

namespace quorvel::view {

MainLeftMenuView::MainLeftMenuView() : MainBarView(Key) {}

MainLeftMenuView::~MainLeftMenuView() = default;

void MainLeftMenuView::disposeSubControls() {
  // The blinker would hold on to the released button.
  if (mChatBlinker) mChatBlinker->stop();
  mChatBlinker.reset();
}

void MainLeftMenuView::setChatBtnBlink(bool blink) {
  if (!blink) {
    if (mChatBlinker) mChatBlinker->stop();
    return;
  }
  // A blinker made while the tree is released would keep blinking the
  // stand-in after the next build.
  if (!mBtn_Chat.bound()) return;
  if (!mChatBlinker) {
    auto brighter = std::make_shared<platform::display::ColorFilter>();
    brighter->setBrightness(ChatBlinkBrightness);
    mChatBlinker = std::make_unique<components::Blinker>(mBtn_Chat.ptr(), ChatBlinkInterval,
                                                         std::move(brighter));
  }
  if (!mChatBlinker->isBlinking()) mChatBlinker->start();
}

bool MainLeftMenuView::chatBtnBlinking() const {
  return mChatBlinker && mChatBlinker->isBlinking();
}

void MainLeftMenuView::setBtnJiHuoMaVisible(bool visible) { mBtn_JiHuoMa->visible = visible; }

void MainLeftMenuView::onChatPressed() {
  // The handler may open screens that close this one: nothing of the view
  // is touched after it.
  setChatBtnBlink(false);
  if (onBtnChat) onBtnChat();
}

}  // namespace quorvel::view
