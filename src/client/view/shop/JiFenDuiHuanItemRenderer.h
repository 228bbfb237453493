#pragma once
// One offer of the score exchange in its list: the cell "Pan_LiBao" of the
// screen's own layout, built once and filled from whatever offer the row
// shows; a position without an offer, or an offer without a general, shows
// an empty name, "0" and no head. The frame shows the selection.
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::shop {

// What a row shows of an offer, as the controller fills it.
struct ScoreOffer {
  bool present = false;  // false: no offer of this index has arrived
  int index = 0;
  int tid = 0;  // 0: no general
  std::string name;
  int head = 0;  // the general's figure; 0 shows none
  int stren = 0;
  int price = 0;
};

class JiFenDuiHuanItemRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr const char* LayoutName = "JiFenDuiHuan";
  static constexpr const char* PartName = "Pan_LiBao";
  JiFenDuiHuanItemRenderer();
  std::string nameShown() const;
  std::string priceShown() const;

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;
  void onAddedToStage() override;
  void onRemovedFromStage() override;

 private:
  template <typename C>
  std::shared_ptr<C> part(const char* name) const;
  void setHead(int figure);

  std::shared_ptr<platform::display::Container> mRoot;
  int mSelectedShown = -1;
};

}  // namespace quorvel::view::shop
