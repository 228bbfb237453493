#include "client/view/main/MainGearMenuView.h"

#include "client/view/ViewHost.h"

#include "client/view/components/Gear.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view {

MainGearMenuView::MainGearMenuView() : MainBarView(Key) {
  mAutoReleaseControlWhenClose = false;
  // The beginner's guide points at the gear.
  registerMember("mBtnGear", [this] { return platform::display::DisplayObjectPtr(mBtnGear); });
}

MainGearMenuView::~MainGearMenuView() = default;

void MainGearMenuView::initSubControls() {
  MainBarView::initSubControls();
  if (!control()) return;
  mBtnGear = std::make_shared<components::Gear>(
      [](const std::string& name) { return host() ? host()->getTexture(name) : nullptr; });
  mBtnGear->name = "BtnGear";
  mBtnGear->x = GearX;
  mBtnGear->y = GearY;
  // The wheel turning is its feedback: no press sound, no scaling.
  mBtnGear->extraData["noeffect"] = true;
  control()->addChild(mBtnGear);
}

void MainGearMenuView::initEvent() {
  MainBarView::initEvent();
  if (!mBtnGear) return;
  // The gear flips its own drawing on the press, then the menus follow.
  controlScope() +=
      mBtnGear->addEventListener(platform::ui::EVENT_TRIGGERED, [this](platform::display::Event&) {
        if (onBtnGear) onBtnGear();
      });
}

void MainGearMenuView::switchGearState() {
  if (mBtnGear) mBtnGear->switchState();
}

}  // namespace quorvel::view
