#pragma once
// A vertical list of groups, each a header row over its own observable
// items, with renderers (one factory for headers, one for items) only for
// the rows in view plus `extraItems` rows on each side, recycled as they
// scroll out. Rows span the view's width. A header renderer's data is the
// group's header and its index the group's; an item renderer's index is the
// item's within its group. Taps on items select them ("change").
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/ItemRenderer.h"
#include "platform/ui/ListData.h"
#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

struct ListGroup {
  std::any header;
  std::shared_ptr<ListData> items;
};

class GroupedList : public ScrollContainer {
 public:
  using RendererFactory = std::function<std::shared_ptr<ItemRenderer>()>;

  explicit GroupedList(display::FrameScheduler& scheduler);

  void setGroups(std::vector<ListGroup> groups);
  size_t groupCount() const { return mGroups.size(); }
  void setItemRendererFactory(RendererFactory factory);
  void setHeaderRendererFactory(RendererFactory factory);

  // Row heights; 0 takes them from a typical renderer.
  double headerHeight = 0, itemHeight = 0;
  double gap = 0;  // between any two rows
  size_t extraItems = 2;
  // Lays out again now (after the settings above changed).
  void refresh();
  // Stops following the groups and lets go of every renderer.
  void dispose() override;

  bool isSelectable = true;
  bool toggleSelection = false;
  // -1, -1 when nothing is selected.
  int selectedGroupIndex() const { return mSelected.first; }
  int selectedItemIndex() const { return mSelected.second; }
  // An item outside the groups is traced and ignored; (-1, -1) clears.
  void setSelectedLocation(int group, int item);
  std::any selectedItem() const;

  size_t rendererCount() const;
  ItemRenderer* headerRendererFor(size_t group) const;
  ItemRenderer* itemRendererFor(size_t group, size_t item) const;
  // The row's place in the content; item -1 is the group's header.
  display::Rect rowRect(int group, int item) const;

 protected:
  void onScroll() override { updateRenderers(); }
  void onResize() override { refresh(); }
  void onTap(const display::Touch& touch) override;

 private:
  using Key = std::pair<int, int>;  // group, item (-1: the header)
  struct Row {
    Key key;
    double y, height;
  };
  struct Kind {
    RendererFactory factory;
    std::vector<std::shared_ptr<ItemRenderer>> pool;
    std::optional<double> measured;
  };
  void onGroupChange(size_t group, const ListChange& change);
  void rebuildRows();
  void updateRenderers();
  void releaseAll();
  void release(Kind& kind, const std::shared_ptr<ItemRenderer>& r);
  std::shared_ptr<ItemRenderer> acquire(Kind& kind);
  double rowHeight(bool header);
  std::any dataFor(const Key& key) const;
  Kind& kindOf(const Key& key) { return key.second < 0 ? mHeaders : mItems; }

  std::vector<ListGroup> mGroups;
  std::vector<runtime::Subscription> mGroupSubs;
  Kind mHeaders, mItems;
  std::vector<Row> mRows;
  std::map<Key, std::shared_ptr<ItemRenderer>> mActive;
  Key mSelected{-1, -1};
  bool mUpdating = false;
};

}  // namespace platform::ui
