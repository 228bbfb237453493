#pragma once
// A row of the bag grid: one BaoGuoGeZi filled from the row's cell record.
// A locked record changes only the lock; an open one shows its item or
// stays empty. Every tap on it reaches the bag screen with its index,
// whatever the cell holds.
#include "client/view/item/BaoGuoGeZi.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::item {

class BaoGuoGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  BaoGuoGeZiRenderer();
  const BaoGuoGeZi& cell() const { return mCell; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  BaoGuoGeZi mCell;
  platform::runtime::Subscription mTapped;
};

// A row of the compose screen's gem grid: the same cell for a gem stack.
class HeChengBaoShiGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  HeChengBaoShiGeZiRenderer();

 protected:
  void onDataSet() override;

 private:
  BaoGuoGeZi mCell;
};

}  // namespace quorvel::view::item
