#pragma once
// A row of a list: the list hands it an item and its index while it shows
// that item and clears it when the row goes back to the pool for reuse.
// Subclasses draw the item in onDataSet and let go of it in onDataCleared;
// onAddedToStage and onRemovedFromStage follow the list onto the stage and
// off it.
#include <any>
#include <cstddef>

#include "platform/display/Container.h"
#include "platform/ui/ControlData.h"

namespace platform::ui {

class ItemRenderer : public display::Sprite, public ControlData {
 public:
  ItemRenderer();

  void setData(std::any data, size_t index);
  void clearData();
  const std::any& data() const { return mData; }
  template <typename T>
  const T* dataAs() const {
    return std::any_cast<T>(&mData);
  }
  bool hasData() const { return mData.has_value(); }
  size_t index() const { return mIndex; }

  bool selected() const { return mSelected; }
  void setSelected(bool selected);

  // The size the layout gives the row; until then its children's bounds.
  void setItemSize(double width, double height);
  display::Rect localBounds() const override;
  // Anywhere inside its size hits the row, so a tap between its children counts.
  display::DisplayObject* hitTest(display::Point local) override;

 protected:
  virtual void onDataSet() {}
  virtual void onDataCleared() {}
  virtual void onSelectionChanged() {}
  virtual void onSizeChanged() {}
  virtual void onAddedToStage() {}
  virtual void onRemovedFromStage() {}

 private:
  std::any mData;
  size_t mIndex = 0;
  bool mSelected = false;
  bool mSized = false;
  double mWidth = 0, mHeight = 0;
};

}  // namespace platform::ui
