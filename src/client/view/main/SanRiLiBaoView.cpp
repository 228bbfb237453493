/*
 * Fills three gift slots and tells whether a slot's lock shows. A slot is spread over separately
 * bound controls, so small accessors pick the head, radio and button for an index, and inHead
 * finds the pictures and texts inside a head by name. initSubControls rearranges the locks once;
 * setItem and lockShown then rely on that arrangement.
 */
#include "client/view/main/SanRiLiBaoView.h"

#include "client/view/components/Helper.h"
#include "client/view/main/Pictures.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

SanRiLiBaoView::SanRiLiBaoView() : View(Key) {}

// Unchecked: i must be 0 to 2, which the public methods test before they come here. Index 0 stands
// for the control whose name ends in 1.
const Bound<platform::ui::Panel>& SanRiLiBaoView::head(int i) const {
  const Bound<platform::ui::Panel>* all[] = {&mPanel_WujiangHead1, &mPanel_WujiangHead2,
                                             &mPanel_WujiangHead3};
  return *all[i];
}

const Bound<platform::ui::Radio>& SanRiLiBaoView::radio(int i) const {
  const Bound<platform::ui::Radio>* all[] = {&mRadio_WuJiang1, &mRadio_WuJiang2, &mRadio_WuJiang3};
  return *all[i];
}

const Bound<platform::ui::Button>& SanRiLiBaoView::button(int i) const {
  const Bound<platform::ui::Button>* all[] = {&mBtn_LingJiang1, &mBtn_LingJiang2, &mBtn_LingJiang3};
  return *all[i];
}

template <typename C>
std::shared_ptr<C> SanRiLiBaoView::inHead(int i, const char* name) const {
  // Null when the head has no such child or it is of another type, so the callers test the result.
  return std::dynamic_pointer_cast<C>(head(i)->getChildByName(name));
}

void SanRiLiBaoView::initSubControls() {
  View::initSubControls();
  for (int i = 0; i < Gifts; ++i) {
    // The radio only displays which gift is claimable; the player can't switch it.
    radio(i)->touchable = false;
    // The layout nests the lock in the portrait; in the head panel at the
    // same place it stays above the portrait.
    auto portrait = inHead<platform::ui::ImageLoader>(i, "Img_Head");
    if (!portrait) continue;
    if (auto lock = portrait->getChildByName("Img_Lock")) {
      // Turns the lock's position from the portrait's coordinates into the head's: a portrait at x
      // 10 with a lock at x 4 gives 14.
      lock->x += portrait->x;
      lock->y += portrait->y;
      head(i)->addChild(lock);
    }
  }
}

void SanRiLiBaoView::setItem(int i, int icon, int quality, const std::string& name, bool active,
                             bool lock) {
  if (i < 0 || i >= Gifts) return;
  button(i)->setEnabled(active);
  radio(i)->setSelected(active);
  if (auto portrait = inHead<platform::ui::ImageLoader>(i, "Img_Head"))
    portrait->setSourceName(main::generalHeadName(icon));
  // Looked for directly in the head, because initSubControls moved it there.
  if (auto lockPicture = head(i)->getChildByName("Img_Lock")) lockPicture->visible = lock;
  if (auto label = inHead<platform::ui::Label>(i, "Label_Name")) label->setText(name);
  if (auto stars = inHead<platform::display::Container>(i, "Panel_Wujiangxingxing"))
    components::Helper::setQualityStars(*stars, quality);
}

bool SanRiLiBaoView::lockShown(int i) const {
  if (i < 0 || i >= Gifts) return false;
  auto lock = head(i)->getChildByName("Img_Lock");
  return lock && lock->visible;
}

void SanRiLiBaoView::releaseResource() {
  for (int i = 0; i < Gifts; ++i)
    if (auto portrait = inHead<platform::ui::ImageLoader>(i, "Img_Head"))
      portrait->setSource(nullptr);
  View::releaseResource();
}

}  // namespace quorvel::view
