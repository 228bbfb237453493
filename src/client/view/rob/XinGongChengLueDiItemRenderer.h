#pragma once
// The raid list's row: one XinGongChengLueDiItem filled from the row's
// target each time the row is drawn, and told the row's selection.
#include "client/view/rob/XinGongChengLueDiItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::rob {

class XinGongChengLueDiItemRenderer : public platform::ui::ItemRenderer {
 public:
  XinGongChengLueDiItemRenderer();
  const XinGongChengLueDiItem& item() const { return mItem; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  XinGongChengLueDiItem mItem;
};

}  // namespace quorvel::view::rob
