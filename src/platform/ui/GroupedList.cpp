/*
 * Shows groups of items, each under an optional header, with renderers for little more than the
 * rows in view. rebuildRows turns the groups into mRows, a flat list sorted by key and by y;
 * updateRenderers finds the stretch in view and gives rows there a renderer in mActive. Renderers
 * out of use wait hidden in the pool of their kind, header or item. A key is a group and an item
 * number, with -1 for the header, and {-1, -1} in mSelected means no selection. A change in a
 * group's items reaches onGroupChange, which corrects the selection and rebuilds.
 */
#include "platform/ui/GroupedList.h"

#include <algorithm>

#include "platform/runtime/Trace.h"
#include "platform/ui/List.h"

namespace platform::ui {

GroupedList::GroupedList(display::FrameScheduler& scheduler) : ScrollContainer(scheduler) {}

void GroupedList::setGroups(std::vector<ListGroup> groups) {
  mGroupSubs.clear();
  // A row showing an item of the old groups would keep showing it.
  releaseAll();
  mGroups = std::move(groups);
  for (size_t g = 0; g < mGroups.size(); ++g) {
    if (!mGroups[g].items) continue;
    mGroupSubs.push_back(
        mGroups[g].items->observe([this, g](const ListChange& c) { onGroupChange(g, c); }));
  }
  bool hadSelection = mSelected.first >= 0;
  mSelected = {-1, -1};
  refresh();
  if (hadSelection) dispatchEventWith(EVENT_CHANGE);
}

void GroupedList::setItemRendererFactory(RendererFactory factory) {
  releaseAll();
  // releaseAll has just moved the active renderers into the pools, so this loop reaches all of
  // this kind. The fresh Kind also drops the measured height, as the new factory's rows may
  // differ.
  for (auto& r : mItems.pool) r->removeFromParent(true);
  mItems = {std::move(factory), {}, std::nullopt};
  refresh();
}

void GroupedList::setHeaderRendererFactory(RendererFactory factory) {
  releaseAll();
  for (auto& r : mHeaders.pool) r->removeFromParent(true);
  mHeaders = {std::move(factory), {}, std::nullopt};
  refresh();
}

void GroupedList::refresh() {
  if (disposed()) return;
  rebuildRows();
  updateRenderers();
}

void GroupedList::dispose() {
  mGroupSubs.clear();
  mGroups.clear();
  mActive.clear();
  mRows.clear();
  mHeaders = {};
  mItems = {};
  ScrollContainer::dispose();
}

size_t GroupedList::rendererCount() const {
  return mActive.size() + mHeaders.pool.size() + mItems.pool.size();
}

ItemRenderer* GroupedList::headerRendererFor(size_t group) const {
  auto it = mActive.find({static_cast<int>(group), -1});
  return it == mActive.end() ? nullptr : it->second.get();
}

ItemRenderer* GroupedList::itemRendererFor(size_t group, size_t item) const {
  auto it = mActive.find({static_cast<int>(group), static_cast<int>(item)});
  return it == mActive.end() ? nullptr : it->second.get();
}

display::Rect GroupedList::rowRect(int group, int item) const {
  // Keys rise along mRows, since a header's -1 comes before item 0 of its group; that is what lets
  // a binary search find the row. A key with no row gives an empty rectangle.
  auto it = std::lower_bound(mRows.begin(), mRows.end(), Key{group, item},
                             [](const Row& r, const Key& k) { return r.key < k; });
  if (it == mRows.end() || it->key != Key{group, item}) return {};
  return {0, it->y, viewWidth(), it->height};
}

std::any GroupedList::selectedItem() const {
  if (mSelected.first < 0) return {};
  return dataFor(mSelected);
}

void GroupedList::setSelectedLocation(int group, int item) {
  Key key{group, item};
  // {-1, -1} clears the selection; any other pair has to name an existing item, so a header such
  // as {1, -1} is refused and the selection stays.
  bool clear = group == -1 && item == -1;
  bool valid =
      clear || (group >= 0 && static_cast<size_t>(group) < mGroups.size() && item >= 0 &&
                mGroups[group].items && static_cast<size_t>(item) < mGroups[group].items->length());
  if (!valid) {
    runtime::trace("GroupedList: no item " + std::to_string(item) + " in group " +
                   std::to_string(group) + " to select");
    return;
  }
  if (key == mSelected) return;
  if (auto it = mActive.find(mSelected); it != mActive.end()) it->second->setSelected(false);
  mSelected = key;
  if (auto it = mActive.find(mSelected); it != mActive.end()) it->second->setSelected(true);
  dispatchEventWith(EVENT_CHANGE);
}

void GroupedList::onTap(const display::Touch& touch) {
  if (!isSelectable) return;
  display::DisplayObject* o = touch.target;
  while (o && o->parent() != content().get()) o = o->parent();
  auto* renderer = dynamic_cast<ItemRenderer*>(o);
  if (!renderer || !renderer->hasData()) return;
  if (!renderer->getBounds(nullptr).contains(touch.globalX, touch.globalY)) return;
  for (const auto& [key, r] : mActive) {
    if (r.get() != renderer || key.second < 0) continue;
    if (toggleSelection && key == mSelected)
      setSelectedLocation(-1, -1);
    else
      setSelectedLocation(key.first, key.second);
    return;
  }
}

void GroupedList::onGroupChange(size_t group, const ListChange& change) {
  int g = static_cast<int>(group);
  int i = static_cast<int>(change.index);
  bool lost = false;
  // Keeps the selection on the same item. With item 3 selected, an add at 1 makes it 4, a remove
  // at 1 makes it 2, and a remove at 3 loses it; EVENT_CHANGE goes out only for a loss, not for a
  // shifted number.
  if (mSelected.first == g) {
    switch (change.kind) {
      case ListChangeKind::Add:
        if (mSelected.second >= i) ++mSelected.second;
        break;
      case ListChangeKind::Remove:
        if (mSelected.second == i)
          lost = true;
        else if (mSelected.second > i)
          --mSelected.second;
        break;
      case ListChangeKind::Reset:
        lost = true;
        break;
      default:
        break;
    }
  }
  if (lost) mSelected = {-1, -1};
  // Rows move by whole groups' worth; renderers go back to their pools and
  // come out again for the rows in view, so none is made anew.
  releaseAll();
  refresh();
  if (lost) dispatchEventWith(EVENT_CHANGE);
}

double GroupedList::rowHeight(bool header) {
  double explicitHeight = header ? headerHeight : itemHeight;
  if (explicitHeight > 0) return explicitHeight;
  Kind& kind = header ? mHeaders : mItems;
  // Measured once per factory, on a renderer with no data, which then goes to the pool for a row
  // to use. Bounds that end at 40 with a scale of 0.5 give 20.
  if (!kind.measured) {
    double h = 0;
    if (auto r = acquire(kind)) {
      display::Rect b = r->localBounds();
      h = b.bottom() * r->scaleY;
      release(kind, r);
    }
    kind.measured = h;
  }
  return *kind.measured;
}

void GroupedList::rebuildRows() {
  mRows.clear();
  double y = 0;
  double hh = mHeaders.factory ? rowHeight(true) : 0;
  double ih = mItems.factory ? rowHeight(false) : 0;
  for (size_t g = 0; g < mGroups.size(); ++g) {
    // The gap goes between any two rows, across groups too, but not before the first. A header of
    // 30, two items of 20 and a gap of 5 put rows at 0, 35 and 60, for a content height of 80.
    auto add = [&](int item, double h) {
      if (!mRows.empty()) y += gap;
      mRows.push_back({{static_cast<int>(g), item}, y, h});
      y += h;
    };
    if (mHeaders.factory) add(-1, hh);
    size_t n = mGroups[g].items && mItems.factory ? mGroups[g].items->length() : 0;
    for (size_t i = 0; i < n; ++i) add(static_cast<int>(i), ih);
  }
  setContentSize(viewWidth(), y);
}

std::any GroupedList::dataFor(const Key& key) const {
  const ListGroup& group = mGroups[static_cast<size_t>(key.first)];
  if (key.second < 0) return group.header;
  return group.items ? group.items->itemAt(static_cast<size_t>(key.second)) : std::any();
}

void GroupedList::release(Kind& kind, const std::shared_ptr<ItemRenderer>& r) {
  r->clearData();
  r->setSelected(false);
  r->visible = false;
  kind.pool.push_back(r);
}

void GroupedList::releaseAll() {
  auto active = std::move(mActive);
  mActive.clear();
  for (auto& [key, r] : active) release(kindOf(key), r);
}

std::shared_ptr<ItemRenderer> GroupedList::acquire(Kind& kind) {
  if (!kind.pool.empty()) {
    auto r = std::move(kind.pool.back());
    kind.pool.pop_back();
    r->visible = true;
    return r;
  }
  auto r = kind.factory ? kind.factory() : nullptr;
  if (!r) {
    runtime::trace("GroupedList: the renderer factory made no renderer");
    return nullptr;
  }
  content()->addChild(r);
  return r;
}

void GroupedList::updateRenderers() {
  if (mUpdating) return;
  mUpdating = true;
  // Clears mUpdating on each way out, the early returns below included; left set, it would stop
  // all later updates.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{mUpdating};

  // Spare space above and below the view: 2 extra items with heights 30 and 50 give 100. When
  // neither height is set, the last row's height stands in.
  double margin = static_cast<double>(extraItems) * std::max(headerHeight, itemHeight);
  if (margin <= 0 && !mRows.empty()) margin = static_cast<double>(extraItems) * mRows.back().height;
  double top = verticalScrollPosition() - margin;
  double bottom = verticalScrollPosition() + viewHeight() + margin;
  // Both searches rely on mRows being sorted by y. With no margin and a scroll position of 55, a
  // row from 35 to 55 is left out and one from 60 is the first.
  auto first = std::partition_point(mRows.begin(), mRows.end(),
                                    [&](const Row& r) { return r.y + r.height <= top; });
  auto last = std::partition_point(first, mRows.end(), [&](const Row& r) { return r.y < bottom; });
  if (first == last) {
    releaseAll();
    return;
  }
  Key from = first->key, to = std::prev(last)->key;
  for (auto it = mActive.begin(); it != mActive.end();) {
    if (it->first < from || to < it->first) {
      release(kindOf(it->first), it->second);
      it = mActive.erase(it);
    } else {
      ++it;
    }
  }
  for (auto row = first; row != last; ++row) {
    auto it = mActive.find(row->key);
    ItemRenderer* r = it == mActive.end() ? nullptr : it->second.get();
    if (!r) {
      auto made = acquire(kindOf(row->key));
      if (!made) return;
      int index = row->key.second < 0 ? row->key.first : row->key.second;
      made->setData(dataFor(row->key), static_cast<size_t>(index));
      r = made.get();
      mActive.emplace(row->key, std::move(made));
    }
    // A renderer gets its data once, when the row takes it, but selection, position and size on
    // each pass. Changed items therefore need releaseAll first, as in onGroupChange.
    r->setSelected(row->key == mSelected);
    r->setPosition(0, row->y);
    r->setItemSize(viewWidth(), row->height);
  }
}

}  // namespace platform::ui
