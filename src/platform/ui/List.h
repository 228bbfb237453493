#pragma once
// A scrolling list over observable list data, drawn by row renderers that a
// factory makes. Only the items in view, plus `extraItems` rows' worth on
// each side, have renderers; a renderer that scrolls out is cleared and
// reused for the next item that scrolls in. Taps select a row ("change");
// with toggleSelection a tap on the selected row clears the selection.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/ListData.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

class List : public ScrollContainer {
 public:
  using RendererFactory = std::function<std::shared_ptr<ItemRenderer>()>;

  explicit List(display::FrameScheduler& scheduler);

  void setDataProvider(std::shared_ptr<ListData> data);
  const std::shared_ptr<ListData>& dataProvider() const { return mData; }
  // Replaces every renderer made so far.
  void setItemRendererFactory(RendererFactory factory);
  // A vertical LinearLayout until set; null keeps the one there.
  void setLayout(std::shared_ptr<ListLayout> layout);
  ListLayout& layout() const { return *mLayout; }

  size_t extraItems = 2;
  bool isSelectable = true;
  bool toggleSelection = false;
  // -1: none. An index outside the data is traced and ignored.
  int selectedIndex() const { return mSelected; }
  void setSelectedIndex(int index);
  // Empty when nothing is selected.
  std::any selectedItem() const;

  // Renderers made, in use or waiting in the pool.
  // Changes of the data reach the renderers in one go before the next
  // frame, or sooner when a renderer is asked for: a burst of a thousand
  // insertions lays the rows out once.
  size_t rendererCount() {
    catchUp();
    return mActive.size() + mPool.size();
  }
  size_t activeRendererCount() {
    catchUp();
    return mActive.size();
  }
  // The renderer showing the item, or null.
  ItemRenderer* rendererFor(size_t index);
  // The item's place in the content.
  display::Rect itemRect(size_t index) const;
  // Lays out again now (after the layout's settings changed).
  void refresh();
  // Stops following the data and lets go of every renderer.
  void dispose() override;

 protected:
  void onScroll() override { updateRenderers(); }
  void onResize() override { updateRenderers(); }
  void onTap(const display::Touch& touch) override;
  void render(display::RenderSink& sink, const display::RenderState& parentState) override;

 private:
  void onDataChange(const ListChange& change);
  void updateRenderers();
  // The renderers told of the changes of the data since the last update.
  void catchUp() {
    if (mStale) updateRenderers();
  }
  void markStale();
  void release(const std::shared_ptr<ItemRenderer>& renderer);
  void releaseAll();
  std::shared_ptr<ItemRenderer> acquire();
  Size typicalSize();
  Size view() const { return {viewWidth(), viewHeight()}; }

  std::shared_ptr<ListData> mData;
  runtime::Subscription mDataSub;
  RendererFactory mFactory;
  std::shared_ptr<ListLayout> mLayout;
  std::map<size_t, std::shared_ptr<ItemRenderer>> mActive;
  std::vector<std::shared_ptr<ItemRenderer>> mPool;
  std::optional<Size> mMeasured;
  int mSelected = -1;
  bool mUpdating = false;
  // Items were added or removed: the renderers show what was at their
  // places before, until the update due at the next frame.
  bool mStale = false;
  runtime::Subscription mCatchUp;
};

}  // namespace platform::ui
