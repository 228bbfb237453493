/*
 * Shows a data list through renderers made only for the rows in or near the view and reused as it
 * scrolls. Data changes arrive in onDataChange, which corrects the selection first. Adding or
 * removing an item then only marks the rows stale, to be refilled once later, while other changes
 * go to updateRenderers directly. mActive holds the renderers by data index and mPool the hidden
 * spare ones. While mStale is set, the indexes in mActive may not match the data, so code that
 * needs them calls catchUp first.
 */
#include "platform/ui/List.h"

#include "platform/runtime/Trace.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/RowTap.h"

namespace platform::ui {

List::List(display::FrameScheduler& scheduler)
    : ScrollContainer(scheduler), mLayout(std::make_shared<LinearLayout>()) {}

void List::setDataProvider(std::shared_ptr<ListData> data) {
  // The old list is let go before the new one is taken, and the Reset below clears rows and
  // selection even when data is null.
  mDataSub.reset();
  mData = std::move(data);
  if (mData) mDataSub = mData->observe([this](const ListChange& c) { onDataChange(c); });
  onDataChange({ListChangeKind::Reset, 0});
}

void List::setItemRendererFactory(RendererFactory factory) {
  // Moves the active renderers into the pool first, so that the loop below removes all of the old
  // factory's renderers. The measured size came from them and goes too.
  releaseAll();
  for (auto& r : mPool) r->removeFromParent(true);
  mPool.clear();
  mFactory = std::move(factory);
  mMeasured.reset();
  updateRenderers();
}

void List::setLayout(std::shared_ptr<ListLayout> layout) {
  // Null keeps the present layout but still refreshes.
  if (layout) mLayout = std::move(layout);
  refresh();
}

void List::refresh() {
  if (!disposed()) updateRenderers();
}

void List::dispose() {
  // The subscription and the delayed call both run code on this list, so they are dropped before
  // the data and rows.
  mDataSub.reset();
  mCatchUp.reset();
  mStale = false;
  mData.reset();
  mActive.clear();
  mPool.clear();
  mFactory = nullptr;
  ScrollContainer::dispose();
}

std::any List::selectedItem() const {
  return mSelected >= 0 && mData ? mData->itemAt(static_cast<size_t>(mSelected)) : std::any();
}

void List::setSelectedIndex(int index) {
  size_t count = mData ? mData->length() : 0;
  // -1 means no selection. With 3 items, 3 or -2 is traced and the selection stays.
  if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= count)) {
    runtime::trace("List: no item " + std::to_string(index) + " to select of " +
                   std::to_string(count));
    return;
  }
  if (index == mSelected) return;
  // Only a row with an active renderer can be told; the others get their state from
  // updateRenderers when they come into view.
  if (auto* old = mSelected >= 0 ? rendererFor(static_cast<size_t>(mSelected)) : nullptr)
    old->setSelected(false);
  mSelected = index;
  if (auto* now = index >= 0 ? rendererFor(static_cast<size_t>(index)) : nullptr)
    now->setSelected(true);
  dispatchEventWith(EVENT_CHANGE);
}

// Null when the row has no renderer now. The list keeps ownership, and the renderer may later show
// another item.
ItemRenderer* List::rendererFor(size_t index) {
  catchUp();
  auto it = mActive.find(index);
  return it == mActive.end() ? nullptr : it->second.get();
}

display::Rect List::itemRect(size_t index) const {
  Size item = mMeasured ? mLayout->itemSize(*mMeasured) : mLayout->itemSize({});
  return mLayout->itemRect(index, mData ? mData->length() : 0, view(), item);
}

void List::render(display::RenderSink& sink, const display::RenderState& parentState) {
  // Rows are brought up to date before drawing, even if the delayed call has not run yet.
  catchUp();
  ScrollContainer::render(sink, parentState);
}

void List::markStale() {
  mStale = true;
  // One pending call serves a whole run of changes; updateRenderers clears it.
  if (!mCatchUp) mCatchUp = frameScheduler().delayCall(0, [this] { catchUp(); });
}

void List::onTap(const display::Touch& touch) {
  if (!isSelectable) return;
  catchUp();  // the renderers' indexes are those of the data now
  // The renderer is the content layer's child that the touched object is in.
  display::DisplayObject* o = touch.target;
  while (o && o->parent() != content().get()) o = o->parent();
  auto* renderer = dynamic_cast<ItemRenderer*>(o);
  if (!renderer || !renderer->hasData()) return;
  // A press that slid off its row before it let go is no tap on it.
  if (!renderer->getBounds(nullptr).contains(touch.globalX, touch.globalY)) return;
  int index = static_cast<int>(renderer->index());
  // The selection's listeners may change the data or the rows: the row
  // tapped is kept until it is told (EVENT_ROW_TAPPED).
  auto kept = std::static_pointer_cast<ItemRenderer>(renderer->shared_from_this());
  // With toggleSelection, tapping the selected row clears the selection.
  if (toggleSelection && index == mSelected)
    setSelectedIndex(-1);
  else
    setSelectedIndex(index);
  kept->dispatchEventWith(EVENT_ROW_TAPPED);
}

void List::onDataChange(const ListChange& change) {
  size_t count = mData ? mData->length() : 0;
  int selectedBefore = mSelected;
  bool selectedItemChanged = false;
  switch (change.kind) {
    case ListChangeKind::Add:
      // The selection follows its item: with 3 selected, adding at 3 makes it 4, while adding at 5
      // leaves it.
      if (mSelected >= 0 && static_cast<size_t>(mSelected) >= change.index) ++mSelected;
      break;
    case ListChangeKind::Remove:
      if (mSelected >= 0 && static_cast<size_t>(mSelected) == change.index) {
        mSelected = -1;
        selectedItemChanged = true;
      } else if (mSelected >= 0 && static_cast<size_t>(mSelected) > change.index) {
        --mSelected;
      }
      break;
    case ListChangeKind::Replace:
    case ListChangeKind::Update:
      // Stale rows are skipped, as the key may belong to another item by now.
      if (auto it = mActive.find(change.index); !mStale && it != mActive.end())
        it->second->setData(mData->itemAt(change.index), change.index);
      // A replaced item is a new selection although the index stays the same; an update in place
      // is not.
      selectedItemChanged = change.kind == ListChangeKind::Replace && mSelected >= 0 &&
                            static_cast<size_t>(mSelected) == change.index;
      break;
    case ListChangeKind::UpdateAll:
      if (!mStale)
        for (auto& [i, r] : mActive) r->setData(mData->itemAt(i), i);
      break;
    case ListChangeKind::Reset:
      releaseAll();
      mMeasured.reset();
      if (mSelected >= 0) selectedItemChanged = true;
      mSelected = -1;
      break;
  }
  if (mSelected >= 0 && static_cast<size_t>(mSelected) >= count) {
    mSelected = -1;
    selectedItemChanged = true;
  }
  if (change.kind == ListChangeKind::Add || change.kind == ListChangeKind::Remove) {
    // The content's size follows at once (a shrunk list brings the view back
    // inside); the rows at the next frame.
    markStale();
    // typicalSize may call the factory, so it is asked only when there is one and there are items.
    const Size item = mFactory && count > 0 ? typicalSize() : mLayout->itemSize({});
    const Size content = mLayout->contentSize(count, view(), item);
    setContentSize(content.width, content.height);
  } else if (!mStale || change.kind == ListChangeKind::Reset) {
    // Stale rows are all given their items at the catch-up already due: an
    // item changed in place meanwhile reaches them then, once, rather than
    // with a pass over every row at each change of a long run of changes.
    updateRenderers();
  }
  // A mere shift of the index sends no event, because the same item is still selected.
  if (selectedItemChanged || (selectedBefore >= 0) != (mSelected >= 0))
    dispatchEventWith(EVENT_CHANGE);
}

// The renderer stays a hidden child of the content, ready for acquire. Taking it out of mActive is
// left to the caller.
void List::release(const std::shared_ptr<ItemRenderer>& renderer) {
  renderer->clearData();
  renderer->setSelected(false);
  renderer->visible = false;
  mPool.push_back(renderer);
}

void List::releaseAll() {
  // Moved to a local map first, so mActive is already empty while the renderers are cleared.
  auto active = std::move(mActive);
  mActive.clear();
  for (auto& [i, r] : active) release(r);
}

// Needs a factory when the pool is empty. Only a new renderer is added to the content, as pooled
// ones are still in it.
std::shared_ptr<ItemRenderer> List::acquire() {
  if (!mPool.empty()) {
    auto r = std::move(mPool.back());
    mPool.pop_back();
    r->visible = true;
    return r;
  }
  auto r = mFactory();
  if (!r) {
    runtime::trace("List: the renderer factory made no renderer");
    return nullptr;
  }
  content()->addChild(r);
  return r;
}

// The first item's renderer tells the size of every item, unless the layout
// gives it.
Size List::typicalSize() {
  const ListLayout& l = *mLayout;
  if (l.itemWidth > 0 && l.itemHeight > 0) return l.itemSize({});
  if (!mMeasured) {
    Size measured{};
    if (auto r = acquire()) {
      if (mData && mData->length() > 0) r->setData(mData->itemAt(0), 0);
      display::Rect b = r->localBounds();
      // Measured from the origin to the far edge, then scaled: a right edge at 100 with scaleX 2
      // gives a width of 200.
      measured = {b.right() * r->scaleX, b.bottom() * r->scaleY};
      release(r);
    }
    // Kept until a reset or a new factory, even if it is zero because no renderer was made.
    mMeasured = measured;
  }
  return l.itemSize(*mMeasured);
}

void List::updateRenderers() {
  // A call that comes back here during the pass returns at once. Done clears the flag on every way
  // out, early returns included.
  if (mUpdating) return;
  mUpdating = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{mUpdating};

  size_t count = mData ? mData->length() : 0;
  mCatchUp.reset();
  if (mStale) {
    // Each renderer shows the item now at its place.
    mStale = false;
    for (auto& [i, r] : mActive)
      if (i < count) r->setData(mData->itemAt(i), i);
  }
  if (!mFactory || count == 0) {
    releaseAll();
    Size empty = mLayout->contentSize(0, view(), mLayout->itemSize({}));
    setContentSize(empty.width, empty.height);
    return;
  }
  Size item = typicalSize();
  Size content = mLayout->contentSize(count, view(), item);
  setContentSize(content.width, content.height);

  // The view with a margin of extra rows on every side.
  double mx = static_cast<double>(extraItems) * item.width;
  double my = static_cast<double>(extraItems) * item.height;
  // With extraItems 2, rows 40 high, a scroll position of 100 and a view of 200, the area starts
  // at 20 and is 360 high.
  display::Rect area{horizontalScrollPosition() - mx, verticalScrollPosition() - my,
                     viewWidth() + 2 * mx, viewHeight() + 2 * my};
  auto [first, last] = mLayout->visibleRange(count, area, view(), item);

  // Rows that left the range are released before new ones are acquired, so their renderers can be
  // reused at once.
  for (auto it = mActive.begin(); it != mActive.end();) {
    if (it->first < first || it->first >= last) {
      release(it->second);
      it = mActive.erase(it);
    } else {
      ++it;
    }
  }
  for (size_t i = first; i < last; ++i) {
    auto it = mActive.find(i);
    ItemRenderer* r = it == mActive.end() ? nullptr : it->second.get();
    if (!r) {
      auto made = acquire();
      // Without a renderer the pass ends here, and the rows already placed stay.
      if (!made) return;
      made->setData(mData->itemAt(i), i);
      r = made.get();
      mActive.emplace(i, std::move(made));
    }
    // Set on every pass, because release clears the flag on a reused renderer.
    r->setSelected(static_cast<int>(i) == mSelected);
    display::Rect place = mLayout->itemRect(i, count, view(), item);
    r->setPosition(place.x, place.y);
    r->setItemSize(place.width, place.height);
  }
}

}  // namespace platform::ui
