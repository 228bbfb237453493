#pragma once
// The top-ten list's row: one JingJiChangPaiMingItem filled from the row's
// arena lord each time the row is drawn.
#include "client/view/arena/JingJiChangPaiMingItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::arena {

class JingJiChangPaiMingRenderer : public platform::ui::ItemRenderer {
 public:
  JingJiChangPaiMingRenderer();
  const JingJiChangPaiMingItem& item() const { return mItem; }

 protected:
  void onDataSet() override;

 private:
  JingJiChangPaiMingItem mItem;
};

}  // namespace quorvel::view::arena
