// Applying the server's bag, cell, item and equipment messages, and what is
// dropped when they name no cell.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "client/controller/item/ItemSync.h"
#include "client/model/EquipModel.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"

namespace quorvel::testing::items {
namespace {

using namespace controller::item;
using model::BagCellRecord;
using model::ItemModel;
using model::ItemSystemModel;
using model::Model;

// Feeds hand-built server messages into an ItemSystemModel and checks the bag's ids, the cell
// records, the equipment and gem lists, the trace lines and the change events that follow. Item
// and bag-cell messages count positions from 1, while a bag's offset, the id list and cellRecord
// count from 0, so position 25 is cell 24. A bag message sets the ids and which cells are open; an
// item message creates, updates or, with tid 0, removes an item. The table source takes the
// address of the text table, so that member has to be declared before it. Trace capture lets a
// test prove that a dropped message was reported.
struct ItemSyncTest : ::testing::Test {
  utils::TextTable text = texts();
  model::TableSource::Use use{&tables(), &text};
  std::shared_ptr<ItemSystemModel> items = Model::create<ItemSystemModel>();
  platform::runtime::TraceCapture traces;

  std::shared_ptr<BagCellRecord> cell(int i) { return items->cellRecord(i); }
  // The cast is unchecked, so pass only collections whose children are ItemModel; equipment states
  // would be misread.
  std::vector<int64_t> ids(const model::ListCollection& list) {
    std::vector<int64_t> out;
    for (const auto& m : list.items()) out.push_back(std::static_pointer_cast<ItemModel>(m)->iid());
    return out;
  }
};

// An offset beyond the current end is pulled back to it, so no gap of unknown cells appears: 20
// cells with offset 30 and 5 ids give 25 cells, the first new id in cell 20. Offset 10 with 15 ids
// keeps cells 0 to 9 and ends at 10 + 15 = 25. Offset 0 replaces the bag, so 30 cells shrink to
// 20.
TEST_F(ItemSyncTest, BagOffsetsReplaceAppendOrSplice) {
  struct Case {
    int before, offset, count;
    size_t after;
    int firstNew;  // the cell that takes the first id
  };
  const Case cases[] = {
      {30, 0, 20, 20, 0}, {20, 20, 5, 25, 20}, {20, 30, 5, 25, 20}, {20, 10, 15, 25, 10}};
  for (const Case& c : cases) {
    // Without the reset a case would start from the bag the previous one left.
    items->reset();
    applyBag(*items, emptyBag(c.before));
    ::xp::data::Bag m;
    // Ids from 1000 up can't be confused with the 0 of an empty cell.
    for (int i = 0; i < c.count; ++i) m.add_items(1000 + i);
    m.set_offset(c.offset);
    applyBag(*items, m);
    ASSERT_EQ(items->bag().size(), c.after) << c.offset;
    EXPECT_EQ(items->bag()[static_cast<size_t>(c.firstNew)], 1000) << c.offset;
    // Every cell of the new bag is open; the cells past it are locked.
    EXPECT_TRUE(cell(static_cast<int>(c.after) - 1)->active);
    EXPECT_FALSE(cell(static_cast<int>(c.after))->active) << c.offset;
  }
}

TEST_F(ItemSyncTest, APartialBagKeepsTheCellsPastItsIds) {
  // A 12-cell bag whose last two cells hold items the server still keeps
  // there; a message naming only cells 8 and 9 changes those two.
  std::vector<int64_t> ids(12, 0);
  ids[10] = 7;
  ids[11] = 8;
  ::xp::data::Bag whole;
  for (int64_t id : ids) whole.add_items(id);
  applyBag(*items, whole);
  applyItem(*items, item(7, 3001, 1, 11));
  applyItem(*items, item(8, 3001, 1, 12));
  // Offset 8 counts from 0: 5 goes into cell 8 and 0 into cell 9. The message ends before the old
  // bag does, yet cells 10 and 11 must stay.
  applyBag(*items, bag({5, 0}, 8));
  ASSERT_EQ(items->bag().size(), 12u);
  EXPECT_EQ(items->bag()[8], 5);
  EXPECT_EQ(items->bag()[10], 7);
  EXPECT_EQ(items->bag()[11], 8);
  for (int i : {10, 11}) {
    EXPECT_TRUE(cell(i)->active) << i;
    // The records must still point at the same item models, not merely stay open.
    EXPECT_EQ(cell(i)->item, items->getItemModel(ids[static_cast<size_t>(i)])) << i;
  }
  // Ids 5, 7 and 8 make three. Item 5 counts although no item message has described it, so the
  // count doesn't depend on item models.
  EXPECT_EQ(items->bagItemCount(), 3);
}

TEST_F(ItemSyncTest, ACellPastAShorterBagIsLockedAndEmptied) {
  applyBag(*items, emptyBag(30));
  applyItem(*items, item(7, 3001, 1, 25));
  // Three ids at offset 0 shrink the bag from 30 cells to 3, which leaves cell 24 outside it.
  applyBag(*items, bag({0, 0, 0}));
  EXPECT_FALSE(cell(24)->active);
  EXPECT_EQ(cell(24)->item, nullptr);
}

TEST_F(ItemSyncTest, ServerIndexesOutsideTheBagAreTracedAndSkipped) {
  applyBag(*items, emptyBag(40));
  applyItem(*items, item(5, 3001, 1, 1));
  struct Case {
    const char* what;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"bag cell 0",
       [&] {
         ::xp::data::BagCell c;
         // Positions start at 1, so 0 names no cell; subtracting 1 unchecked would index the bag
         // at -1.
         c.set_pos(0);
         c.set_iid(9);
         applyBagCell(*items, c);
       }},
      {"bag cell past the bag",
       [&] {
         ::xp::data::BagCell c;
         // The bag has 40 cells, so 41 is the first position beyond it.
         c.set_pos(41);
         c.set_iid(9);
         applyBagCell(*items, c);
       }},
      {"negative offset",
       [&] {
         // The whole message is dropped: neither 1 nor 2 may land in the first cells.
         applyBag(*items, bag({1, 2}, -3));
       }},
      {"item past cell 200", [&] { applyItem(*items, item(6, 3001, 1, 201)); }},
      {"removal of an unknown item",
       [&] {
         ::xp::data::Item m;
         m.set_iid(77);
         // A tid of 0 marks a removal; here no item 77 exists to be removed.
         m.set_tid(0);
         applyItem(*items, m);
       }},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the single expected line belongs to this case alone.
    traces.clear();
    c.apply();
    EXPECT_EQ(traces.lines().size(), 1u) << c.what;
    EXPECT_EQ(items->bag().size(), 40u) << c.what;
    // Still 0 although item 5 sits in cell 0: an item message fills the cell's record but leaves
    // the bag's id list as it was.
    EXPECT_EQ(items->bag()[0], 0) << c.what;
    EXPECT_EQ(cell(0)->item, items->getItemModel(5)) << c.what;
    // The item at position 201 is refused as a whole, so it mustn't be left behind as a model
    // without a cell.
    EXPECT_EQ(items->getItemModel(6), nullptr);
    EXPECT_EQ(items->getItemModel(77), nullptr);
  }
  // A bag over 200 keeps its first 200 cells.
  traces.clear();
  applyBag(*items, emptyBag(205));
  EXPECT_EQ(items->bag().size(), 200u);
  // One line for the whole cut, not one for each of the five ids dropped.
  EXPECT_EQ(traces.lines().size(), 1u);
}

TEST_F(ItemSyncTest, ABagCellMessageWritesOneCellWithoutAChange) {
  applyBag(*items, bag({5, 0}));
  applyItem(*items, item(5, 3001, 1, 1));
  int changes = 0;
  // Subscribed after the setup, so that only the cell message could raise the count.
  auto sub = items->addEventListener(Model::CHANGE, [&](auto&) { ++changes; });
  ::xp::data::BagCell c;
  c.set_pos(1);
  c.set_iid(0);
  applyBagCell(*items, c);
  // The id list and the record change together, unlike with an item message.
  EXPECT_EQ(items->bag()[0], 0);
  EXPECT_EQ(cell(0)->item, nullptr);
  EXPECT_EQ(changes, 0);
}

TEST_F(ItemSyncTest, ARemovalClearsOnlyTheRecordHoldingTheItem) {
  applyBag(*items, bag({1, 0}));
  applyItem(*items, item(1, 3001, 1, 1));
  applyItem(*items, item(2, 3002, 1, 2));
  // The server moved 2 into cell 0 before telling of 1's removal.
  ::xp::data::BagCell c;
  c.set_pos(1);
  c.set_iid(2);
  // Record 0 now holds item 2, while item 1 was last told to be in that same cell.
  applyBagCell(*items, c);
  ::xp::data::Item gone;
  gone.set_iid(1);
  gone.set_tid(0);
  EXPECT_TRUE(applyItem(*items, gone));
  // Clearing by the removed item's old position would wipe item 2 out of cell 0; the removal has
  // to compare the item a record holds.
  EXPECT_EQ(cell(0)->item, items->getItemModel(2));
  EXPECT_EQ(items->getItemModel(1), nullptr);
}

TEST_F(ItemSyncTest, ABagItemWithoutAPositionFillsNoCell) {
  applyBag(*items, bag({0, 0}));
  ::xp::data::Item m;
  m.set_iid(3);
  m.set_tid(3001);
  // Bag 1 is the bag itself, where a position is required; left unset it reads as 0, which names
  // no cell.
  m.set_bag(1);
  applyItem(*items, m);
  EXPECT_EQ(cell(0)->item, nullptr);
  EXPECT_EQ(traces.lines().size(), 1u);
}

TEST_F(ItemSyncTest, AnItemListIsAppliedInPositionOrder) {
  ::xp::data::ItemList list;
  *list.add_items() = item(15, 3001, 1, 5);
  *list.add_items() = item(11, 3001, 1, 1);
  *list.add_items() = item(13, 3001, 1, 3);
  applyItemList(*items, list);
  // Sent as positions 5, 1, 3. Applied in arrival order, the gems would be listed as 15, 11, 13.
  EXPECT_EQ(ids(*items->bagGemListCollection()), (std::vector<int64_t>{11, 13, 15}));
}

// What the item system's listeners hear: each change's name and the ids of
// the children it names.
struct Heard {
  std::string name;
  std::vector<int64_t> ids;
  // Lets whole vectors be compared, so the number of changes, their order and the order of ids all
  // count.
  bool operator==(const Heard&) const = default;
};

std::shared_ptr<std::vector<Heard>> listen(ItemSystemModel& items,
                                           platform::runtime::Scope& scope) {
  // Shared with the listener, which holds its own reference, so the record stays valid whichever
  // of scope and caller ends first.
  auto heard = std::make_shared<std::vector<Heard>>();
  scope += items.addEventListener(Model::CHANGE, [heard](platform::display::Event& e) {
    const auto* data = e.dataAs<utils::Value>();
    ASSERT_TRUE(data);
    Heard h{data->get("name").asText(), {}};
    auto idOf = [](const utils::Value& v) {
      if (auto item = std::dynamic_pointer_cast<ItemModel>(v.asModel())) return item->iid();
      if (auto state = std::dynamic_pointer_cast<model::EquipModel>(v.asModel()))
        return state->iid();
      // A child of any other type gives -1, so it shows up as a mismatch rather than vanishing.
      return int64_t{-1};
    };
    // A single change carries its child under "model", a list's change under "models"; both end up
    // in the same ids.
    if (data->has("model")) h.ids.push_back(idOf(data->get("model")));
    for (const auto& m : data->get("models").asList()) h.ids.push_back(idOf(m));
    heard->push_back(std::move(h));
  });
  return heard;
}

TEST_F(ItemSyncTest, AListIsOneChangeNamingEachChangedChildOnce) {
  ::xp::data::Equip stren;
  stren.set_iid(1);
  stren.set_stren(3);
  struct Case {
    const char* what;
    std::vector<::xp::data::Item> items;
    std::vector<::xp::data::Equip> equips;
    std::vector<Heard> heard;
  };
  // A list goes in the order of its positions: this removal after the cells.
  auto gone = [](int64_t iid) {
    ::xp::data::Item m;
    m.set_iid(iid);
    m.set_tid(0);
    // Later than the other positions used here, 1 to 7, so the sort can't put the removal before
    // the item's arrival.
    m.set_pos(50);
    return m;
  };
  const std::vector<Case> cases = {
      {"new items, in the order of their cells",
       {item(15, 3001, 1, 5), item(11, 3001, 1, 1), item(13, 3001, 1, 3)},
       {},
       {{"items", {11, 13, 15}}}},
      {"an item sent again as it is", {item(1, 2001, 1, 1)}, {}, {{"items", {1}}}},
      {"an item written twice and a new one",
       {item(1, 2001, 1, 1, 1), item(1, 2001, 1, 1, 2), item(20, 3001, 1, 4)},
       {},
       {{"items", {1, 20}}}},
      {"an item that comes and goes in the same list is only said gone",
       {item(21, 3001, 1, 6), gone(21), item(1, 2001, 1, 1, 5)},
       {},
       {{"items", {1}}}},
      {"nothing left to say", {item(22, 3001, 1, 7), gone(22)}, {}, {}},
      {"equipment states, new and known", {}, {stren, stren}, {{"equips", {1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items = Model::create<ItemSystemModel>();
    applyBag(*items, emptyBag(10));
    // Applied before listening starts, so item 1 is already known and its own change isn't
    // recorded.
    applyItem(*items, item(1, 2001, 1, 1));
    // Declared inside the loop, so the listener is dropped before the next case replaces the
    // model.
    platform::runtime::Scope scope;
    auto heard = listen(*items, scope);
    if (!c.equips.empty()) {
      ::xp::data::EquipList list;
      for (const auto& e : c.equips) *list.add_equips() = e;
      applyEquipList(*items, list);
    } else {
      ::xp::data::ItemList list;
      for (const auto& i : c.items) *list.add_items() = i;
      applyItemList(*items, list);
    }
    // An empty expectation means no change at all, not a change with an empty list.
    EXPECT_EQ(*heard, c.heard);
  }
}

TEST_F(ItemSyncTest, AnItemAloneIsAChangeOfItsOwn) {
  platform::runtime::Scope scope;
  auto heard = listen(*items, scope);
  applyItem(*items, item(7, 3001, 2, 0));     // joins
  applyItem(*items, item(7, 3001, 2, 0, 3));  // changes
  ::xp::data::Equip e;
  e.set_iid(7);
  e.set_stren(1);
  applyEquip(*items, e);                      // a new state joins
  applyEquip(*items, e);                      // the same again: still said
  applyItem(*items, item(7, 3001, 2, 0, 3));  // and here
  // Each single message names its change after the id, such as item_7, where a list uses the plain
  // "items" or "equips".
  EXPECT_EQ(
      *heard,
      (std::vector<Heard>{
          {"item_7", {7}}, {"item_7", {7}}, {"equip_7", {7}}, {"equip_7", {7}}, {"item_7", {7}}}));
}

TEST_F(ItemSyncTest, EquipmentAndSkillBooksMoveBetweenTheBagAndAGeneral) {
  applyBag(*items, emptyBag(10));
  applyItem(*items, item(1, 2001, 1, 1));
  applyItem(*items, item(2, 4001, 1, 2));
  applyItem(*items, item(3, 3001, 1, 3));
  // Skill books share this list with equipment; gem 3 doesn't belong in it.
  EXPECT_EQ(ids(*items->bagEquipListCollection()), (std::vector<int64_t>{1, 2}));
  applyItem(*items, item(2, 4001, 2, 4, 1, 500));  // the book onto a general
  applyItem(*items, item(1, 2001, 2, 1, 1, 500));
  EXPECT_TRUE(ids(*items->bagEquipListCollection()).empty());
  // The worn sword stays in the list of all equipment, but the book on the same general isn't part
  // of it.
  EXPECT_EQ(ids(*items->allEquipsListCollection()), (std::vector<int64_t>{1}));
  applyItem(*items, item(2, 4001, 1, 6));
  EXPECT_EQ(ids(*items->bagEquipListCollection()), (std::vector<int64_t>{2}));
  // A gem into a hole leaves the gem list; back at cell number 7 it goes
  // before the first gem at a later cell (4 at cell number 9), although 5
  // (appended at cell number 6) comes after it in the list.
  applyItem(*items, item(4, 3001, 1, 9));
  // Bag 3 is a gem's place in a hole, outside the bag's cells.
  applyItem(*items, item(3, 3001, 3, 0));
  EXPECT_EQ(ids(*items->bagGemListCollection()), (std::vector<int64_t>{4}));
  applyItem(*items, item(5, 3001, 1, 6));
  applyItem(*items, item(3, 3001, 1, 7));
  EXPECT_EQ(ids(*items->bagGemListCollection()), (std::vector<int64_t>{3, 4, 5}));
}

TEST_F(ItemSyncTest, EquipmentStateKeepsAbsentFieldsAndIdsStayExact) {
  // 2^53 + 1 is the first whole number a double can't hold; a detour through double would round it
  // to 2^53 and miss the item. The gem's id, 2^53 + 3, is odd too and would be rounded as well.
  const int64_t big = (int64_t{1} << 53) + 1;
  applyItem(*items, item(big, 2001, 1, 1));
  ::xp::data::Equip e;
  e.set_iid(big);
  e.set_gem1(big + 2);
  e.set_holenum(6);
  applyEquip(*items, e);
  auto state = items->getEquipModel(big);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->iid(), big);
  EXPECT_EQ(state->gem(0), big + 2);
  EXPECT_EQ(state->holeFlag(), 6);
  EXPECT_EQ(items->getItemModel(big)->equipModel(), state);
  ::xp::data::Equip keep;
  keep.set_iid(big);
  // gem1 isn't set in this message, so the gem must survive.
  keep.set_stren(2);
  applyEquip(*items, keep);
  EXPECT_EQ(state->gem(0), big + 2);
  ::xp::data::Equip clear;
  clear.set_iid(big);
  // Set explicitly to 0, which does clear the hole: a field's presence decides, not its value.
  clear.set_gem1(0);
  applyEquip(*items, clear);
  // Read through the pointer fetched earlier, so updates must change the state in place instead of
  // replacing it.
  EXPECT_EQ(state->gem(0), 0);
  // The item's removal takes its state with it.
  ::xp::data::Item gone;
  gone.set_iid(big);
  gone.set_tid(0);
  applyItem(*items, gone);
  EXPECT_EQ(items->getEquipModel(big), nullptr);
  EXPECT_TRUE(ids(*items->allEquipsListCollection()).empty());
}

TEST_F(ItemSyncTest, StaleGemsLeaveTheGemList) {
  applyBag(*items, bag({1, 2, 3}));
  applyItem(*items, item(1, 3001, 1, 1));
  applyItem(*items, item(2, 3001, 1, 2));
  applyItem(*items, item(3, 3001, 1, 3));
  ::xp::data::BagCell c;
  c.set_pos(2);
  c.set_iid(0);
  // Empties cell 1 without a removal message for gem 2, so the gem list needs the cleanup call
  // below to drop it.
  applyBagCell(*items, c);
  items->fixedBagGemListCollection();
  EXPECT_EQ(ids(*items->bagGemListCollection()), (std::vector<int64_t>{1, 3}));
}

}  // namespace
}  // namespace quorvel::testing::items
