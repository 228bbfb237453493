/*
 * Keeps a row's data, index, selection and size, and tells the subclass through a hook when one is
 * set. setData calls its hook even for equal data, while the selection and size setters skip
 * repeats.
 */
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {

ItemRenderer::ItemRenderer() {
  // Both listeners live as long as the renderer, their source.
  addEventListener(display::EVENT_ADDED_TO_STAGE, [this](display::Event&) {
    onAddedToStage();
  }).detach();
  addEventListener(display::EVENT_REMOVED_FROM_STAGE, [this](display::Event&) {
    onRemovedFromStage();
  }).detach();
}

void ItemRenderer::setData(std::any data, size_t index) {
  mData = std::move(data);
  mIndex = index;
  onDataSet();
}

void ItemRenderer::clearData() {
  // A row that was given an empty any counts as having no data, so onDataCleared is not called for
  // it.
  if (!mData.has_value()) return;
  mData.reset();
  mIndex = 0;
  onDataCleared();
}

void ItemRenderer::setSelected(bool selected) {
  if (selected == mSelected) return;
  mSelected = selected;
  onSelectionChanged();
}

void ItemRenderer::setItemSize(double width, double height) {
  // mSized lets a first size of 0 by 0 through, although it equals the initial fields.
  if (mSized && width == mWidth && height == mHeight) return;
  mSized = true;
  mWidth = width;
  mHeight = height;
  onSizeChanged();
}

display::Rect ItemRenderer::localBounds() const {
  if (mSized) return {0, 0, mWidth, mHeight};
  return Sprite::localBounds();
}

display::DisplayObject* ItemRenderer::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  if (auto* hit = Sprite::hitTest(local)) return hit;
  return mSized && localBounds().contains(local.x, local.y) ? this : nullptr;
}

}  // namespace platform::ui
