/*
 * Checks the geometry of the list layouts without a list: one table compares content sizes and
 * item places with numbers worked out by hand, and a second compares the visible range with a
 * search through all the items. Both tables use the Case type and the tiled and linear builders,
 * which turn a line of settings into a ready layout. The layouts are asked through ListLayout,
 * with the count, view and item size passed in each call, so no stage or renderer is needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/LinearLayout.h"
#include "platform/ui/TiledLayout.h"

using namespace platform::ui;
using platform::display::Rect;

namespace {

struct Place {
  size_t index;
  Rect rect;
};

// places holds a sample of the indexes, not all of them. The range test leaves content and places
// empty and reads neither.
struct Case {
  const char* name;
  std::shared_ptr<ListLayout> layout;
  size_t count;
  Size view, item;
  Size content;
  std::vector<Place> places;
};

// hGap parts tiles side by side and vGap tiles above one another, whatever the direction: with
// Columns, 40 x 30 tiles and gaps of 6 and 4, the next column starts 46 on and the next tile down
// 34 on.
std::shared_ptr<TiledLayout> tiled(TiledLayout::Direction d, double hGap, double vGap, double pad,
                                   Align h, Align v) {
  auto l = std::make_shared<TiledLayout>(d);
  l->horizontalGap = hGap;
  l->verticalGap = vGap;
  l->setPadding(pad);
  l->horizontalAlign = h;
  l->verticalAlign = v;
  return l;
}

std::shared_ptr<LinearLayout> linear(LinearLayout::Direction d, double gap, double pad, Align h,
                                     Align v) {
  auto l = std::make_shared<LinearLayout>(d);
  l->gap = gap;
  l->setPadding(pad);
  l->horizontalAlign = h;
  l->verticalAlign = v;
  return l;
}

// The reference cast throws std::bad_cast for a layout that is neither kind, so a third kind of
// layout needs its own branch here.
bool scrollsVertically(const ListLayout& l) {
  if (auto* t = dynamic_cast<const TiledLayout*>(&l))
    return t->direction() == TiledLayout::Direction::Rows;
  return dynamic_cast<const LinearLayout&>(l).direction() == LinearLayout::Direction::Vertical;
}

using TD = TiledLayout::Direction;
using LD = LinearLayout::Direction;

// In "tiled columns" three tiles and two gaps take 98 of 100, so centring starts them at 1 and
// tile 2 stands at 1 + 2 x 34 = 69. In the last case the bottom edge decides: 50 - 1 - 20 = 29.
// Across the scroll the tiled cases report the whole view, the linear ones the item and its
// padding unless they justify.
TEST(ListLayout, PlacesItemsWithGapsPaddingAndCentring) {
  const Case cases[] = {
      // 200 wide less 2 x 10 padding: (180 + 5) / (40 + 5) = 4 tiles a row,
      // a block of 175 centred in 180.
      {"tiled rows, centred",
       tiled(TD::Rows, 5, 8, 10, Align::Center, Align::Start),
       10,
       {200, 100},
       {40, 30},
       {200, 10 + 3 * 30 + 2 * 8 + 10},
       {{0, {12.5, 10, 40, 30}},
        {3, {12.5 + 3 * 45, 10, 40, 30}},
        {4, {12.5, 48, 40, 30}},
        {9, {12.5 + 45, 86, 40, 30}}}},
      {"tiled rows, from the start",
       tiled(TD::Rows, 5, 8, 10, Align::Start, Align::Start),
       10,
       {200, 100},
       {40, 30},
       {200, 126},
       {{0, {10, 10, 40, 30}}, {5, {55, 48, 40, 30}}}},
      // Fewer tiles than a row holds: the block of two is centred.
      {"tiled rows, a short block centred both ways",
       tiled(TD::Rows, 10, 10, 0, Align::Center, Align::Center),
       2,
       {200, 100},
       {40, 30},
       {200, 30},
       {{0, {55, 35, 40, 30}}, {1, {105, 35, 40, 30}}}},
      // 100 high: (100 - 0 + 4) / (30 + 4) = 3 tiles a column.
      {"tiled columns",
       tiled(TD::Columns, 6, 4, 0, Align::Start, Align::Center),
       7,
       {150, 100},
       {40, 30},
       {3 * 40 + 2 * 6, 100},
       {{0, {0, 1, 40, 30}}, {2, {0, 69, 40, 30}}, {3, {46, 1, 40, 30}}, {6, {92, 1, 40, 30}}}},
      {"vertical, justified across",
       linear(LD::Vertical, 2, 4, Align::Justify, Align::Start),
       5,
       {100, 200},
       {50, 20},
       {100, 4 + 5 * 20 + 4 * 2 + 4},
       {{0, {4, 4, 92, 20}}, {4, {4, 4 + 4 * 22, 92, 20}}}},
      {"vertical, short list centred",
       linear(LD::Vertical, 0, 0, Align::Center, Align::Center),
       2,
       {100, 100},
       {50, 20},
       {50, 40},
       {{0, {25, 30, 50, 20}}, {1, {25, 50, 50, 20}}}},
      {"horizontal, at the end across",
       linear(LD::Horizontal, 3, 1, Align::Start, Align::End),
       4,
       {300, 50},
       {60, 20},
       {1 + 4 * 60 + 3 * 3 + 1, 22},
       {{0, {1, 29, 60, 20}}, {3, {1 + 3 * 63, 29, 60, 20}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Size content = c.layout->contentSize(c.count, c.view, c.item);
    EXPECT_DOUBLE_EQ(content.width, c.content.width);
    EXPECT_DOUBLE_EQ(content.height, c.content.height);
    for (const auto& p : c.places) {
      SCOPED_TRACE(p.index);
      Rect r = c.layout->itemRect(p.index, c.count, c.view, c.item);
      EXPECT_DOUBLE_EQ(r.x, p.rect.x);
      EXPECT_DOUBLE_EQ(r.y, p.rect.y);
      EXPECT_DOUBLE_EQ(r.width, p.rect.width);
      EXPECT_DOUBLE_EQ(r.height, p.rect.height);
    }
  }
}

// The range a layout reports holds every item that crosses the area, and
// not many more.
TEST(ListLayout, VisibleRangeCoversTheAreaTightly) {
  // A thousand items reach well past the farthest offset tried below. The shortest content, the
  // tiled rows, is 250 lines: 20 + 250 x 30 + 249 x 8 = 9512.
  const Case cases[] = {
      {"tiled rows",
       tiled(TD::Rows, 5, 8, 10, Align::Center, Align::Start),
       1000,
       {200, 100},
       {40, 30},
       {},
       {}},
      {"tiled columns",
       tiled(TD::Columns, 6, 4, 3, Align::Start, Align::Center),
       1000,
       {150, 100},
       {40, 30},
       {},
       {}},
      {"vertical",
       linear(LD::Vertical, 2, 4, Align::Justify, Align::Start),
       1000,
       {100, 200},
       {50, 20},
       {},
       {}},
      {"horizontal",
       linear(LD::Horizontal, 3, 1, Align::Start, Align::End),
       1000,
       {300, 50},
       {60, 20},
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (double at : {0.0, 17.0, 333.0, 2500.0}) {
      SCOPED_TRACE(at);
      bool vertical = scrollsVertically(*c.layout);
      Rect area = vertical ? Rect{0, at, c.view.width, c.view.height}
                           : Rect{at, 0, c.view.width, c.view.height};
      auto [first, last] = c.layout->visibleRange(c.count, area, c.view, c.item);
      size_t crossing = 0;
      for (size_t i = 0; i < c.count; ++i) {
        Rect r = c.layout->itemRect(i, c.count, c.view, c.item);
        // The comparisons are strict: an item that merely touches an edge does not cross, and the
        // range may leave it out.
        bool crosses =
            r.x < area.right() && r.right() > area.x && r.y < area.bottom() && r.bottom() > area.y;
        if (!crosses) continue;
        ++crossing;
        EXPECT_GE(i, first);
        EXPECT_LT(i, last);
      }
      // Without a crossing item the checks in the loop would not run, and the case would pass
      // having shown nothing.
      EXPECT_GT(crossing, 0u);
      // At most a line's worth more on each side.
      size_t line = 1;
      // A tiled range may grow by whole lines: with 4 tiles a line, 8 more than cross are allowed,
      // against 2 for a linear layout.
      if (auto* t = dynamic_cast<TiledLayout*>(c.layout.get())) line = t->perLine(c.view, c.item);
      EXPECT_LE(last - first, crossing + 2 * line);
    }
  }
}

}  // namespace
