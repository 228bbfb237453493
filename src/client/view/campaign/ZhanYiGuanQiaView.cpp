/*
 * Builds a ZhanYiGroup for each bound stage panel, passes their taps on through onBtnGuanQia and
 * fills one stage per setGuanQia call. The groups and the blinker live only between
 * initSubControls and disposeSubControls; outside that time setGuanQia does nothing and group()
 * gives null. One blinker is shared by the stages, so at most one button blinks through it.
 */
#include "client/view/campaign/ZhanYiGuanQiaView.h"

#include "client/Constants.h"
#include "platform/display/filters/ColorFilter.h"

namespace quorvel::view::campaign {

ZhanYiGuanQiaView::ZhanYiGuanQiaView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("zhanyi");
  // The beginner's guide points at the stage buttons by these names.
  for (int i = 0; i < Stages; ++i)
    registerMember("mBtn_Guanqia" + std::to_string(i + 1), [this, i] {
      // The group is looked up when the member is asked for, since none exists yet in the
      // constructor.
      return mGroups[static_cast<size_t>(i)]
                 ? std::static_pointer_cast<platform::display::DisplayObject>(
                       mGroups[static_cast<size_t>(i)]->button())
                 : nullptr;
    });
}

void ZhanYiGuanQiaView::initSubControls() {
  for (int i = 0; i < Stages; ++i) {
    auto& panel = mPanel_Guanqia[static_cast<size_t>(i)];
    auto g = std::make_unique<ZhanYiGroup>(i, panel.ptr());
    g->onBtnGuanqia = whileBuilt([this](int index) {
      if (onBtnGuanQia) onBtnGuanQia(index);
    });
    mGroups[static_cast<size_t>(i)] = std::move(g);
  }
}

void ZhanYiGuanQiaView::disposeSubControls() {
  // The blinker holds a group's button, so it is stopped before the groups go.
  if (mBlinker) mBlinker->stop();
  mBlinker.reset();
  for (auto& g : mGroups) g.reset();
}

const ZhanYiGroup* ZhanYiGuanQiaView::group(int index) const {
  return index >= 0 && index < Stages ? mGroups[static_cast<size_t>(index)].get() : nullptr;
}

const platform::display::DisplayObject* ZhanYiGuanQiaView::blinking() const {
  return mBlinker && mBlinker->isBlinking() ? mBlinker->object().get() : nullptr;
}

void ZhanYiGuanQiaView::setGuanQia(int index, int btnType, int star, const std::string& name,
                                   bool enable, bool blink) {
  if (index < 0 || index >= Stages || !mGroups[static_cast<size_t>(index)]) return;
  auto& g = *mGroups[static_cast<size_t>(index)];
  g.setBtnType(btnType);
  g.setStar(star);
  g.setZhanYiName(name);
  g.setEnabled(enable);
  // Turning blink off touches the blinker only when it sits on this stage. Filling in order with
  // stage 3 blinking and 4 to 9 not therefore leaves stage 3 blinking.
  if (blink) {
    if (!mBlinker) {
      auto filter = std::make_shared<platform::display::ColorFilter>();
      filter->setBrightness(0.2);
      mBlinker = std::make_unique<components::Blinker>(g.button(), 0.5, filter);
    } else if (mBlinker->object() != g.button()) {
      mBlinker->stop();
      mBlinker->setObject(g.button());
    }
    mBlinker->start();
  } else if (mBlinker && mBlinker->object() == g.button()) {
    mBlinker->stop();
    mBlinker->setObject(nullptr);
  }
}

}  // namespace quorvel::view::campaign
