#pragma once
// The rows of the task list. An item row is a radio built from the layout
// "RenWuLieBiao": its skins are those of "Radio_RenWuLieBiao", its label the
// task's name, in the text format of "Radio_RenWuLieBiaoWanCheng" once the
// task is finished. A header row shows a RenWuLieBiaoHeader.
#include <memory>

#include "client/view/task/RenWuLieBiaoHeader.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/Radio.h"

namespace quorvel::view::task {

class RenWuGroupedListItemRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr const char* LayoutName = "RenWuLieBiao";
  static constexpr const char* RowPart = "Radio_RenWuLieBiao";
  static constexpr const char* FinishedPart = "Radio_RenWuLieBiaoWanCheng";

  RenWuGroupedListItemRenderer();
  const std::shared_ptr<platform::ui::Button>& row() const { return mRow; }
  bool showsFinished() const { return mFinished; }

 protected:
  void onDataSet() override;
  void onDataCleared() override;
  void onSelectionChanged() override;
  void onSizeChanged() override;

 private:
  std::shared_ptr<platform::ui::Button> mRow;
  bool mFinished = false;
};

class RenWuGroupedListHeaderRenderer : public platform::ui::ItemRenderer {
 public:
  RenWuGroupedListHeaderRenderer();
  const RenWuLieBiaoHeader& header() const { return mHeader; }

 protected:
  void onDataSet() override;

 private:
  RenWuLieBiaoHeader mHeader;
};

}  // namespace quorvel::view::task
