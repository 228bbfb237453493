/*
 * Exercises Model as a store of named values, as a parent of named children kept in sorted groups,
 * and as a source of events. A write goes through setValue or setValues, changes the store and
 * then dispatches one "change" whose record travels up through the parents; removing a child
 * dispatches "removed" and then disposes it. Values and children share one set of names, so
 * several tests check what happens when they collide. Later tests vary when a group is read,
 * because its order is settled on reading and not on adding. Models are made with Model::create,
 * which also runs reset().
 */
#include "client/model/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Trace.h"

using platform::display::Event;
using quorvel::model::Model;
using quorvel::utils::Value;
using quorvel::utils::WireInt64;

namespace {
// Records every event a model dispatches.
struct Recorder {
  // Type and data in order of arrival. Copying the Value keeps its record shared, which lets a
  // test compare record addresses between two recorders.
  std::vector<std::pair<std::string, Value>> events;
  // The listeners hold a plain pointer to this recorder and stay registered after detach(), so the
  // recorder must stay alive and in place for as long as the watched model dispatches.
  void watch(Model& m) {
    for (const char* type : {Model::CHANGE, Model::REMOVED})
      m.addEventListener(type, [this, type](Event& e) {
         events.emplace_back(type, *e.dataAs<Value>());
       }).detach();
  }
};

std::shared_ptr<Model> child(const std::string& name) { return Model::create<Model>(name); }

std::vector<std::string> names(const Model::Items& items) {
  std::vector<std::string> out;
  for (const auto& m : items) out.push_back(m->name());
  return out;
}
}  // namespace

TEST(Model, SetValueStoresTruthyValuesAndDeletesEmptyOnes) {
  auto m = Model::create<Model>("JunZhu");
  struct Case {
    const char* what;
    Value value;
    bool kept;
  } cases[] = {
      {"false", false, false},
      {"0", 0, false},
      {"0.0", 0.0, false},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
      {"empty text", "", false},
      {"null", nullptr, false},
      {"true", true, true},
      {"text 0", "0", true},
      {"text false", "false", true},
      {"negative", -5, true},
      {"empty list", Value::List{}, true},
      {"empty record", Value::Record{}, true},
      {"a model", child("x"), true},
  };
  for (const auto& c : cases) {
    // A truthy value goes in first, so a falsy case has to delete an existing entry; on an empty
    // key, ignoring the write would look the same.
    m->setValue("k", "previous");
    m->setValue("k", c.value);
    EXPECT_EQ(!m->getValue("k").isNull(), c.kept) << c.what;
    if (c.kept) {
      EXPECT_EQ(m->getValue("k"), c.value) << c.what;
    }
  }
}

TEST(Model, AZeroWireInt64IsStoredAsTheNumberZero) {
  auto m = Model::create<Model>("Battle");
  Recorder rec;
  rec.watch(*m);
  // A plain 0 would delete the key. The same zero wrapped in WireInt64 is kept, and reads back as
  // an ordinary integer.
  m->setValue("fightTime", WireInt64{0});
  ASSERT_TRUE(m->getValue("fightTime").isInt());
  EXPECT_EQ(m->getValue("fightTime").asInt(), 0);
  // 2^60 + 3 needs more bits than the 53 of a double's significand; a detour through floating
  // point would round it to 2^60 and lose the 3.
  m->setValue("id", WireInt64{(int64_t{1} << 60) + 3});
  EXPECT_EQ(m->getValue("id").asInt(), (int64_t{1} << 60) + 3);
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].second.get("fightTime"), Value(0));
  EXPECT_TRUE(rec.events[0].second.has("fightTime"));
}

TEST(Model, SetValueDispatchesChangeOnEveryCallNamingTheKey) {
  auto m = Model::create<Model>("JunZhu");
  Recorder rec;
  rec.watch(*m);
  m->setValue("exp", 10);
  m->setValue("exp", 0);
  m->setValue("exp", 0);  // nothing left to delete: still dispatched
  ASSERT_EQ(rec.events.size(), 3u);
  for (const auto& [type, data] : rec.events) {
    EXPECT_EQ(type, "change");
    EXPECT_EQ(data.get("name"), Value("JunZhu"));
    EXPECT_EQ(data.get("model").asModel(), m);
    EXPECT_TRUE(data.has("exp"));
  }
  // The record carries the value as it was written, 0, although the store has dropped the key. A
  // listener that reads the model instead of the record gets null.
  EXPECT_EQ(rec.events[1].second.get("exp"), Value(0));
  EXPECT_TRUE(m->getValue("exp").isNull());
}

TEST(Model, SetValuesAppliesTheWholeUpdateInOneChange) {
  auto m = Model::create<Model>("JunZhu");
  // Written before the recorder is attached, so the single event counted below belongs to the
  // second update alone.
  m->setValues({{"level", 4}, {"exp", 10}, {"kingName", "曹操"}});
  Recorder rec;
  rec.watch(*m);
  m->setValues({{"level", 5}, {"exp", 0}, {"gone", nullptr}});
  EXPECT_EQ(m->getValue("level"), Value(5));
  EXPECT_TRUE(m->getValue("exp").isNull());
  EXPECT_EQ(m->getValue("kingName"), Value("曹操"));
  ASSERT_EQ(rec.events.size(), 1u);
  const Value& record = rec.events[0].second;
  EXPECT_EQ(record.get("level"), Value(5));
  ASSERT_TRUE(record.has("exp"));
  EXPECT_EQ(record.get("exp"), Value(0));
  EXPECT_TRUE(record.has("gone"));
  EXPECT_EQ(record.get("name"), Value("JunZhu"));
  EXPECT_EQ(record.get("model").asModel(), m);
  // The record lists the keys of this update, deleted ones included, plus "name" and "model".
  // kingName was not written this time, so it is absent even though the model still holds it.
  EXPECT_FALSE(record.has("kingName"));
}

TEST(Model, SubModelsSortByNameInCodeUnitOrder) {
  auto m = Model::create<Model>("ItemSystem");
  m->addSubModel("item", child("item_9"));
  m->addSubModel("item", child("item_10"));
  m->addSubModel("item", child("item_100"));
  m->addSubModel("item", child("item_1"));
  // Names compare as text and not as numbers: item_100 comes before item_9 because '1' is below
  // '9', whatever digits follow.
  EXPECT_EQ(names(m->getSubModels("item")),
            (std::vector<std::string>{"item_1", "item_10", "item_100", "item_9"}));
  auto army = Model::create<Model>("Military");
  for (const char* n : {"uintArmy_2", "uintArmy_10", "uintArmy_1"})
    army->addSubModel("unit", child(n));
  EXPECT_EQ(names(army->getSubModels("unit")),
            (std::vector<std::string>{"uintArmy_1", "uintArmy_10", "uintArmy_2"}));
  // U+FF01 is one code unit above the surrogates that start U+1F600: the
  // emoji sorts first, unlike in code point order.
  auto wide = Model::create<Model>("w");
  wide->addSubModel("g", child("\xEF\xBC\x81"));      // U+FF01
  wide->addSubModel("g", child("\xF0\x9F\x98\x80"));  // U+1F600
  EXPECT_EQ(names(wide->getSubModels("g")),
            (std::vector<std::string>{"\xF0\x9F\x98\x80", "\xEF\xBC\x81"}));
}

TEST(Model, DuplicateSubModelNameIsAnErrorAndChangesNothing) {
  auto m = Model::create<Model>("Military");
  m->setValue("general_1", 5);
  m->addSubModel("general", child("general_2"));
  // general_1 collides with a plain value and general_2 with a child. Both must fail, since one
  // name can stand for only one of them.
  for (const char* name : {"general_1", "general_2"}) {
    auto dup = child(name);
    try {
      m->addSubModel("general", dup);
      FAIL() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Duplicate sub model name!");
    }
    dup->setValue("x", 1);  // not attached: the parent hears nothing
  }
  EXPECT_EQ(m->getValue("general_1"), Value(5));
  EXPECT_EQ(names(m->getSubModels("general")), std::vector<std::string>{"general_2"});
}

TEST(Model, ChildChangesPassUpTheChainWithTheSameRecord) {
  auto top = Model::create<Model>("Military");
  auto mid = child("army_1");
  auto leaf = child("uintArmy_3");
  top->addSubModel("army", mid);
  mid->addSubModel("unit", leaf);
  Recorder atTop, atMid, atLeaf;
  atTop.watch(*top);
  atMid.watch(*mid);
  atLeaf.watch(*leaf);
  // One write at the leaf is dispatched there, then by mid, then by top. The record keeps the
  // leaf's name all the way, so a listener at the top can tell which model changed.
  leaf->setValue("count", 12);
  ASSERT_EQ(atLeaf.events.size(), 1u);
  ASSERT_EQ(atMid.events.size(), 1u);
  ASSERT_EQ(atTop.events.size(), 1u);
  EXPECT_EQ(atTop.events[0].second, atLeaf.events[0].second);
  EXPECT_EQ(atTop.events[0].second.get("name"), Value("uintArmy_3"));
  EXPECT_EQ(&atTop.events[0].second.asRecord(),
            &atLeaf.events[0].second.asRecord());  // shared, not copied
}

TEST(Model, RemoveSubModelDispatchesRemovedThenDisposesTheChild) {
  auto m = Model::create<Model>("ItemSystem");
  auto a = child("item_1");
  a->setValue("count", 3);
  m->addSubModel("item", a);
  m->addSubModel("item", child("item_2"));
  // Filled inside the listener, because the child's values are already cleared by the time
  // removeSubModel returns.
  Value seenCount;
  m->addEventListener(Model::REMOVED, [&](Event& e) {
     seenCount = e.dataAs<Value>()->asModel()->getValue("count");  // still readable here
   }).detach();
  Recorder rec;
  rec.watch(*m);
  m->removeSubModel("item", "item_1");
  EXPECT_EQ(seenCount, Value(3));
  EXPECT_TRUE(a->getValue("count").isNull());  // disposed afterwards
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].first, "removed");
  // The child's name has to leave the model's keys as well as the group; otherwise it would still
  // block a new child or value of that name.
  EXPECT_TRUE(m->getValue("item_1").isNull());
  EXPECT_EQ(names(m->getSubModels("item")), std::vector<std::string>{"item_2"});
  a->setValue("count", 4);  // detached: no change reaches the parent
  EXPECT_EQ(rec.events.size(), 1u);
  m->removeSubModel("item", "item_1");  // nothing there: no event
  EXPECT_EQ(rec.events.size(), 1u);
}

TEST(Model, RemovingTheLastChildDropsTheGroupAndItsCollection) {
  auto m = Model::create<Model>("ItemSystem");
  m->addSubModel("item", child("item_1"));
  auto first = m->getSubModelsListCollection("item");
  ASSERT_NE(first, nullptr);
  m->removeSubModel("item", "item_1");
  // A group that does not exist is answered with the one shared sEmptyArray. Comparing addresses
  // shows that the group itself is gone, where a check of its size would also accept an empty
  // group left behind.
  EXPECT_EQ(&m->getSubModels("item"), &Model::sEmptyArray);
  EXPECT_EQ(m->getSubModelsListCollection("item"), nullptr);
  m->addSubModel("item", child("item_2"));
  EXPECT_NE(m->getSubModelsListCollection("item"), first);  // a new collection
  EXPECT_EQ(&m->getSubModels("nope"), &Model::sEmptyArray);
}

TEST(Model, RemoveWithTheWrongGroupOrOnAValueChangesNothing) {
  platform::runtime::TraceCapture traces;
  auto m = Model::create<Model>("Military");
  m->addSubModel("general", child("general_1"));
  m->setValue("level", 3);
  Recorder rec;
  rec.watch(*m);
  // general_1 is a child, but of group "general"; "level" is in the model, but as a plain value.
  // Each call is refused with a trace and no event, unlike the silent return for a name that is
  // not there at all.
  m->removeSubModel("army", "general_1");
  m->removeSubModel("general", "level");
  EXPECT_TRUE(rec.events.empty());
  EXPECT_NE(m->getSubModel("general_1"), nullptr);
  EXPECT_EQ(m->getValue("level"), Value(3));
  EXPECT_EQ(traces.count("is no child of group"), 2u);
}

TEST(Model, ClearSubModelsRemovesEachChildInOrder) {
  auto m = Model::create<Model>("Arena");
  // The children arrive as 3, 1, 2 and are removed as 1, 2, 3: clearing follows the sorted order
  // of the group. The second group must stay untouched.
  for (const char* n : {"rank_3", "rank_1", "rank_2"}) m->addSubModel("rank", child(n));
  m->addSubModel("other", child("other_1"));
  std::vector<std::string> removed;
  m->addEventListener(Model::REMOVED, [&](Event& e) {
     removed.push_back(e.dataAs<Value>()->asModel()->name());
   }).detach();
  m->clearSubModels("rank");
  // Clearing an unknown group neither throws nor dispatches; the list of removed names below would
  // show an extra entry.
  m->clearSubModels("missing");
  EXPECT_EQ(removed, (std::vector<std::string>{"rank_1", "rank_2", "rank_3"}));
  EXPECT_TRUE(m->getSubModels("rank").empty());
  EXPECT_EQ(m->getSubModels("other").size(), 1u);
}

TEST(Model, TheListCollectionShowsTheGroupItself) {
  auto m = Model::create<Model>("ItemSystem");
  m->addSubModel("item", child("item_2"));
  // Taken while the group holds one child and not fetched again. Its length then goes to 3 and
  // back to 2 as children come and go, with item_3 moving from index 2 to index 1.
  auto collection = m->getSubModelsListCollection("item");
  m->addSubModel("item", child("item_1"));
  m->addSubModel("item", child("item_3"));
  ASSERT_EQ(collection->length(), 3u);
  EXPECT_EQ(collection->getItemAt(0)->name(), "item_1");
  m->removeSubModel("item", "item_2");
  ASSERT_EQ(collection->length(), 2u);
  EXPECT_EQ(collection->getItemAt(1)->name(), "item_3");
}

namespace {
// A concrete model with hooks and its own reset, built in two stages.
class HookedModel : public Model {
 public:
  explicit HookedModel(std::string name) : Model(std::move(name)) {}
  void reset() override {
    Model::reset();
    ++resets;
    setValue("start", 100);
  }
  int resets = 0;
  std::vector<std::string> log;

 protected:
  void onAddSubModel(const std::shared_ptr<Model>& m) override {
    log.push_back("add " + m->name());
  }
  void onRemoveSubModel(const std::shared_ptr<Model>& m) override {
    log.push_back("remove " + m->name());
  }
  // The record names the model whose value changed, here c_1, and not the parent on which this
  // hook runs. The base call keeps the standard handling of the change.
  void onSubModelChanges(Event& e) override {
    log.push_back("changed " + e.dataAs<Value>()->get("name").asText());
    Model::onSubModelChanges(e);
  }
};
}  // namespace

TEST(Model, ConcreteHooksAndResetRun) {
  auto m = Model::create<HookedModel>("Hooked");
  EXPECT_EQ(m->resets, 1);
  EXPECT_EQ(m->getValue("start"), Value(100));
  auto c = child("c_1");
  m->addSubModel("c", c);
  c->setValue("x", 1);
  m->removeSubModel("c", "c_1");
  // The start value that reset() wrote during creation left no entry: the hook answers to changes
  // of children, not to the model's own writes.
  EXPECT_EQ(m->log, (std::vector<std::string>{"add c_1", "changed c_1", "remove c_1"}));
  m->setValue("other", 1);
  // The base part of the reset drops "other" and the groups, then the override writes 100 again.
  // With the two steps swapped, the start value would be wiped as well.
  m->reset();
  EXPECT_TRUE(m->getValue("other").isNull());
  EXPECT_EQ(m->getValue("start"), Value(100));
  EXPECT_TRUE(m->getSubModels("c").empty());
}

TEST(Model, AChildOutlivingItsParentIsHarmless) {
  auto c = child("c_1");
  {
    auto parent = Model::create<Model>("p");
    // From here the child has a link to a parent that dies at the end of the block. The link must
    // not keep the parent alive, and a later dispatch must notice that it is gone.
    parent->addSubModel("c", c);
  }
  c->setValue("x", 1);  // the parent is gone: nothing runs on it
  EXPECT_EQ(c->getValue("x"), Value(1));
}

TEST(Model, WritesOverAChildsNameAreRefused) {
  platform::runtime::TraceCapture traces;
  auto m = Model::create<Model>("ItemSystem");
  auto item = child("item_1");
  m->addSubModel("item", item);
  // On an ordinary key 0 means delete. Doing that to a child's name would leave the child in its
  // group but unreachable by name, so the write is dropped with a trace.
  m->setValue("item_1", 0);
  // Only the offending key of a batch is refused; count is stored as usual. Together with the
  // write above that makes two traces.
  m->setValues({{"item_1", "x"}, {"count", 2}});
  EXPECT_EQ(m->getSubModel("item_1"), item);
  EXPECT_EQ(m->getValue("count"), Value(2));
  EXPECT_EQ(traces.count("names a sub model"), 2u);
  m->removeSubModel("item", "item_1");
  EXPECT_TRUE(m->getSubModels("item").empty());
  m->setValue("item_1", 5);  // no longer a child: an ordinary key
  EXPECT_EQ(m->getValue("item_1"), Value(5));
}

TEST(Model, ResetForgetsChildrenWithoutDetachingAndReAddingListensOnce) {
  auto m = Model::create<Model>("ItemSystem");
  auto item = child("item_1");
  item->setValue("count", 2);
  m->addSubModel("item", item);
  int changes = 0;
  m->addEventListener(Model::CHANGE, [&](Event&) { ++changes; }).detach();
  // reset() empties the parent's keys and groups but leaves its listener on the child. It
  // dispatches no change itself, so the count of 1 below comes from the child's next write.
  m->reset();
  EXPECT_EQ(m->getSubModel("item_1"), nullptr);
  EXPECT_TRUE(m->getSubModels("item").empty());
  EXPECT_EQ(item->getValue("count"), Value(2));  // not disposed
  item->setValue("count", 3);                    // still heard by the parent
  EXPECT_EQ(changes, 1);
  m->addSubModel("item", item);  // the same child again: one listener, not two
  // Takes the count from 1 to 2. Had the second add attached another listener, this single write
  // would have been heard twice and the count would read 3.
  item->setValue("count", 4);
  EXPECT_EQ(changes, 2);
  m->removeSubModel("item", "item_1");
  item->setValue("count", 5);
  EXPECT_EQ(changes, 2);
}

TEST(Model, AChildTellsEachParentThatHoldsItAndNoneThatLetItGoOrIsGone) {
  auto item = child("item_1");
  auto first = Model::create<Model>("First");
  auto second = Model::create<Model>("Second");
  first->addSubModel("item", item);
  second->addSubModel("item", item);
  std::vector<std::string> heard;
  auto hear = [&heard](const std::string& who) {
    return [&heard, who](Event& e) {
      heard.push_back(who + ":" + e.dataAs<Value>()->get("name").asText());
    };
  };
  first->addEventListener(Model::CHANGE, hear("first")).detach();
  second->addEventListener(Model::CHANGE, hear("second")).detach();
  // Attached after both parents had linked themselves to the item, and the expected order follows
  // from that: first, second, own.
  item->addEventListener(Model::CHANGE, hear("own")).detach();
  item->setValue("count", 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first:item_1", "second:item_1", "own:item_1"}));
  heard.clear();
  // Removal disposes the item and cuts its link to this parent, yet the item stays usable: its
  // next write still reaches its own listener.
  first->removeSubModel("item", "item_1");
  second.reset();  // gone while its child lives on
  item->setValues({{"count", Value(2)}});
  EXPECT_EQ(heard, (std::vector<std::string>{"own:item_1"}));
}

TEST(Model, OnlyASharedOwnedModelTakesChildren) {
  // Built on the stack, so no shared_ptr owns it and it has nothing to give a child as a link back
  // to its parent.
  Model plain("Plain");
  EXPECT_THROW(plain.addSubModel("item", child("item_1")), std::logic_error);
  // The refusal has to come before the child is stored, or the failed call would leave it half
  // added.
  EXPECT_EQ(plain.getSubModel("item_1"), nullptr);
}

TEST(Model, CompareCodeUnitsOrdersByUtf16Units) {
  using quorvel::model::compareCodeUnits;
  struct Case {
    const char* a;
    const char* b;
    // Exactly -1, 0 or 1. The emoji U+1F600 shows why the units matter: in UTF-16 it starts with
    // D83D, below both E000 and FF01, while in UTF-8 its lead byte F0 is above their EE and EF.
    int expected;
  } cases[] = {
      {"item_1", "item_1", 0},
      {"item", "item_", -1},
      {"item_10", "item_9", -1},
      {"", "a", -1},
      {"b", "a", 1},
      {"item_\xC3\xA9", "item_z", 1},                      // U+00E9 after ASCII
      {"item_\xF0\x9F\x98\x80", "item_\xEF\xBC\x81", -1},  // a surrogate before U+FF01
      {"item_\xF0\x9F\x98\x80", "item_\xEE\x80\x80", -1},  // ... and before U+E000
      {"\xE4\xB8\x80", "\xE4\xB8\x81", -1},                // U+4E00, U+4E01: same lead byte
      {"\xC3\xA9", "\xC3\xA9x", -1},
      {"\xC3"
       "A",
       "\xC3\x80", 1},          // a stray byte stands for itself: 0xC3 > U+00C0
      {"\xE9", "\xC3\xA9", 0},  // ... so a stray 0xE9 equals U+00E9
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareCodeUnits(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign; a comparison without that symmetry is no valid
    // order for sorting.
    EXPECT_EQ(compareCodeUnits(c.b, c.a), -c.expected) << c.b << " / " << c.a;
  }
}

namespace {
// Names in UTF-16 code-unit order; their UTF-8 byte order differs at the
// end (U+E000 and U+FF01 are bytes EE and EF, the emoji F0).
const std::vector<std::string> kOrdered = {"a",
                                           "ab",
                                           "b",
                                           "item_1",
                                           "item_10",
                                           "item_9",
                                           "\xC3\xA9",
                                           "\xE4\xB8\x80",
                                           "\xF0\x9F\x98\x80",
                                           "\xEE\x80\x80",
                                           "\xEF\xBC\x81"};
}  // namespace

TEST(Model, GroupOrderHoldsHoweverChildrenArriveAndAreRead) {
  // Every order of arrival, read at no point, after each add, or halfway.
  std::vector<std::string> arrival = kOrdered;
  // The fixed seed repeats the same sequence of numbers on each run, so the round printed by a
  // failure can be reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    // Round 0 adds the names already sorted and round 1 exactly reversed; from round 2 on the
    // order is shuffled.
    if (round == 1) std::reverse(arrival.begin(), arrival.end());
    if (round > 1) std::shuffle(arrival.begin(), arrival.end(), rng);
    // With eleven names i runs from 1 to 10: 0 never reads in the loop, 1 reads after each add,
    // and 5 reads after the adds with i at 5 and 10.
    for (int readEvery : {0, 1, 5}) {
      auto m = Model::create<Model>("ItemSystem");
      // The first child goes in ahead of the loop because a group without children has no
      // collection to fetch.
      m->addSubModel("item", child(arrival[0]));
      auto collection = m->getSubModelsListCollection("item");
      for (size_t i = 1; i < arrival.size(); ++i) {
        m->addSubModel("item", child(arrival[i]));
        if (readEvery > 0 && i % size_t(readEvery) == 0) (void)m->getSubModels("item");
      }
      // The collection alone puts the group in order before it answers.
      EXPECT_EQ(collection->getItemAt(0)->name(), kOrdered.front()) << round;
      EXPECT_EQ(names(m->getSubModels("item")), kOrdered) << round << " " << readEvery;
    }
  }
}

TEST(Model, ManyChildrenSortAsOneSortOfTheirNames) {
  // Large batches go through a merge, small ones a binary search each: both
  // must agree with sorting all the names at once.
  std::vector<std::string> all;
  // The names must be unique, as a duplicate would throw. 3001 is a prime that does not divide
  // 7919, so the remainders differ for all i below 3001: i = 1 gives item_1917 and i = 2 gives
  // item_833. Each third name has a non-ASCII character before its number.
  for (int i = 0; i < 3000; ++i)
    all.push_back((i % 3 ? "item_" : "item_\xE4\xB8\x80") + std::to_string((i * 7919) % 3001));
  std::shuffle(all.begin(), all.end(), std::mt19937(3));
  auto m = Model::create<Model>("ItemSystem");
  std::mt19937 rng(11);
  // Reading is what puts the group in order, so the distance between two reads sets how many new
  // children are sorted in at once.
  for (size_t i = 0; i < all.size(); ++i) {
    m->addSubModel("item", child(all[i]));
    if (rng() % 97 == 0) (void)m->getSubModels("item");             // a batch of about 100
    if (i > 2000 && rng() % 3 == 0) (void)m->getSubModels("item");  // then a few at a time
  }
  auto expected = all;
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return quorvel::model::compareCodeUnits(a, b) < 0;
  });
  EXPECT_EQ(names(m->getSubModels("item")), expected);
}

TEST(Model, DuplicatesAndRemovalsBeforeTheGroupIsRead) {
  auto m = Model::create<Model>("Military");
  for (const char* n : {"general_3", "general_1", "general_2", "general_0"})
    m->addSubModel("general", child(n));
  // Nothing has read the group yet, so its list may still be in order of arrival. Finding the
  // duplicate must not depend on a sorted list.
  EXPECT_THROW(m->addSubModel("general", child("general_1")), std::runtime_error);
  m->removeSubModel("general", "general_2");  // the middle, not yet in order
  EXPECT_EQ(names(m->getSubModels("general")),
            (std::vector<std::string>{"general_0", "general_1", "general_3"}));
  m->removeSubModel("general", "general_0");  // the first
  m->removeSubModel("general", "general_3");  // the last
  EXPECT_EQ(names(m->getSubModels("general")), std::vector<std::string>{"general_1"});
}

TEST(Model, ACollectionKeptAfterResetShowsItsListInOrder) {
  auto m = Model::create<Model>("ItemSystem");
  for (const char* n : {"item_3", "item_1", "item_2"}) m->addSubModel("item", child(n));
  auto collection = m->getSubModelsListCollection("item");
  // No read came between the adds and this reset. The collection held outside has to sort its list
  // by itself, although the model no longer knows the group.
  m->reset();
  EXPECT_EQ(names(collection->items()), (std::vector<std::string>{"item_1", "item_2", "item_3"}));
}

TEST(Model, ClearSubModelsWithListenersThatReadAndChangeTheGroup) {
  // Each listener runs on "removed" of rank_1.
  struct Case {
    const char* what;
    std::function<void(Model&)> onFirst;
    // The expected order of events. When the listener for rank_1 removes rank_3, that event comes
    // before the one for rank_2, and the clearing must not remove rank_3 again. When it clears the
    // group itself, the inner call takes the other two and the outer one finds nothing left.
    std::vector<std::string> removed;
    // What the group holds afterwards. rank_0 sorts first but was added while the clearing ran, so
    // it stays.
    std::vector<std::string> left;
  } cases[] = {
      {"reads", [](Model&) {}, {"rank_1", "rank_2", "rank_3"}, {}},
      {"removes a later child",
       [](Model& m) { m.removeSubModel("rank", "rank_3"); },
       {"rank_1", "rank_3", "rank_2"},
       {}},
      {"adds a child",
       [](Model& m) { m.addSubModel("rank", child("rank_0")); },
       {"rank_1", "rank_2", "rank_3"},
       {"rank_0"}},
      {"clears again",
       [](Model& m) { m.clearSubModels("rank"); },
       {"rank_1", "rank_2", "rank_3"},
       {}},
  };
  for (const auto& c : cases) {
    auto m = Model::create<Model>("Arena");
    for (const char* n : {"rank_3", "rank_1", "rank_2"}) m->addSubModel("rank", child(n));
    std::vector<std::string> removed;
    std::vector<std::vector<std::string>> seen;  // the group as each "removed" finds it
    [[maybe_unused]] auto heard = m->addEventListener(Model::REMOVED, [&](Event& e) {
      removed.push_back(e.dataAs<Value>()->asModel()->name());
      seen.push_back(names(m->getSubModels("rank")));
      // The name is pushed before this check, so events dispatched from within onFirst see a size
      // above 1 and do not run it again. Without the check, the second event of the "adds a child"
      // case would add rank_0 once more and throw.
      if (removed.size() == 1) c.onFirst(*m);
    });
    m->clearSubModels("rank");
    EXPECT_EQ(removed, c.removed) << c.what;
    EXPECT_EQ(names(m->getSubModels("rank")), c.left) << c.what;
    for (const auto& name : c.left) EXPECT_NE(m->getSubModel(name), nullptr) << c.what;
    if (std::string(c.what) == "reads") {
      // Each child has already left the group when its event arrives: rank_1's listener sees the
      // two others, and the last one sees an empty group.
      EXPECT_EQ(seen,
                (std::vector<std::vector<std::string>>{{"rank_2", "rank_3"}, {"rank_3"}, {}}));
    }
  }
}

namespace {
// Orders its groups from the greatest name down.
class ReversedModel : public Model {
 public:
  using Model::Model;

 protected:
  int sortFunction(const Model& a, const Model& b) const override {
    return -Model::sortFunction(a, b);
  }
};
}  // namespace

TEST(Model, AnOverriddenSortFunctionOrdersTheGroup) {
  auto m = Model::create<ReversedModel>("r");
  std::vector<std::string> arrival = kOrdered;
  // A shuffled arrival, so the reversed result can only come from the override and not from the
  // order of the adds.
  std::shuffle(arrival.begin(), arrival.end(), std::mt19937(1));
  for (const auto& n : arrival) m->addSubModel("g", child(n));
  std::vector<std::string> expected(kOrdered.rbegin(), kOrdered.rend());
  EXPECT_EQ(names(m->getSubModels("g")), expected);
}
