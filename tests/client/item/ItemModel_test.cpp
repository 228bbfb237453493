// Item templates, equipment state and the item system's queries.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "client/Constants.h"
#include "client/controller/item/ItemSync.h"

namespace quorvel::testing::items {
namespace {

using controller::item::applyBag;
using controller::item::applyEquip;
using controller::item::applyItem;
using model::ItemModel;
using model::ItemSystemModel;
using model::Model;

struct ItemModelTest : ::testing::Test {
  utils::TextTable text = texts();
  // Declared after text because it takes that member's address; members are destroyed in reverse
  // order, so it also goes first.
  model::TableSource::Use use{&tables(), &text};
  std::shared_ptr<ItemSystemModel> items = Model::create<ItemSystemModel>();

  // Sends the record as the server would and returns the model the item system then holds under
  // that iid. The bag's cell list is not touched, so the item counts as lying in a cell only once
  // applyBag names its id.
  std::shared_ptr<ItemModel> own(int64_t iid, int tid, int bagKind, int pos, int pile = 1) {
    applyItem(*items, item(iid, tid, bagKind, pos, pile));
    return items->getItemModel(iid);
  }
  // Every call sends all five fields, so an argument left out resets its field to 0 rather than
  // keeping the earlier value. holeMask has one bit per drilled hole, and gem1 is the iid of an
  // owned gem, not a template id.
  void state(int64_t iid, int stren, int holeMask = 0, int64_t gem1 = 0, int refine = 0) {
    ::xp::data::Equip e;
    e.set_iid(iid);
    e.set_stren(stren);
    e.set_holenum(holeMask);
    e.set_gem1(gem1);
    e.set_refine(refine);
    applyEquip(*items, e);
  }
};

TEST_F(ItemModelTest, KindsFollowTheTemplateRangesInclusively) {
  // Both sides of the range edges: 2001 to 3000 is kind 1, 3001 opens kind 2, 5000 closes kind 3,
  // and 6001 to 7000 is kind 4. The gap from 5001 to 6000 and ids outside the ranges give 0.
  const std::pair<int, int> cases[] = {{2000, 0}, {2001, 1}, {3000, 1}, {3001, 2},
                                       {5000, 3}, {5001, 0}, {6000, 0}, {6001, 4},
                                       {7000, 4}, {7001, 0}, {10001, 0}};
  for (auto [tid, kind] : cases) EXPECT_EQ(ItemModel::getItemType(tid), kind) << tid;
  // An id of kind 0 has no item template to read, so the name is empty, the icon falls back to
  // number 0 and the price to 0.
  ItemModel general;
  general.setTid(10001);
  EXPECT_EQ(general.itemName(), "");
  EXPECT_EQ(general.iconName(), "Icon_item_0000_112x112");
  EXPECT_EQ(general.sellPrice(), 0);
  EXPECT_EQ(ItemModel::getItemPile(2001), 1);  // no "pile" column: 1, and the max reads 0
  ItemModel sword;
  sword.setTid(2001);
  EXPECT_EQ(sword.itemMaxPile(), 0);
  EXPECT_EQ(ItemModel::getItemPile(3001), 10);
}

TEST_F(ItemModelTest, PositionReadsTheWireCellLessOne) {
  // A stored 0 stays 0 instead of becoming -1, so it reads the same as a stored 1.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {5, 4}};
  for (auto [stored, read] : cases) {
    ItemModel m;
    m.setPos(stored);
    EXPECT_EQ(m.pos(), read) << stored;
  }
}

TEST_F(ItemModelTest, NameCarriesTheStrengtheningLevelOnlyWithAState) {
  auto sword = own(1, 2001, 1, 1);
  EXPECT_EQ(sword->itemName(), "铁剑");  // no state yet
  state(1, 0);
  EXPECT_EQ(sword->itemName(), "铁剑");
  state(1, 12);
  EXPECT_EQ(sword->itemName(), "铁剑+12");
  // A model with only a template id, owned by nobody, can still show its name and icon.
  ItemModel view;
  view.setTid(2001);
  EXPECT_EQ(view.itemName(), "铁剑");
  EXPECT_EQ(view.iconName(), "Icon_item_2001_112x112");
  ItemModel seven;
  // Numbers are padded with zeros to four digits; longer ones keep all their digits.
  EXPECT_EQ(ItemModel::iconNameOf(7), "Icon_item_0007_112x112");
  EXPECT_EQ(ItemModel::iconNameOf(12345), "Icon_item_12345_112x112");
}

TEST_F(ItemModelTest, SellPriceAddsStrengtheningShareAndMountedGems) {
  auto sword = own(1, 2001, 1, 1);
  // The gem has to be owned as well, since the sword's state names it only by its iid, 9.
  auto gem = own(9, 3001, 3, 0);
  EXPECT_EQ(sword->sellPrice(), 100);  // no state: the bare price
  // Level 3 adds up the first three strengthening costs, 10 + 20 + 30 = 60, of which half comes
  // back; hole 0 holds gem 9, which sells for 25.
  state(1, 3, 1, 9);
  EXPECT_EQ(sword->sellPrice(), 155);  // 100 + floor(60 x 0.5) + 25
  auto armour = own(2, 2003, 1, 2);
  state(2, 1);
  EXPECT_EQ(armour->sellPrice(), 10 + 16);  // floor(55 x 0.3)
  auto ornament = own(3, 2004, 1, 3);
  // The product is cut down, not rounded: 0.29 has no exact binary form, so rounding to the
  // nearest or adding a small tolerance would give 29.
  state(3, 1);
  EXPECT_EQ(ornament->sellPrice(), 10 + 28);  // 100 x 0.29 falls just below 29
  // Level 0 has paid no costs yet, so nothing is added to the bare price.
  state(3, 0);
  EXPECT_EQ(ornament->sellPrice(), 10);
}

TEST_F(ItemModelTest, RefineLookupsFollowTheRefineLevel) {
  auto sword = own(1, 2002, 2, 1);
  EXPECT_EQ(sword->equipRefineNeedLevel(), 0);  // stateless
  EXPECT_EQ(sword->equipNextRefineMoney(), 0);
  EXPECT_FALSE(sword->canRefineFurther());
  struct Case {
    int refine, need, up, nextUp, money;
    bool further;
  };
  // Template 2002 has lists of six. The current bonus reads entry refine - 1, the next bonus and
  // its price read entry refine: at level 4 that is 30, then 40 and 500. At level 6 only the
  // current bonus is left, and at 9 even that lies past the list and reads 0. The needed level
  // stays at 160 from level 4 on.
  const Case cases[] = {{0, 80, 0, 5, 100, true},    {1, 100, 5, 10, 200, true},
                        {4, 160, 30, 40, 500, true}, {5, 160, 40, 50, 600, true},
                        {6, 160, 50, 0, 0, false},   {9, 160, 0, 0, 0, false}};
  for (const Case& c : cases) {
    state(1, 0, 0, 0, c.refine);
    EXPECT_EQ(sword->equipRefineNeedLevel(), c.need) << c.refine;
    EXPECT_EQ(sword->equipRefineUp(), c.up) << c.refine;
    EXPECT_EQ(sword->equipNextRefineUp(), c.nextUp) << c.refine;
    EXPECT_EQ(sword->equipNextRefineMoney(), c.money) << c.refine;
    EXPECT_EQ(sword->canRefineFurther(), c.further) << c.refine;
  }
  // The template's own limit holds even where its lists go on.
  auto first = own(2, 2001, 2, 1);
  // Level 3 equals maxRefineTimes of template 2001.
  state(2, 0, 0, 0, 3);
  EXPECT_FALSE(first->canRefineFurther());
}

TEST_F(ItemModelTest, HolesAreABitMaskAndTheDrillPriceDependsOnTheirCount) {
  auto sword = own(1, 2002, 1, 1);
  EXPECT_FALSE(sword->nextDrillCost());  // stateless: no step
  // 5 is binary 101, so holes 0 and 2 are open and 1 is closed. The count of 2, not the mask,
  // picks the price: entry 2 of [50,100,200] is 200.
  state(1, 0, 5);
  auto st = items->getEquipModel(1);
  EXPECT_EQ(st->holeNum(), 2);
  EXPECT_TRUE(st->isHoleActive(0));
  EXPECT_FALSE(st->isHoleActive(1));
  EXPECT_TRUE(st->isHoleActive(2));
  EXPECT_EQ(sword->equipDrillCost(), 200);
  EXPECT_EQ(sword->nextDrillCost(), 200);
  // A two-entry list prices no third hole.
  auto first = own(2, 2001, 1, 2);
  // Mask 3 opens two holes, and entry 2 of [50,100] does not exist. The plain cost reads 0 while
  // nextDrillCost is empty, which keeps a missing step apart from a free one.
  state(2, 0, 3);
  EXPECT_EQ(first->equipDrillCost(), 0);
  EXPECT_FALSE(first->nextDrillCost());
  // A negative mask has its low bits set, yet it has to count as no holes at all.
  state(2, 0, -1);
  EXPECT_EQ(items->getEquipModel(2)->holeNum(), 0);
}

TEST_F(ItemModelTest, StrengtheningIsOfferedOnlyWithAPriceUnderTheLimit) {
  auto sword = own(1, 2001, 2, 1);  // lvUp 6, four costs
  EXPECT_FALSE(sword->nextStrenCost());
  // The level is the index of the next cost: level 0 pays 10, level 3 pays 40. Level 4 is still
  // under the limit of 6 but has no cost, so nothing is offered; 6 and 7 are at or past the limit.
  const std::pair<int, std::optional<int>> cases[] = {
      {0, 10}, {3, 40}, {4, std::nullopt}, {6, std::nullopt}, {7, std::nullopt}};
  for (const auto& [stren, cost] : cases) {
    state(1, stren);
    EXPECT_EQ(sword->nextStrenCost(), cost) << stren;
  }
}

TEST_F(ItemModelTest, MainAttributeTiesGoToForceThenBrains) {
  auto gem = own(9, 3001, 1, 1);
  // Template 3001 has command 3 and force and brains both 7, so the tie decides the name.
  EXPECT_EQ(gem->mainAttrName(), "武力");
  EXPECT_EQ(gem->mainAttrValue(), 7);
  ItemModel book;
  book.setTid(4001);
  EXPECT_EQ(book.mainAttrValue(), 0);  // a list value
  // The name comes from the SkillAttrType texts, not the AttrType ones, where type 2 would read
  // differently.
  EXPECT_EQ(book.mainAttrName(), "谋略");
  ItemModel plain;
  plain.setTid(4002);
  EXPECT_EQ(plain.mainAttrValue(), 12);
  ItemModel pack;
  pack.setTid(6001);
  EXPECT_EQ(pack.mainAttrName(), "可使用");
  // The first list inside numItem names the templates. They are an equipment piece, a gem and a
  // plain item, so the icons keep the list's order across kinds.
  EXPECT_EQ(pack.giftItemIconNames(),
            (std::vector<std::string>{"Icon_item_2001_112x112", "Icon_item_3001_112x112",
                                      "Icon_item_6002_112x112"}));
  ItemModel sword;
  sword.setTid(2001);
  // The gain is measured against the template that upgradeTid names: force 50 in 2002 less 30 in
  // 2001.
  EXPECT_EQ(sword.equipUpgradeAttrInc(), 50 - 30);
  EXPECT_EQ(sword.desc(), "一\n二\n三");
}

// Each skill field reads from its own column; a template id without a
// record reads 0 and empty lines.
TEST_F(ItemModelTest, SkillBooksReadEachOfTheirFields) {
  ItemModel book, none;
  book.setTid(4002);
  // 4999 lies in the skill books' id range but has no row, unlike an id of kind 0.
  none.setTid(4999);
  // Pointers to the getters let one loop check both books. The values in 4002 differ except for
  // the two that are 1, so a getter reading a neighbouring column shows up.
  const std::pair<int (ItemModel::*)() const, int> numbers[] = {
      {&ItemModel::skillRange, 2},
      {&ItemModel::skillAttrType, 1},
      {&ItemModel::skillCd, 3},
      {&ItemModel::skillDuration, 4},
      {&ItemModel::skillNeedGeneralLv, 15},
      {&ItemModel::skillNeedGeneralType, 1},
      {&ItemModel::skillNeedGeneralTid, 10001}};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_EQ((book.*numbers[i].first)(), numbers[i].second) << "field " << i;
    EXPECT_EQ((none.*numbers[i].first)(), 0) << "field " << i;
  }
  EXPECT_EQ(book.skillValue().asInt(), 12);
  EXPECT_EQ(book.skillDesc1(), "攻击前排");
  EXPECT_EQ(book.skillDesc2(), "持续两回合");
  EXPECT_EQ(book.skillDesc3(), "冷却三回合");
  EXPECT_EQ(book.skillDesc(), "攻击前排\n持续两回合\n冷却三回合");
  EXPECT_EQ(none.skillDesc1(), "");
  // The three lines are joined even when empty, which leaves the two separators.
  EXPECT_EQ(none.skillDesc(), "\n\n");
}

TEST_F(ItemModelTest, NameStylesByRefineLevel) {
  struct Case {
    int refine;
    const char *left, *centre, *right;
  };
  // Levels 1 and 5 have coloured styles of their own; 6 is past the last and falls back to the
  // style of level 0.
  const Case cases[] = {{0, "蓝-24", "居中蓝-24", "居右蓝-24"},
                        {1, "物品绿-24", "物品居中绿-24", "物品居右绿-24"},
                        {5, "物品橙-24", "物品居中橙-24", "物品居右橙-24"},
                        {6, "蓝-24", "居中蓝-24", "居右蓝-24"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ItemModel::getItemNameLeft24TextFormat(c.refine), c.left);
    EXPECT_EQ(ItemModel::getItemNameCenter24TextFormat(c.refine), c.centre);
    EXPECT_EQ(ItemModel::getItemNameRight24TextFormat(c.refine), c.right);
  }
}

TEST_F(ItemModelTest, CountsStacksAndFreeCells) {
  // Twenty cells, all 0: with no occupied cell the search gives -1, not 0, which would be a valid
  // cell.
  applyBag(*items, emptyBag(20));
  EXPECT_EQ(items->firstNotEmtpyPos(), -1);
  EXPECT_EQ(items->bagItemCount(), 0);
  own(1, 3001, 1, 4, 5);
  own(2, 3001, 2, 1, 3);
  own(3, 3001, 3, 0, 0);
  // All three places count, not just the bag, and a pile of 0 counts as one item: 5 + 3 + 1 = 9.
  EXPECT_EQ(items->getItemNumber(3001), 9);
  EXPECT_EQ(items->bagEmptyCellCount(), 20);  // the bag names no items yet
  // The new list replaces the twenty cells with five. Item 1 stands in cell 3, matching its wire
  // position 4.
  applyBag(*items, bag({0, 0, 0, 1, 0}));
  EXPECT_EQ(items->bagItemCount(), 1);
  EXPECT_EQ(items->bagEmptyCellCount(), 4);
  EXPECT_EQ(items->findItemFromBag(3001)->iid(), 1);
  struct Case {
    int pile, units, cell;
  };
  // The pile limit of 3001 is 10. 9 + 1 just fits, so the stack's own cell 3 is chosen; 10 + 1 and
  // 9 + 2 do not, and the whole amount goes to the first empty cell, 0, without being split.
  const Case cases[] = {{9, 1, 3}, {10, 1, 0}, {9, 2, 0}};
  for (const Case& c : cases) {
    applyItem(*items, item(1, 3001, 1, 4, c.pile));
    EXPECT_EQ(items->getPileablePos(3001, c.units), c.cell) << c.pile << "+" << c.units;
  }
  applyBag(*items, bag({1}));
  EXPECT_EQ(items->firstEmtpyPos(), -1);
  // No stack of 3002 exists to add to and the only cell is taken, so there is no place.
  EXPECT_EQ(items->getPileablePos(3002), -1);
}

TEST_F(ItemModelTest, ChildrenSortByNameAndALockRefreshesTheGemEntry) {
  // Names are compared as text, so the one ending in 100 comes before the one ending in 20
  // although its number is larger.
  own(100, 3001, 1, 1);
  own(20, 2001, 1, 2);
  auto all = items->allItems();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->iid(), 100);
  int gemUpdates = 0, equipUpdates = 0;
  auto a = items->bagGemListCollection()->addEventListener(model::ListCollection::UPDATE_ITEM,
                                                           [&](auto&) { ++gemUpdates; });
  auto b = items->allEquipsListCollection()->addEventListener(model::ListCollection::UPDATE_ITEM,
                                                              [&](auto&) { ++equipUpdates; });
  // Locking an item has to announce an update in the list that shows it. The gem's lock raises the
  // gem count, and the sword's lock below must leave that count at 1.
  items->getItemModel(100)->setLock(true);
  EXPECT_EQ(gemUpdates, 1);
  items->getItemModel(20)->setLock(true);
  EXPECT_EQ(gemUpdates, 1);
  EXPECT_EQ(equipUpdates, 1);
}

}  // namespace
}  // namespace quorvel::testing::items
