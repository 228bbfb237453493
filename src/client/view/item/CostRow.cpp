/*
 * Fills one numbered row of a panel, looking its controls up by name on each call, so n = 2 writes
 * to "Lab_Item2" and its fellows. An empty name blanks the row: its controls hide and its stars
 * drop to 0. The label, image and amount are used untested, so the panel must hold them.
 */
#include "client/view/item/CostRow.h"

#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"

namespace quorvel::view::item {

void fillCostRow(platform::ui::Panel& panel, int n, const std::string& name, int count, int icon,
                 int quality, bool enough, const CostRowLook& look) {
  const std::string num = std::to_string(n);
  auto label = childOf<platform::ui::Label>(panel, "Lab_Item" + num);
  auto image = childOf<platform::ui::ImageLoader>(panel, "Img_Item" + num);
  auto amount = childOf<platform::ui::Label>(panel, "Lab_ItemNum" + num);
  const bool shown = !name.empty();
  label->visible = image->visible = amount->visible = shown;
  label->setText(name);
  amount->setText(std::to_string(count));
  setStyle(*amount, enough ? look.enoughStyle : look.shortStyle);
  showItemIcon(*image, shown ? icon : -5);
  // Looked up with a cast that may give null, since a row without stars is allowed.
  if (auto stars = std::dynamic_pointer_cast<platform::ui::Panel>(
          panel.getChildByName("Panel_ItemXing" + num))) {
    components::Helper::setQualityStars(*stars, shown ? quality : 0);
  }
}

}  // namespace quorvel::view::item
