/*
 * Shows which kinds of award a city gives and counts down the time left. initSubControls reads
 * leftToMidnight and starts the counter on its label, so that callback must be set before the view
 * is built. setAwards turns three flags into icon and text pairs and writes them through setSlot,
 * blanking the slots left over.
 */
#include "client/view/city/GongChengJiangLiView.h"

#include <utility>
#include <vector>

#include "client/Constants.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::view::city {

GongChengJiangLiView::GongChengJiangLiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  // These three names are the icons setAwards uses; a change there needs the same change here.
  addPreloadResource("uiHead_999");
  addPreloadResource("Icon_item_0012_112x112");
  addPreloadResource("Icon_item_4002_112x112");
}

void GongChengJiangLiView::initSubControls() {
  mCounter.setHideAfterCD(false);
  mCounter.setLabel(mLable_Daojishi.ptr());
  mCounter.setLeftTime(leftToMidnight ? leftToMidnight() : 0);
}

void GongChengJiangLiView::disposeSubControls() { mCounter.dispose(); }

void GongChengJiangLiView::setSlot(int index, const std::string& icon, const std::string& text) {
  platform::ui::Panel* slots[] = {mPan_LiBao1.ptr().get(), mPan_LiBao2.ptr().get(),
                                  mPan_LiBao3.ptr().get(), mPan_LiBao4.ptr().get()};
  if (index < 0 || index >= Slots) return;
  // The inner panel is looked up as "Pan_LiBao1" in whichever slot is being filled, not by the
  // slot's own number.
  auto inner = std::dynamic_pointer_cast<platform::display::Container>(
      slots[index]->getChildByName("Pan_LiBao1"));
  if (!inner) return;
  if (auto image =
          std::dynamic_pointer_cast<platform::ui::ImageLoader>(inner->getChildByName("Img_Tubiao")))
    image->setSourceName(icon);
  if (auto what =
          std::dynamic_pointer_cast<platform::ui::Label>(inner->getChildByName("Lab_NeiRong")))
    what->setText(text);
  // Only the visibility changes here: an empty text hides the amount along with the cleared slot.
  if (auto amount = inner->getChildByName("Lab_ShuLiang")) amount->visible = !text.empty();
}

void GongChengJiangLiView::setAwards(bool generals, bool equips, bool gems) {
  // Without textOf the key itself is shown.
  auto text = [this](const char* key) { return textOf ? textOf(key) : std::string(key); };
  // Kinds are packed from the left: with equips and gems but no generals, slot 0 gets equips, slot
  // 1 gems, and slots 2 and 3 are blanked.
  std::vector<std::pair<std::string, std::string>> kinds;
  if (generals) kinds.emplace_back("uiHead_999", text("AttackCityAward1"));
  if (equips) kinds.emplace_back("Icon_item_0012_112x112", text("AttackCityAward2"));
  if (gems) kinds.emplace_back("Icon_item_4002_112x112", text("AttackCityAward3"));
  for (int i = 0; i < Slots; ++i) {
    if (i < static_cast<int>(kinds.size()))
      setSlot(i, kinds[static_cast<size_t>(i)].first, kinds[static_cast<size_t>(i)].second);
    else
      setSlot(i, "", "");
  }
}

}  // namespace quorvel::view::city
