#include "client/view/main/MainLeftMenuView.h"

#include "client/view/components/Blinker.h"
#include "client/view/components/ColorFilter.h"
#include "platform/ui/Button.h"

namespace quorvel::view {

MainLeftMenuView::MainLeftMenuView() : MainBarView("MainLeftMenu") {}

MainLeftMenuView::~MainLeftMenuView() = default;

const ViewBindingsOf<MainLeftMenuView>& MainLeftMenuView::bindings() {
  static const ViewBindingsOf<MainLeftMenuView> table{
      {"Btn_Chat", &MainLeftMenuView::mBtn_Chat},
      {"Btn_JiHuoMa", &MainLeftMenuView::mBtn_JiHuoMa},
  };
  return table;
}

void MainLeftMenuView::initSubControls() { bindings().bind(*this, *control(), name); }

void MainLeftMenuView::disposeSubControls() {
  // The blinker would hold on to the released button.
  if (mChatBlinker) mChatBlinker->stop();
  mChatBlinker.reset();
  bindings().clear(*this);
}

void MainLeftMenuView::setChatBtnBlink(bool blink) {
  if (!blink) {
    if (mChatBlinker) mChatBlinker->stop();
    return;
  }
  if (!mBtn_Chat) return;
  if (!mChatBlinker) {
    auto brighter = std::make_shared<components::ColorFilter>();
    brighter->setBrightness(ChatBlinkBrightness);
    mChatBlinker =
        std::make_unique<components::Blinker>(mBtn_Chat, ChatBlinkInterval, std::move(brighter));
  }
  if (!mChatBlinker->isBlinking()) mChatBlinker->start();
}

bool MainLeftMenuView::chatBtnBlinking() const {
  return mChatBlinker && mChatBlinker->isBlinking();
}

void MainLeftMenuView::setBtnJiHuoMaVisible(bool visible) {
  if (mBtn_JiHuoMa) mBtn_JiHuoMa->visible = visible;
}

void MainLeftMenuView::onBtnTriggered(platform::display::DisplayObject& target) {
  // The handlers may open screens that close this one: nothing of the view
  // is touched after them.
  if (mBtn_Chat && &target == mBtn_Chat.get()) {
    setChatBtnBlink(false);
    if (onBtnChat) onBtnChat();
    return;
  }
  if (mBtn_JiHuoMa && &target == mBtn_JiHuoMa.get()) {
    if (onBtnJiHuoMa) onBtnJiHuoMa();
    return;
  }
  MainBarView::onBtnTriggered(target);
}

}  // namespace quorvel::view
