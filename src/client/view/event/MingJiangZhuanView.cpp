/*
 * Fills five slot buttons whose labels and pictures are looked up by name inside each button, not
 * bound as members. At setup initSubControls moves each done mark out of the head picture and into
 * the button itself. setFamous depends on that move, because it looks for the mark among the
 * button's own children.
 */
#include "client/view/event/MingJiangZhuanView.h"

#include <algorithm>

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::view::event {

namespace {
// Gives null both when no child has the name and when it is of another type, so callers test one
// result.
template <typename C>
std::shared_ptr<C> child(platform::ui::Button& button, const char* name) {
  return std::dynamic_pointer_cast<C>(button.getChildByName(name));
}
}  // namespace

MingJiangZhuanView::MingJiangZhuanView() : View(Key) {}

platform::ui::Button* MingJiangZhuanView::slotButton(int slot) const {
  switch (slot) {
    case 1:
      return mBtn_Liebiao1.ptr().get();
    case 2:
      return mBtn_Liebiao2.ptr().get();
    case 3:
      return mBtn_Liebiao3.ptr().get();
    case 4:
      return mBtn_Liebiao4.ptr().get();
    case 5:
      return mBtn_Liebiao5.ptr().get();
    default:
      return nullptr;
  }
}

void MingJiangZhuanView::initSubControls() {
  View::initSubControls();
  markPaid(*mBtn_ZengJia);
  markPaid(*mBtn_ShuaXin);
  // The layout nests the done mark in the head; in the button, at the same
  // place, it lies over the head.
  for (int slot = 1; slot <= Slots; ++slot) {
    auto* button = slotButton(slot);
    auto head = child<platform::display::Container>(*button, "Img_Head");
    if (!head) continue;
    if (auto mark = head->getChildByName("Img_WanCheng")) {
      // The mark's position was relative to the head, so the head's own is added: a mark at 5 in a
      // head at 20 lands at 25 in the button.
      mark->x += head->x;
      mark->y += head->y;
      button->addChild(mark);
      mark->visible = false;
    }
  }
}

void MingJiangZhuanView::setFamous(int slot, const Famous& f) {
  auto* button = slotButton(slot);
  if (!button) return;
  // A finished general cannot be tapped again until a later call passes done as false.
  button->setEnabled(!f.done);
  if (auto mark = button->getChildByName("Img_WanCheng")) mark->visible = f.done;
  if (auto l = child<platform::ui::Label>(*button, "Label_Name")) l->setText(f.name);
  if (auto l = child<platform::ui::Label>(*button, "Label_Level"))
    l->setText(std::to_string(f.exp));
  if (auto l = child<platform::ui::Label>(*button, "Label_YongWu"))
    l->setText(std::to_string(f.money));
  if (auto l = child<platform::ui::Label>(*button, "Label_ZhiMou"))
    l->setText(std::to_string(f.itemNum));
  if (auto head = child<platform::ui::ImageLoader>(*button, "Img_Head"))
    head->setSourceName(main::generalHeadName(f.figure));
  // The picture name carries the star count, capped at five: 3 gives "Icon_star_shu3", 7 gives
  // "Icon_star_shu5". Zero or less clears the picture.
  if (auto stars = child<platform::ui::ImageLoader>(*button, "Img_Star"))
    stars->setSourceName(f.stars > 0 ? "Icon_star_shu" + std::to_string(std::min(5, f.stars))
                                     : std::string());
}

}  // namespace quorvel::view::event
