/*
 * Checks that ListCollectionData presents a ListCollection to the list interface of platform::ui.
 * Each edit made on the collection must reach the observer as one change with the right kind and
 * index, and reads must show the collection's current items.
 */
#include "client/model/ListCollectionData.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/model/Model.h"

using platform::ui::ListChange;
using platform::ui::ListChangeKind;
using quorvel::model::ListCollection;
using quorvel::model::ListCollectionData;
using quorvel::model::Model;

TEST(ListCollectionData, PassesTheCollectionsItemsAndSignalsWithTheirIndex) {
  auto collection = std::make_shared<ListCollection>(std::make_shared<ListCollection::Items>());
  ListCollectionData data(collection);
  std::vector<std::pair<ListChangeKind, size_t>> seen;
  auto sub = data.observe([&](const ListChange& c) { seen.emplace_back(c.kind, c.index); });
  auto a = Model::create<Model>("a"), b = Model::create<Model>("b");
  collection->addItem(a);
  collection->addItemAt(b, 0);
  // The list is now b, a, so this replaces a with itself and is still signalled.
  collection->setItemAt(a, 1);
  collection->updateItemAt(1);
  collection->removeItemAt(0);
  collection->updateAll();
  using K = ListChangeKind;
  std::vector<std::pair<K, size_t>> expected{{K::Add, 0},    {K::Add, 0},    {K::Replace, 1},
                                             {K::Update, 1}, {K::Remove, 0}, {K::UpdateAll, 0}};
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(data.length(), 1u);
  EXPECT_EQ(std::any_cast<ListCollection::Item>(data.itemAt(0)), a);
  // An index past the end gives an empty any, not an exception.
  EXPECT_FALSE(data.itemAt(1).has_value());
}
