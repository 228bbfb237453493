#pragma once
// The general list's row: one card filled from the row's general; an empty
// entry (iid 0) shows the empty head, the text of "RecruitOffice_NullPos"
// and no stars, and cannot be selected.
#include <string>

#include "client/view/military/WuJiangLieBiaoItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::military {

class WuJiangLieBiaoItemmRenderer : public platform::ui::ItemRenderer {
 public:
  explicit WuJiangLieBiaoItemmRenderer(std::string emptyName);
  const WuJiangLieBiaoItem& item() const { return mItem; }
  bool isEnabled() const { return mEnabled; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  std::string mEmptyName;
  WuJiangLieBiaoItem mItem;
  bool mEnabled = false;
};

}  // namespace quorvel::view::military
