#pragma once
// One offer of the trade office in its list: the cell "Pan_ShangMaoFuHeZi"
// of the layout "ShangMaoFuHeZi", built once and filled from whatever offer
// the row shows; an empty slot hides its content, and the frame shows the
// selection.
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::shop {

// What a row shows of an offer, as the controller fills it.
struct ShopOffer {
  bool empty = true;
  bool isGeneral = false;
  std::string name, attrName;
  int attrValue = 0;
  int picture = 0;  // the general's figure or the item's icon
  int quality = 0;
  int num = 0;
  bool isCostGold = false;
  int price = 0;
};

class ShopItemRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr const char* LayoutName = "ShangMaoFuHeZi";
  static constexpr const char* PartName = "Pan_ShangMaoFuHeZi";
  ShopItemRenderer();
  std::string nameShown() const;

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;
  void onRemovedFromStage() override;

 private:
  template <typename C>
  std::shared_ptr<C> part(const char* name) const;
  void showContent(bool show);

  std::shared_ptr<platform::display::Container> mRoot;
  int mSelectedShown = -1;
};

}  // namespace quorvel::view::shop
