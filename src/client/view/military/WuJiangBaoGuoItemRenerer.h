#pragma once
// The general screen's bag row: one WuJiangBaoGuoItem filled from the row's
// item (equipment or a skill book).
#include "client/view/military/WuJiangBaoGuoItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::military {

class WuJiangBaoGuoItemRenerer : public platform::ui::ItemRenderer {
 public:
  WuJiangBaoGuoItemRenerer();
  const WuJiangBaoGuoItem& cell() const { return mCell; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  WuJiangBaoGuoItem mCell;
};

}  // namespace quorvel::view::military
