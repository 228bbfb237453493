/*
 * Checks that GroupedList shows the right rows while it keeps far fewer renderers than it has
 * rows. The tests scroll, tap or change the groups' data, then compare the renderers in the
 * content with that data and with the positions from rowRect. A row is addressed by group and item
 * index, with -1 as the item index of a header. The fixture shares its data objects with the list,
 * so a change made through them has to reach the list by itself.
 */
#include "platform/ui/GroupedList.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "TestRenderer.h"
#include "platform/display/Stage.h"
#include "platform/ui/List.h"
#include "platform/ui/VectorListData.h"

using namespace platform::display;
using namespace platform::ui;
using uitest::TestRenderer;

namespace {

// The quad gives a header its height of 30. Being a type of its own lets expectRenderersRight tell
// headers from items with a dynamic_cast.
class HeaderRenderer : public ItemRenderer {
 public:
  HeaderRenderer() { addChild(std::make_shared<Quad>(150, 30)); }
};

// Three groups of 1000 numbers (group g holds g * 10000 + i) under headers
// "g0".."g2", in a 200 x 100 view; headers 30 high, items 20.
struct Fixture {
  Stage stage{400, 400};
  FrameScheduler scheduler;
  std::shared_ptr<GroupedList> list = std::make_shared<GroupedList>(scheduler);
  // The same objects the list shows, kept so that tests can change them and read the expected
  // values back.
  std::vector<std::shared_ptr<VectorListData<int>>> groups;

  Fixture() {
    std::vector<ListGroup> g;
    for (int k = 0; k < 3; ++k) {
      std::vector<int> v(1000);
      // Group 2 starts at 20000, for example, so a number tells which group it belongs to.
      std::iota(v.begin(), v.end(), k * 10000);
      groups.push_back(std::make_shared<VectorListData<int>>(std::move(v)));
      g.push_back({std::string("g") + std::to_string(k), groups.back()});
    }
    list->setSize(200, 100);
    list->setHeaderRendererFactory([] { return std::make_shared<HeaderRenderer>(); });
    list->setItemRendererFactory([] { return std::make_shared<TestRenderer>(); });
    list->setGroups(std::move(g));
    stage.addChild(list);
  }

  // Checks the renderers in view against the data. It finds an item's group by dividing its number
  // by 10000, so tests must keep their numbers within their group's range. A failing ASSERT leaves
  // this helper but not the test that called it.
  void expectRenderersRight() {
    size_t active = 0;
    for (auto& child : list->content()->children()) {
      auto* r = dynamic_cast<ItemRenderer*>(child.get());
      ASSERT_NE(r, nullptr);
      // Hidden renderers are spares waiting for reuse and may still hold the data of an old row.
      if (!r->visible) continue;
      ++active;
      if (auto* header = dynamic_cast<HeaderRenderer*>(r)) {
        EXPECT_EQ(*header->dataAs<std::string>(), "g" + std::to_string(r->index()));
        EXPECT_EQ(list->headerRendererFor(r->index()), r);
        EXPECT_DOUBLE_EQ(r->y, list->rowRect(static_cast<int>(r->index()), -1).y);
        continue;
      }
      auto* row = static_cast<TestRenderer*>(r);
      // 20001 / 10000 is 2, so the number itself names the group, independently of what the list
      // believes.
      int g = row->value() / 10000;
      ASSERT_LT(static_cast<size_t>(g), groups.size());
      ASSERT_LT(r->index(), groups[g]->length());
      EXPECT_EQ(row->value(), groups[g]->items()[r->index()]);
      EXPECT_EQ(list->itemRendererFor(g, r->index()), r);
      EXPECT_DOUBLE_EQ(r->y, list->rowRect(g, static_cast<int>(r->index())).y);
    }
    // Enough rows to fill the view and not many more.
    EXPECT_GE(active, 5u);
    // Five items of 20 fill the view of 100. The limit comes to 12 renderers for 3003 rows, so a
    // list that stopped recycling would soon exceed it.
    EXPECT_LE(list->rendererCount(), 5u + 1 + 2 * 2 + 2);
  }
};

TEST(GroupedList, HeadersAndItemsAreLaidOutAndRecycled) {
  Fixture f;
  EXPECT_DOUBLE_EQ(f.list->contentHeight(), 3 * 30 + 3000 * 20);
  EXPECT_DOUBLE_EQ(f.list->rowRect(1, -1).y, 30 + 1000 * 20);
  EXPECT_DOUBLE_EQ(f.list->rowRect(1, 0).y, 30 + 1000 * 20 + 30);
  f.expectRenderersRight();
  // The stops sit at awkward places: just before group 1's header at 20030, right on it, and 5
  // into group 2's header at 40060. 60000 lies beyond the last full view, which starts at 60090 -
  // 100 = 59990, and 5 jumps back to the start.
  for (double at : {0.0, 19990.0, 20030.0, 40065.0, 60000.0, 5.0}) {
    SCOPED_TRACE(at);
    f.list->setVerticalScrollPosition(at);
    f.expectRenderersRight();
  }
  f.list->setVerticalScrollPosition(20000);
  EXPECT_NE(f.list->headerRendererFor(1), nullptr);
}

TEST(GroupedList, ChangesInAGroupMoveTheRowsAfterIt) {
  Fixture f;
  f.list->setVerticalScrollPosition(20030);  // group 1's first items
  f.list->setSelectedLocation(1, 3);
  // One more item in group 0 pushes group 1 down by 20, to 20050, but must not touch a selection
  // in group 1.
  f.groups[0]->addAt(5, 777);
  f.groups[1]->removeAt(0);
  EXPECT_DOUBLE_EQ(f.list->rowRect(1, -1).y, 30 + 1001 * 20);
  EXPECT_EQ(f.list->selectedGroupIndex(), 1);
  // The selection stays with its item: with item 0 gone, item 3 has become item 2.
  EXPECT_EQ(f.list->selectedItemIndex(), 2);
  f.expectRenderersRight();
  int changes = 0;
  // Added after the selection was made, so the count covers just the removal below.
  auto sub = f.list->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  // Removes the selected item itself. The selection is cleared and not handed to the item that
  // moves into its place.
  f.groups[1]->removeAt(2);
  EXPECT_EQ(f.list->selectedGroupIndex(), -1);
  EXPECT_EQ(changes, 1);
  // Groups 0 and 1 now have 1001 and 998 items, so with these two the height is 90 + 2001 * 20 =
  // 40110.
  f.groups[2]->reset({20000, 20001});
  EXPECT_DOUBLE_EQ(f.list->contentHeight(), 3 * 30 + (1001 + 998 + 2) * 20);
  f.expectRenderersRight();
}

TEST(GroupedList, TapsSelectItemsNotHeaders) {
  Fixture f;
  // Makes a second tap on the selected item clear the selection.
  f.list->toggleSelection = true;
  auto tap = [&](double y) {
    f.stage.processTouch(0, TouchPhase::Began, 50, y, 0);
    f.stage.processTouch(0, TouchPhase::Ended, 50, y, 10);
  };
  tap(10);  // the header
  EXPECT_EQ(f.list->selectedGroupIndex(), -1);
  // The header ends at 30 and item 0 at 50, so 55 falls on item 1.
  tap(55);  // item 1 of group 0
  EXPECT_EQ(f.list->selectedGroupIndex(), 0);
  EXPECT_EQ(f.list->selectedItemIndex(), 1);
  EXPECT_EQ(std::any_cast<int>(f.list->selectedItem()), 1);
  EXPECT_TRUE(f.list->itemRendererFor(0, 1)->selected());
  tap(55);
  EXPECT_EQ(f.list->selectedGroupIndex(), -1);
  EXPECT_FALSE(f.list->itemRendererFor(0, 1)->selected());
}

}  // namespace

TEST(GroupedList, NewGroupsRedrawTheRowsInView) {
  Fixture f;
  std::vector<int> v(1000);
  // Each number is now 5 higher than the one the row showed before, so a renderer that was not
  // redrawn gives itself away.
  std::iota(v.begin(), v.end(), 5);  // group 0 again, other numbers
  f.groups = {std::make_shared<VectorListData<int>>(std::move(v))};
  f.list->setGroups({{std::string("g0"), f.groups[0]}});
  for (auto& child : f.list->content()->children()) {
    auto* row = dynamic_cast<TestRenderer*>(child.get());
    // Headers fail the cast and are skipped, as are spare renderers that are hidden or hold no
    // data.
    if (!row || !row->visible || !row->hasData()) continue;
    EXPECT_EQ(row->value(), f.groups[0]->items()[row->index()]);
  }
  // The list is at its top, so item 0 has a renderer to ask. The -1 makes a renderer without an
  // int fail the comparison instead of being read through a null pointer.
  EXPECT_EQ(f.list->itemRendererFor(0, 0)->dataAs<int>()
                ? *f.list->itemRendererFor(0, 0)->dataAs<int>()
                : -1,
            5);
}
