/*
 * Drives a List with a hand-stepped frame scheduler and made-up touches, and checks that a small
 * set of renderers is handed from row to row. Tests change the scroll position, the data or the
 * selection of a Fixture, then call expectRenderersRight, which steps a frame before it looks, or
 * expectViewCovered, which steps none. Data changes may wait for the next frame, so what a test
 * checks before one must hold at once. The counters in TestRenderer and the fixture's count of
 * renderers made show reuse and repeated work.
 */
#include "platform/ui/List.h"

#include <gtest/gtest.h>

#include <numeric>

#include "TestRenderer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/RowTap.h"
#include "platform/ui/TiledLayout.h"
#include "platform/ui/VectorListData.h"

using namespace platform::display;
using namespace platform::ui;
using uitest::TestRenderer;

namespace {

// With from at 0 a row's value equals its index, which the selection test relies on; another start
// makes the two differ, so a row left with its old item shows.
std::vector<int> numbers(int n, int from = 0) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), from);
  return v;
}

// A 200 x 100 list of 20-point rows on a stage, the list at (0, 0).
struct Fixture {
  Stage stage{400, 400};
  FrameScheduler scheduler;
  std::shared_ptr<List> list = std::make_shared<List>(scheduler);
  std::shared_ptr<VectorListData<int>> data;
  // Counts calls of the factory. Compared with rendererCount(), it shows whether a renderer was
  // thrown away and another made.
  int made = 0;
  int64_t now = 0;

  explicit Fixture(int rows) : data(std::make_shared<VectorListData<int>>(numbers(rows))) {
    list->setSize(200, 100);
    // The factory keeps this, so a Fixture must not be copied or moved once built.
    list->setItemRendererFactory([this] {
      ++made;
      return std::make_shared<TestRenderer>();
    });
    list->setDataProvider(data);
    stage.addChild(list);
  }
  // The static cast holds because the fixture's factory makes nothing but TestRenderers; null
  // stays null.
  static TestRenderer* row(ItemRenderer* r) { return static_cast<TestRenderer*>(r); }

  // Every renderer in use shows the item at its index, where the layout puts
  // it; the ones in the pool are hidden and hold nothing.
  void expectRenderersRight() {
    scheduler.advanceTime(0.016);  // a frame: the rows catch up with the data
    size_t active = 0;
    for (auto& child : list->content()->children()) {
      auto* r = dynamic_cast<TestRenderer*>(child.get());
      // A failed ASSERT leaves this helper, not the test that called it.
      ASSERT_NE(r, nullptr);
      if (!r->visible) {
        EXPECT_FALSE(r->hasData());
        continue;
      }
      ++active;
      ASSERT_LT(r->index(), data->length());
      EXPECT_EQ(r->value(), data->items()[r->index()]) << "row " << r->index();
      EXPECT_EQ(list->rendererFor(r->index()), r);
      Rect place = list->itemRect(r->index());
      EXPECT_DOUBLE_EQ(r->y, place.y) << "row " << r->index();
      EXPECT_DOUBLE_EQ(r->x, place.x);
      // With nothing selected the index is -1, which no row has, so every row must then be
      // unselected.
      EXPECT_EQ(r->selected(), static_cast<int>(r->index()) == list->selectedIndex());
    }
    EXPECT_EQ(active, list->activeRendererCount());
    EXPECT_EQ(static_cast<size_t>(made), list->rendererCount());
  }
  // Every row that shows in the view has a renderer.
  void expectViewCovered() {
    // Tied to rows of 20 in a view of 100, so it does not fit a list with another layout. At a
    // scroll of 10, last is (10 + 100) / 20 + 1 = 6, and rows 0 to 5 are checked. A position
    // stretched above the top counts from row 0.
    double top = list->verticalScrollPosition();
    size_t first = static_cast<size_t>(std::max(0.0, top) / 20);
    size_t last = std::min(data->length(), static_cast<size_t>((top + 100) / 20) + 1);
    for (size_t i = first; i < last; ++i) EXPECT_NE(list->rendererFor(i), nullptr) << "row " << i;
  }
  // A negative endY means a plain press and lift. Otherwise the finger gets to endY in one move of
  // 10 ms, and a long move let go 10 ms later throws the list. The time runs on from one tap to
  // the next.
  void tap(double x, double y, double endY = -1) {
    stage.processTouch(0, TouchPhase::Began, x, y, now);
    if (endY >= 0) {
      stage.processTouch(0, TouchPhase::Moved, x, endY, now += 10);
      y = endY;
    }
    stage.processTouch(0, TouchPhase::Ended, x, y, now += 10);
  }
};

// In view: 5 rows and a part; the margin: 2 rows each side.
constexpr size_t kMaxRenderers = 5 + 1 + 2 * 2 + 1;

TEST(List, TenThousandRowsMakeRenderersOnlyForTheViewAndRecycleThemWhileScrolling) {
  Fixture f(10000);
  EXPECT_DOUBLE_EQ(f.list->maxVerticalScrollPosition(), 10000 * 20 - 100);
  EXPECT_LE(f.list->rendererCount(), kMaxRenderers);
  f.expectRenderersRight();
  f.expectViewCovered();

  // The stops mix small steps, part of a row, jumps over thousands of rows and both sides of the
  // end at 10000 x 20 - 100 = 199900.
  const double stops[] = {7, 333.5, 20000, 199899, 199900, 100000, 0, 55};
  for (double at : stops) {
    SCOPED_TRACE(at);
    f.list->setVerticalScrollPosition(at);
    EXPECT_LE(f.list->rendererCount(), kMaxRenderers);
    f.expectRenderersRight();
    f.expectViewCovered();
  }
  // Dragging through a few rows at a time reuses the renderers too.
  int before = f.made;
  f.stage.processTouch(0, TouchPhase::Began, 100, 90, 0);
  for (int i = 1; i <= 40; ++i)
    f.stage.processTouch(0, TouchPhase::Moved, 100, 90 - 2.0 * i, i * 16);
  EXPECT_EQ(f.made, before);
  f.expectRenderersRight();
  f.expectViewCovered();
  f.stage.processTouch(0, TouchPhase::Ended, 100, 10, 41 * 16);
  // Motion left after the lift is run frame by frame, since a gap could show in the middle of it.
  // The cap of 300 frames, five seconds, ends the loop if the list never rests.
  for (int i = 0; i < 300 && f.list->isAnimating(); ++i) {
    f.scheduler.advanceTime(1.0 / 60);
    f.expectViewCovered();
  }
  EXPECT_EQ(f.made, before);
  f.expectRenderersRight();
}

TEST(List, TiledListsMakeRenderersOnlyForTheTilesInView) {
  Fixture f(10000);
  auto layout = std::make_shared<TiledLayout>(TiledLayout::Direction::Rows);
  layout->itemWidth = 40;
  layout->itemHeight = 20;
  f.list->setLayout(layout);
  // Five tiles a line; in view 5 lines and a part, and 2 lines each side.
  const size_t maxRenderers = 5 * (5 + 1 + 2 * 2 + 1);
  for (double at : {0.0, 150.0, 39000.0, 20.0}) {
    SCOPED_TRACE(at);
    f.list->setVerticalScrollPosition(at);
    EXPECT_LE(f.list->rendererCount(), maxRenderers);
    f.expectRenderersRight();
    // At 150, 7 whole lines are above the view, so tiles 35 to 59 are asked for; the line partly
    // shown below those five is not checked.
    size_t firstInView = static_cast<size_t>(at / 20) * 5;
    for (size_t i = firstInView; i < firstInView + 25; ++i)
      EXPECT_NE(f.list->rendererFor(i), nullptr);
  }
}

TEST(List, RenderersAreGivenTheirDataAndClearedWhenTheyScrollOut) {
  Fixture f(100);
  // The pointer stays good while the test scrolls because the list hides or reuses its renderers
  // and does not destroy them.
  auto* first = Fixture::row(f.list->rendererFor(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->onStage, 1);
  f.list->setVerticalScrollPosition(1000);
  // Row 0 scrolled out; the renderer that showed it shows another row now.
  EXPECT_EQ(f.list->rendererFor(0), nullptr);
  EXPECT_GE(first->clears, 1);
  EXPECT_GE(first->sets, 2);
  // The fixture still holds the list, so the renderer outlives the removal and its counter can be
  // read.
  f.list->removeFromParent();
  EXPECT_EQ(first->onStage, 0);
}

// Each change starts from a scroll of 10, where the edges cut rows 0 and 5. The new values 1000
// and 500 to 502 lie outside the old 0 to 99, so a row still showing its old item fails by value.
TEST(List, CollectionChangesKeepRenderersRight) {
  struct Case {
    const char* name;
    std::function<void(VectorListData<int>&)> change;
    size_t expectedLength;
  };
  const Case cases[] = {
      {"add in the middle of the view", [](auto& d) { d.addAt(2, 1000); }, 101},
      {"add above the view", [](auto& d) { d.addAt(0, 1000); }, 101},
      {"add below the view", [](auto& d) { d.addAt(50, 1000); }, 101},
      {"remove in the middle of the view", [](auto& d) { d.removeAt(3); }, 99},
      {"remove the first", [](auto& d) { d.removeAt(0); }, 99},
      {"replace in view", [](auto& d) { d.replaceAt(4, 1000); }, 100},
      {"update in view", [](auto& d) { d.updateAt(1, [](int& v) { v = 1000; }); }, 100},
      {"reset to fewer", [](auto& d) { d.reset(numbers(3, 500)); }, 3},
      {"reset to none", [](auto& d) { d.reset({}); }, 0},
      {"reset to more", [](auto& d) { d.reset(numbers(5000, 7)); }, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(100);
    f.list->setVerticalScrollPosition(10);
    c.change(*f.data);
    EXPECT_EQ(f.data->length(), c.expectedLength);
    EXPECT_LE(f.list->rendererCount(), kMaxRenderers);
    f.expectRenderersRight();
    f.expectViewCovered();
    EXPECT_DOUBLE_EQ(f.list->contentHeight(), 20.0 * static_cast<double>(c.expectedLength));
  }
}

TEST(List, ABurstOfInsertionsReachesTheRowsOnceAndTheFrameShowsThemRight) {
  Fixture f(100);
  int setsBefore = 0;
  // Sums over all the children, hidden ones too, so a set on a renderer that has since gone to the
  // pool still counts.
  for (auto& child : f.list->content()->children())
    setsBefore += static_cast<TestRenderer*>(child.get())->sets;
  // Each item goes in at the front, so the last, 1999, ends up as row 0, and the removal further
  // down brings up 1998.
  for (int i = 0; i < 1000; ++i) f.data->addAt(0, 1000 + i);
  EXPECT_DOUBLE_EQ(f.list->contentHeight(), 20.0 * 1100);  // the size follows at once
  f.expectRenderersRight();
  int sets = 0;
  for (auto& child : f.list->content()->children())
    sets += static_cast<TestRenderer*>(child.get())->sets;
  // Each row told once of its new item, not once per insertion.
  EXPECT_LE(sets - setsBefore, static_cast<int>(f.list->activeRendererCount()));
  // A renderer asked for before the frame is already right.
  f.data->removeAt(0);
  EXPECT_EQ(Fixture::row(f.list->rendererFor(0))->value(), 1998);
}

// A long list pushed entry by entry: each entry added, then changed in place,
// before a frame (as a model fills a row and then its values).
TEST(List, ARunOfAddedAndChangedItemsReachesEachRowOnce) {
  Fixture f(100);
  // Runs a frame first, so that work left over from the setup is not counted.
  f.scheduler.advanceTime(0.016);
  auto sets = [&f] {
    int n = 0;
    for (auto& child : f.list->content()->children())
      n += static_cast<TestRenderer*>(child.get())->sets;
    return n;
  };
  const int before = sets();
  // Each pass changes the end, far below the view, and row 0, which is in view. The last pass
  // leaves 300 items with 199 in row 0.
  for (int i = 0; i < 200; ++i) {
    f.data->add(0);
    f.data->updateAt(f.data->length() - 1, [i](int& v) { v = 5000 + i; });
    f.data->replaceAt(0, i);
  }
  f.expectRenderersRight();
  EXPECT_EQ(Fixture::row(f.list->rendererFor(0))->value(), 199);
  EXPECT_LE(sets() - before, static_cast<int>(f.list->activeRendererCount()));
  // Once the rows are in step, a change in place reaches its own row at once.
  f.data->updateAt(1, [](int& v) { v = 77; });
  EXPECT_EQ(Fixture::row(f.list->rendererFor(1))->value(), 77);
}

TEST(List, RemovingRowsAtTheEndBringsTheViewBackInside) {
  Fixture f(100);
  // This is the end for 100 rows: 100 x 20 - 100. With 50 rows left the end is 900, and the
  // position must be there before a frame runs.
  f.list->setVerticalScrollPosition(1900);
  for (int i = 0; i < 50; ++i) f.data->removeAt(f.data->length() - 1);
  EXPECT_DOUBLE_EQ(f.list->verticalScrollPosition(), 900);
  f.expectRenderersRight();
  f.expectViewCovered();
}

TEST(List, TapsSelectAndToggleSelectionClears) {
  Fixture f(100);
  int changes = 0;
  auto sub = f.list->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  f.tap(50, 45);  // row 2
  EXPECT_EQ(f.list->selectedIndex(), 2);
  // any_cast throws unless the item is held as an int, so this checks its type as well.
  EXPECT_EQ(std::any_cast<int>(f.list->selectedItem()), 2);
  EXPECT_TRUE(f.list->rendererFor(2)->selected());
  EXPECT_EQ(changes, 1);
  f.tap(50, 45);  // again, without toggling: still selected, no change
  EXPECT_EQ(f.list->selectedIndex(), 2);
  EXPECT_EQ(changes, 1);

  f.list->toggleSelection = true;
  f.tap(50, 45);
  EXPECT_EQ(f.list->selectedIndex(), -1);
  EXPECT_FALSE(f.list->selectedItem().has_value());
  EXPECT_EQ(changes, 2);
  f.tap(50, 5);
  EXPECT_EQ(f.list->selectedIndex(), 0);

  // A drag is no tap; the row under it keeps its state.
  f.tap(50, 85, 30);
  EXPECT_EQ(f.list->selectedIndex(), 0);
  EXPECT_EQ(changes, 3);
  f.expectRenderersRight();

  // A tap that catches the list while it is thrown only stops it.
  f.tap(50, 85, 30);
  // Makes sure the next tap really meets a moving list; otherwise it would be a plain tap and
  // select a row.
  ASSERT_TRUE(f.list->isAnimating());
  f.tap(50, 45);
  EXPECT_FALSE(f.list->isAnimating());
  EXPECT_EQ(f.list->selectedIndex(), 0);

  f.list->isSelectable = false;
  // Back at the top, y = 65 falls on row 3, not the selected row 0, so a selection slipping
  // through would show.
  f.list->setVerticalScrollPosition(0);
  f.tap(50, 65);
  EXPECT_EQ(f.list->selectedIndex(), 0);
}

TEST(List, EveryTapReachesItsRowAfterTheListHasHandledIt) {
  Fixture f(100);
  // This renderer stands for row 2 as long as the list is not scrolled, so a listener on it hears
  // that row's taps.
  auto* row2 = f.list->rendererFor(2);
  std::vector<bool> taps;  // per tap told: whether the row was selected by then
  auto told =
      row2->addEventListener(EVENT_ROW_TAPPED, [&](Event&) { taps.push_back(row2->selected()); });
  f.tap(50, 45);
  f.tap(50, 45);  // the selected row again: no change, still a tap
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(taps, (std::vector<bool>{true, true}));
  f.list->toggleSelection = true;
  f.tap(50, 45);
  EXPECT_EQ(taps, (std::vector<bool>{true, true, false}));
  f.tap(50, 45, 5);  // a drag is no tap
  EXPECT_EQ(taps.size(), 3u);
}

// An index that shifts is no change: a row added before takes 5 to 6 without an event. The event
// comes when the selected item itself goes or is replaced. A reset clears the selection even
// though the new data has the same value at index 5.
TEST(List, SelectionFollowsItsItemThroughChanges) {
  struct Case {
    const char* name;
    std::function<void(VectorListData<int>&)> change;
    int expectedIndex;
    int expectedChanges;
  };
  const Case cases[] = {
      {"add before", [](auto& d) { d.addAt(1, 1000); }, 6, 0},
      {"add after", [](auto& d) { d.addAt(9, 1000); }, 5, 0},
      {"remove before", [](auto& d) { d.removeAt(0); }, 4, 0},
      {"remove it", [](auto& d) { d.removeAt(5); }, -1, 1},
      {"replace it", [](auto& d) { d.replaceAt(5, 1000); }, 5, 1},
      {"reset", [](auto& d) { d.reset(numbers(10)); }, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(100);
    // Selected before the listener is added, so this change is not counted.
    f.list->setSelectedIndex(5);
    int changes = 0;
    auto sub = f.list->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
    c.change(*f.data);
    EXPECT_EQ(f.list->selectedIndex(), c.expectedIndex);
    EXPECT_EQ(changes, c.expectedChanges);
    f.expectRenderersRight();
  }
}

TEST(List, SelectingOutsideTheDataIsTracedAndIgnored) {
  Fixture f(10);
  platform::runtime::TraceCapture trace;
  f.list->setSelectedIndex(3);
  // 10 is the first index past the ten rows, and -2 lies below the -1 that means no selection.
  // Each call leaves one traced line and the selection at 3.
  f.list->setSelectedIndex(10);
  f.list->setSelectedIndex(-2);
  EXPECT_EQ(f.list->selectedIndex(), 3);
  EXPECT_EQ(trace.lines().size(), 2u);
}

TEST(List, ADisposedListNoLongerFollowsItsData) {
  Fixture f(100);
  int made = f.made;
  f.list->dispose();
  EXPECT_EQ(f.list->rendererCount(), 0u);
  // The fixture keeps the data alive and goes on changing it; neither that nor a scroll may make
  // the list call its factory again.
  f.data->addAt(0, 5);
  f.data->reset(numbers(10));
  f.list->setVerticalScrollPosition(500);
  EXPECT_EQ(f.list->rendererCount(), 0u);
  EXPECT_EQ(f.made, made);
}

TEST(List, AFactoryThatMakesNothingIsTraced) {
  platform::runtime::TraceCapture trace;
  FrameScheduler scheduler;
  List list(scheduler);
  list.setSize(100, 100);
  auto layout = std::make_shared<LinearLayout>();
  // With the size set here no renderer is needed for measuring, which this factory could not
  // supply.
  layout->itemWidth = layout->itemHeight = 20;
  list.setLayout(layout);
  list.setItemRendererFactory([] { return nullptr; });
  list.setDataProvider(std::make_shared<VectorListData<int>>(numbers(10)));
  EXPECT_EQ(list.rendererCount(), 0u);
  EXPECT_TRUE(trace.contains("made no renderer"));
}

TEST(List, MeasuresItsRowsFromARendererUnlessTheLayoutSizesThem) {
  Fixture f(100);
  // No item size has been set on a layout yet, so the 20 comes from the quad in TestRenderer, and
  // row 3 starts at 3 x 20.
  EXPECT_DOUBLE_EQ(f.list->itemRect(3).y, 60);
  EXPECT_DOUBLE_EQ(f.list->itemRect(3).height, 20);
  auto layout = std::make_shared<LinearLayout>();
  layout->itemHeight = 30;
  layout->itemWidth = 200;
  layout->gap = 2;
  f.list->setLayout(layout);
  // Row 3 starts at 3 x (30 + 2) = 96. The gap counts only between rows, so 100 rows have 99 gaps.
  EXPECT_DOUBLE_EQ(f.list->itemRect(3).y, 96);
  EXPECT_DOUBLE_EQ(f.list->contentHeight(), 100 * 30 + 99 * 2);
  f.expectRenderersRight();
}

}  // namespace
