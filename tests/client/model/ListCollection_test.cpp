/*
 * Checks the edits of ListCollection and the events they send. One listener per event type writes
 * into a shared log, so the final comparison covers the order as well as the indices. Adding,
 * removing and replacing are each followed by "change"; the update events come alone.
 */
#include "client/model/ListCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/model/Model.h"

using quorvel::model::ListCollection;
using quorvel::model::Model;
using quorvel::utils::Value;

TEST(ListCollection, SignalsAddRemoveReplaceAndUpdateWithTheIndex) {
  auto items = std::make_shared<ListCollection::Items>();
  ListCollection list(items);
  std::vector<std::string> events;
  for (const char* type :
       {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::REPLACE_ITEM,
        ListCollection::UPDATE_ITEM, ListCollection::UPDATE_ALL, ListCollection::CHANGE}) {
    list.addEventListener(
            type,
            [&events, type](platform::display::Event& e) {
              // The index travels as the event's data; "change" and "updateAll" carry none and are
              // logged by name alone.
              const Value* index = e.dataAs<Value>();
              events.push_back(std::string(type) + (index ? " " + index->toString() : ""));
            })
        .detach();
  }
  auto a = Model::create<Model>("a"), b = Model::create<Model>("b"), c = Model::create<Model>("c");
  list.addItem(a);
  list.addItemAt(b, 0);
  list.addItemAt(c, 99);         // past the end: appended
  EXPECT_EQ(items->size(), 3u);  // the very same list
  EXPECT_EQ(list.getItemIndex(c), 2);
  list.updateItemAt(1);
  list.updateItemAt(7);  // outside: nothing
  // The list goes from b, a, c to c, a, c: the same item may stand in it twice. Removing a at
  // index 1 then leaves c, c.
  list.setItemAt(c, 0);
  EXPECT_TRUE(list.removeItem(a));
  EXPECT_FALSE(list.removeItem(a));
  EXPECT_EQ(list.removeItemAt(5), nullptr);
  list.updateAll();
  EXPECT_EQ(events,
            (std::vector<std::string>{"addItem 0", "change", "addItem 0", "change", "addItem 2",
                                      "change", "updateItem 1", "replaceItem 0", "change",
                                      "removeItem 1", "change", "updateAll"}));
  EXPECT_EQ(list.length(), 2u);
  EXPECT_EQ(list.getItemAt(0), c);
  EXPECT_EQ(list.getItemAt(2), nullptr);
}
