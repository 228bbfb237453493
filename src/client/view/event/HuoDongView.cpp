/*
 * Lets the player pick one of four radio tiles and keeps the enter button in step with the choice.
 * The toggle group holds the selection: initSubControls fills it, initEvent listens for its
 * changes, and selectedIndex reads it, giving -1 when the group is gone. The looping effect on the
 * last tile is made and released by showHuoDongEffect alone.
 */
#include "client/view/event/HuoDongView.h"

#include "client/objects/Effect.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::event {

namespace {
// Used to centre the effect: on a tile 300 wide it starts at x 25.
constexpr double EffectWidth = 250;
constexpr double EffectY = 200;
}  // namespace

HuoDongView::HuoDongView() : View(Key) {}
HuoDongView::~HuoDongView() = default;

platform::ui::Radio* HuoDongView::tile(int index) const {
  switch (index) {
    case 0:
      return mPan_HuoDong1.ptr().get();
    case 1:
      return mPan_HuoDong2.ptr().get();
    case 2:
      return mPan_HuoDong3.ptr().get();
    case 3:
      return mPan_HuoDong4.ptr().get();
    default:
      return nullptr;
  }
}

void HuoDongView::initSubControls() {
  View::initSubControls();
  // One group of the four in tile order, whatever the layout names.
  mGroup = std::make_shared<platform::ui::ToggleGroup>();
  // The order of joining gives the group index, so it must match the cases in tile().
  for (auto* radio : {&mPan_HuoDong1, &mPan_HuoDong2, &mPan_HuoDong3, &mPan_HuoDong4}) {
    (*radio)->extraData["noeffect"] = true;
    (*radio)->setSelected(false);
    (*radio)->setToggleGroup(mGroup);
  }
  // Clears whatever choice joining may have made. The button is then disabled directly, as the
  // listener that follows the selection is added in initEvent.
  mGroup->setSelectedIndex(-1);
  mBtn_JinRu->setEnabled(false);
  showHuoDongEffect(true);
}

void HuoDongView::initEvent() {
  View::initEvent();
  controlScope() += mGroup->addEventListener(
      platform::ui::EVENT_CHANGE, [this](auto&) { mBtn_JinRu->setEnabled(selectedIndex() >= 0); });
}

void HuoDongView::disposeSubControls() {
  // The effect is released while its tile is still bound; the tiles then leave the group before it
  // is dropped.
  showHuoDongEffect(false);
  for (auto* radio : {&mPan_HuoDong1, &mPan_HuoDong2, &mPan_HuoDong3, &mPan_HuoDong4})
    if (radio->bound()) (*radio)->setToggleGroup(nullptr);
  mGroup.reset();
  View::disposeSubControls();
}

int HuoDongView::selectedIndex() const { return mGroup ? mGroup->selectedIndex() : -1; }

void HuoDongView::setSelectedIndex(int index) {
  if (mGroup) mGroup->setSelectedIndex(index);
}

void HuoDongView::showHuoDongEffect(bool show) {
  auto* bossTile = tile(3);
  // Repeated calls are harmless: showing needs no effect present, hiding needs one.
  if (show && !mEffect && bossTile && mPan_HuoDong4.bound()) {
    mEffect = objects::Effect::create("bosstip");
    mEffect->setAutoDispose(false);
    mEffect->x = (bossTile->width() - EffectWidth) / 2;
    mEffect->y = EffectY;
    mEffect->touchable = false;
    bossTile->addChild(mEffect);
    mEffect->play(nullptr, true);
  } else if (!show && mEffect) {
    mEffect->release(true);
    mEffect.reset();
  }
}

}  // namespace quorvel::view::event
