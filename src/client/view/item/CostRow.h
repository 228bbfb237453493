#pragma once
// One cost row of the advance and refine screens, found by its number n in
// its panel: "Lab_Item"n, "Img_Item"n, "Lab_ItemNum"n and, where the screen
// has them, the stars "Panel_ItemXing"n.
#include <string>

#include "platform/ui/Panel.h"

namespace quorvel::view::item {

struct CostRowLook {
  std::string enoughStyle;
  std::string shortStyle;
};

void fillCostRow(platform::ui::Panel& panel, int n, const std::string& name, int count, int icon,
                 int quality, bool enough, const CostRowLook& look);

}  // namespace quorvel::view::item
