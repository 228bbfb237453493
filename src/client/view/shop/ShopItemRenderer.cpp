/*
 * Draws one shop offer in a list row built from a layout part. The constructor makes the cell
 * once, and onDataSet either hides the contents for an empty position or fills in texts, picture,
 * stars and currency icon, then updates the frame for the selection. Named controls are found
 * through part, which gives null for one the layout lacks, and the row skips it.
 */
#include "client/view/shop/ShopItemRenderer.h"

#include <algorithm>

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/main/Pictures.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

ShopItemRenderer::ShopItemRenderer() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  // Without a host or a layout part an empty container takes the cell's place, since part uses
  // mRoot unchecked.
  if (!mRoot) mRoot = std::make_shared<platform::display::Container>();
  addChild(mRoot);
}

// Looks among the direct children first and then inside the "Pan_Kuang" frame, so callers need not
// know where a control sits.
template <typename C>
std::shared_ptr<C> ShopItemRenderer::part(const char* name) const {
  if (auto direct = std::dynamic_pointer_cast<C>(mRoot->getChildByName(name))) return direct;
  auto frame =
      std::dynamic_pointer_cast<platform::display::Container>(mRoot->getChildByName("Pan_Kuang"));
  return frame ? std::dynamic_pointer_cast<C>(frame->getChildByName(name)) : nullptr;
}

// The "Pan_Kuang" frame is not in the list, so a position without an offer still shows its empty
// box.
void ShopItemRenderer::showContent(bool show) {
  for (const char* name : {"Lab_ShuZi1", "Lab_ShuZi2", "Lab_JiaGe", "Lab_ShuXing", "Lab_WuPinMing",
                           "Ico_TongBi", "Img_Icon", "Img_Star", "Lab_ShuZhi"})
    if (auto o = part<platform::display::DisplayObject>(name)) o->visible = show;
}

void ShopItemRenderer::onDataSet() {
  const auto* offer = dataAs<ShopOffer>();
  if (!offer || offer->empty) {
    showContent(false);
    return;
  }
  // Needed because a reused row may have been hidden for an empty position before.
  showContent(true);
  auto text = [this](const char* name, const std::string& value) {
    if (auto l = part<platform::ui::Label>(name)) l->setText(value);
  };
  // Turns 0 into an empty text, prefix included, so an offer without an attribute value or a price
  // shows no "0".
  auto orEmpty = [](int v, const std::string& prefix = {}) {
    return v == 0 ? std::string() : prefix + std::to_string(v);
  };
  text("Lab_WuPinMing", offer->name);
  text("Lab_ShuXing", offer->attrName);
  // A value of 15 reads "+15" on an item and "15" on a general.
  text("Lab_ShuZi1", orEmpty(offer->attrValue, offer->isGeneral ? "" : "+"));
  text("Lab_ShuZi2", orEmpty(offer->price));
  // A single piece shows no number; three pieces show "3".
  text("Lab_ShuZhi", offer->num > 1 ? std::to_string(offer->num) : std::string());
  if (auto icon = part<platform::ui::ImageLoader>("Img_Icon"))
    icon->setSourceName(offer->isGeneral ? main::generalHeadName(offer->picture)
                                         : main::itemIconName(offer->picture));
  // Quality is capped at 5 for the picture name: 3 gives "Icon_star_heng3", 7 gives
  // "Icon_star_heng5", and 0 or less gives an empty name.
  if (auto stars = part<platform::ui::ImageLoader>("Img_Star"))
    stars->setSourceName(offer->quality > 0
                             ? "Icon_star_heng" + std::to_string(std::min(5, offer->quality))
                             : std::string());
  if (auto coin = part<platform::ui::ImageLoader>("Ico_TongBi"))
    coin->setSourceName(offer->isCostGold ? "Icon_gold" : "Icon_money");
  onSelectionChanged();
}

void ShopItemRenderer::onSelectionChanged() {
  auto frame = part<platform::ui::Panel>("Pan_Kuang");
  // Skips the work when the frame already shows this state, so refilling a row with new data does
  // not build another skin.
  if (!frame || mSelectedShown == static_cast<int>(selected())) return;
  mSelectedShown = selected() ? 1 : 0;
  auto skin = std::make_shared<platform::ui::ImageLoader>();
  skin->setSourceName(selected() ? "panel_iconBox112_select" : "panel_iconBox112_blue");
  skin->setSize(frame->width(), frame->height());
  frame->setBackgroundSkin(skin);
}

void ShopItemRenderer::onRemovedFromStage() {
  if (auto icon = part<platform::ui::ImageLoader>("Img_Icon")) icon->setSource(nullptr);
}

std::string ShopItemRenderer::nameShown() const {
  auto l = part<platform::ui::Label>("Lab_WuPinMing");
  // Visibility is checked because showContent(false) hides the label without clearing it; the text
  // of an earlier offer may still be in it.
  return l && l->visible ? l->text() : std::string();
}

}  // namespace quorvel::view::shop
