// The lists a server pushes reach the listeners cut to what the game holds:
// each list at its bound, the entries kept in the order they came, nested
// lists and packed runs of numbers too, one trace line for the message, and
// the cut made in the bytes, so that a malformed payload is still dropped.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <string>

#include "client/xp/Dispatcher.h"
#include "client/xp/ListBounds.h"
#include "client/xp/MessageContract.h"
#include "client/xp/WireBytes.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace quorvel::xp {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr const char* kCut = "cut to what the game holds";

std::unique_ptr<Message> newMessage(const std::string& className) {
  const auto* d =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(className);
  return std::unique_ptr<Message>(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// Gives the required values without which a message cannot be written (64-bit
// numbers, texts, messages); numbers 32 bits wide go out as they are.
void fillRequired(Message& m) {
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->is_required() || r->HasField(m, f)) continue;
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) r->SetInt64(&m, f, 1);
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) r->SetString(&m, f, "x");
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) fillRequired(*r->MutableMessage(&m, f));
  }
}

// The class's message, as a server sends it, with n entries in the list
// field, each with its index in field 2 when that is a number.
std::unique_ptr<Message> withEntries(const std::string& className, const std::string& field,
                                     int n) {
  auto m = newMessage(className);
  fillRequired(*m);
  const FieldDescriptor* f = m->GetDescriptor()->FindFieldByName(field);
  const auto* r = m->GetReflection();
  for (int i = 0; i < n; ++i) {
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      Message* entry = r->AddMessage(m.get(), f);
      fillRequired(*entry);
      const FieldDescriptor* second = entry->GetDescriptor()->FindFieldByNumber(2);
      if (second && second->cpp_type() == FieldDescriptor::CPPTYPE_INT32)
        entry->GetReflection()->SetInt32(entry, second, i);
      else if (second && second->cpp_type() == FieldDescriptor::CPPTYPE_INT64)
        entry->GetReflection()->SetInt64(entry, second, i);
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
      r->AddInt32(m.get(), f, i);
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) {
      r->AddInt64(m.get(), f, i);
    }
  }
  return m;
}

std::string bytesOf(const Message& m) {
  std::string bytes;
  EXPECT_TRUE(writeMessage(m, bytes)) << missingRequiredField(m);
  return bytes;
}

int sizeOf(const Message& m, const std::string& field) {
  return m.GetReflection()->FieldSize(m, m.GetDescriptor()->FindFieldByName(field));
}

// A field as the wire has it: tag, and for a length-delimited value its
// length in front of it.
std::string varint(uint64_t v) {
  std::string out;
  do {
    out.push_back(static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0)));
    v >>= 7;
  } while (v);
  return out;
}
std::string delimited(int number, const std::string& value) {
  return varint(uint64_t(number) << 3 | 2) + varint(value.size()) + value;
}
std::string packed(int number, int from, int count) {
  std::string run;
  for (int i = from; i < from + count; ++i) run += varint(static_cast<uint64_t>(i));
  return delimited(number, run);
}

class ListBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::runtime::setTraceToStderr(false); }
  void TearDown() override { platform::runtime::setTraceToStderr(true); }

  // The message its listeners hear from the payload; none when dropped.
  std::shared_ptr<const Message> deliver(const std::string& className, const std::string& bytes) {
    std::shared_ptr<const Message> heard;
    platform::runtime::Subscription sub =
        dispatcher.addEventListener(className, [&](ProtoEvent& e) { heard = e.messagePtr(); });
    dispatcher.dispatch(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1);
    return heard;
  }
  std::string firstLine() const { return traces.lines().empty() ? "" : traces.lines()[0]; }

  Dispatcher dispatcher;
  platform::runtime::TraceCapture traces;
};

TEST_F(ListBoundsTest, EachPushedListIsCutToWhatTheGameHolds) {
  struct Case {
    const char* className;
    const char* field;
    size_t bound;
  } cases[] = {
      {"xp.data.ResList", "reslist", 10},
      {"xp.data.TrainRoomList", "list", 4},
      {"xp.data.ScienceList", "sciencelist", 15},
      {"xp.data.GeneralList", "generals", 200},
      {"xp.data.BarracksList", "barracks", 3},
      {"xp.data.ArmyList", "armys", 3},
      {"xp.data.ArmyUnitList", "armyUnits", 12},
      {"xp.data.FightResult", "p1Fighters", 9},
      {"xp.data.FightResult", "p2Fighters", 9},
      {"xp.data.FightResult", "rounds", 200},
      {"xp.data.ItemList", "items", 2000},
      {"xp.data.EquipList", "equips", 2000},
      {"xp.data.SFLotteryRank", "players", 100},
      {"xp.data.Arena", "targets", 3},
      {"xp.data.CityList", "cityList", 45},
      {"xp.data.ArenaTop10", "players", 10},
      {"xp.data.RobTargetList", "list", 100},
      {"xp.data.TaskList", "tasks", 200},
      {"xp.data.Bag", "items", 200},
      // A list that nothing bounds more closely.
      {"xp.data.Award", "item", DefaultListBound},
  };
  for (const Case& c : cases) {
    const FieldDescriptor* f = newMessage(c.className)->GetDescriptor()->FindFieldByName(c.field);
    ASSERT_TRUE(f) << c.className << "." << c.field;
    EXPECT_EQ(listBound(*f), c.bound) << f->full_name();
    const int bound = static_cast<int>(c.bound);
    // Past its bound by a little and by far, at it and below it.
    for (int sent : {bound + 1, bound * 10 + 3, bound, bound - 1}) {
      SCOPED_TRACE(f->full_name() + " of " + std::to_string(sent));
      traces.clear();
      auto heard = deliver(c.className, bytesOf(*withEntries(c.className, c.field, sent)));
      ASSERT_TRUE(heard) << firstLine();
      const int kept = std::min(sent, bound);
      EXPECT_EQ(sizeOf(*heard, c.field), kept);
      // The first entries are the ones kept, in the order they came.
      EXPECT_EQ(bytesOf(*heard), bytesOf(*withEntries(c.className, c.field, kept)));
      if (sent > bound) {
        EXPECT_EQ(traces.count(kCut), 1u);
        EXPECT_TRUE(traces.contains("dispatch: " + std::string(c.className) + " " + kCut + ": " +
                                    c.field + ": " + std::to_string(sent) + " entries, " +
                                    std::to_string(bound) + " kept"))
            << firstLine();
      } else {
        EXPECT_EQ(traces.count(kCut), 0u);
      }
    }
  }
}

// Lists inside the entries of a list are cut as well, the same field's cuts
// summed on the trace line; what follows a cut list arrives whole. The lists
// of one message may disagree in length: each is cut on its own.
TEST_F(ListBoundsTest, NestedListsAndListsOfUnequalLengthAreCutEachToItsBound) {
  struct Case {
    const char* what;
    std::function<void(::xp::data::FightResult&)> build;
    std::function<void(const ::xp::data::FightResult&)> check;
    const char* cut;  // the trace's list of cuts; empty: none
  };
  const Case cases[] = {
      {"actions of one round",
       [](auto& fight) {
         auto* round = fight.add_rounds();
         for (int i = 0; i < 5000; ++i) round->add_p1armyactions()->set_index(i);
         for (int i = 0; i < 5; ++i) round->add_p2armyactions()->set_index(i);
       },
       [](const auto& fight) {
         ASSERT_EQ(fight.rounds_size(), 1);
         ASSERT_EQ(fight.rounds(0).p1armyactions_size(), 9);
         EXPECT_EQ(fight.rounds(0).p1armyactions(8).index(), 8);
         EXPECT_EQ(fight.rounds(0).p2armyactions_size(), 5);
       },
       "p1ArmyActions: 5000 entries, 9 kept"},
      {"skill targets in two rounds, of unequal lengths",
       [](auto& fight) {
         for (int r = 0; r < 2; ++r) {
           auto* action = fight.add_rounds()->add_p1armyactions();
           for (int i = 0; i < 100000; ++i) action->add_skilltargetx(i);
           for (int i = 0; i < 2; ++i) action->add_skilltargety(i);
           action->set_hurt(70);
         }
       },
       [](const auto& fight) {
         ASSERT_EQ(fight.rounds_size(), 2);
         for (const auto& round : fight.rounds()) {
           ASSERT_EQ(round.p1armyactions_size(), 1);
           const auto& action = round.p1armyactions(0);
           ASSERT_EQ(action.skilltargetx_size(), 18);
           EXPECT_EQ(action.skilltargetx(17), 17);
           EXPECT_EQ(action.skilltargety_size(), 2);
           EXPECT_EQ(action.hurt(), 70);
         }
       },
       "skillTargetX: 200000 entries, 36 kept"},
      {"fighters of one side far past the other's",
       [](auto& fight) {
         for (int i = 0; i < 100000; ++i) fight.add_p1fighters()->set_index(i % 9);
         fight.add_p2fighters()->set_index(4);
         fight.add_rounds()->mutable_pkround()->add_p1hurt(30);
       },
       [](const auto& fight) {
         EXPECT_EQ(fight.p1fighters_size(), 9);
         ASSERT_EQ(fight.p2fighters_size(), 1);
         EXPECT_EQ(fight.p2fighters(0).index(), 4);
         ASSERT_EQ(fight.rounds_size(), 1);
         EXPECT_EQ(fight.rounds(0).pkround().p1hurt_size(), 1);
       },
       "p1Fighters: 100000 entries, 9 kept"},
      {"a duel's blows and an award's items",
       [](auto& fight) {
         auto* duel = fight.add_rounds()->mutable_pkround();
         for (int i = 0; i < 300; ++i) duel->add_p1skill(i);
         for (int i = 0; i < 3; ++i) duel->add_p1hurt(i);
         for (int i = 0; i < 5000; ++i) fight.mutable_award()->add_item(1001);
       },
       [](const auto& fight) {
         EXPECT_EQ(fight.rounds(0).pkround().p1skill_size(), 100);
         EXPECT_EQ(fight.rounds(0).pkround().p1hurt_size(), 3);
         EXPECT_EQ(fight.award().item_size(), static_cast<int>(DefaultListBound));
       },
       "p1Skill: 300 entries, 100 kept; item: 5000 entries, 1000 kept"},
      {"nested lists at their bounds",
       [](auto& fight) {
         auto* action = fight.add_rounds()->add_p2armyactions();
         for (int i = 0; i < 18; ++i) action->add_skilltargethurt(-i);
         for (int i = 0; i < 32; ++i) action->add_statevalues(0.5f);
       },
       [](const auto& fight) {
         EXPECT_EQ(fight.rounds(0).p2armyactions(0).skilltargethurt_size(), 18);
         EXPECT_EQ(fight.rounds(0).p2armyactions(0).statevalues_size(), 32);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    traces.clear();
    ::xp::data::FightResult fight;
    fillRequired(fight);
    fight.set_winner(2);
    fight.set_p2leader(77);
    c.build(fight);
    auto heard = deliver("xp.data.FightResult", bytesOf(fight));
    ASSERT_TRUE(heard) << firstLine();
    const auto& got = dynamic_cast<const ::xp::data::FightResult&>(*heard);
    c.check(got);
    // The fields written after the lists are untouched.
    EXPECT_EQ(got.winner(), 2);
    EXPECT_EQ(got.p2leader(), 77);
    if (*c.cut) {
      EXPECT_EQ(traces.count(kCut), 1u);
      EXPECT_TRUE(
          traces.contains(std::string("dispatch: xp.data.FightResult ") + kCut + ": " + c.cut))
          << firstLine();
    } else {
      EXPECT_EQ(traces.count(kCut), 0u);
    }
  }
}

// Numbers may come as packed runs, several for one list, mixed with single
// values and other fields: the list's values are counted across all of them.
TEST_F(ListBoundsTest, PackedRunsOfNumbersAreCutAcrossRuns) {
  using testing::fromHex;
  const std::string type = fromHex("08 F4 80 94 03");  // xp.data.Bag
  const std::string offset = fromHex("18 05");
  struct Case {
    const char* what;
    std::string bytes;
    int kept;
    int lastKept;
    const char* cut;
  };
  std::string singles;
  for (int i = 0; i < 100; ++i) singles += "\x10" + varint(static_cast<uint64_t>(i));
  const Case cases[] = {
      {"one run past the bound", type + packed(2, 0, 250) + offset, 200, 199,
       "items: 250 entries, 200 kept"},
      {"one run of 100000", type + offset + packed(2, 0, 100000), 200, 199,
       "items: 100000 entries, 200 kept"},
      {"two runs across the bound", type + packed(2, 0, 150) + offset + packed(2, 150, 150), 200,
       199, "items: 300 entries, 200 kept"},
      {"a run wholly past the bound", type + packed(2, 0, 200) + offset + packed(2, 200, 10), 200,
       199, "items: 210 entries, 200 kept"},
      {"single values, then a run", type + singles + offset + packed(2, 100, 150), 200, 199,
       "items: 250 entries, 200 kept"},
      {"a run at the bound", type + packed(2, 0, 120) + offset + packed(2, 120, 80), 200, 199, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    traces.clear();
    auto heard = deliver("xp.data.Bag", c.bytes);
    ASSERT_TRUE(heard) << firstLine();
    const auto& bag = dynamic_cast<const ::xp::data::Bag&>(*heard);
    ASSERT_EQ(bag.items_size(), c.kept);
    EXPECT_EQ(bag.items(c.kept - 1), c.lastKept);
    for (int i = 0; i < c.kept; ++i) ASSERT_EQ(bag.items(i), i);
    EXPECT_EQ(bag.offset(), 5);
    EXPECT_EQ(traces.count(kCut), *c.cut ? 1u : 0u);
    if (*c.cut) {
      EXPECT_TRUE(traces.contains(c.cut)) << firstLine();
    }
  }
  // Floats in a packed run, inside a nested message.
  traces.clear();
  ::xp::data::FightResult fight;
  fillRequired(fight);
  fight.add_rounds()->add_p1armyactions()->set_index(3);
  std::string floats;
  for (int i = 0; i < 40; ++i) floats += std::string("\x00\x00\x00\x3F", 4);  // 0.5
  std::string action = fromHex("08 FF 80 94 03 10 03") + delimited(13, floats);
  std::string round = fromHex("08 FE 80 94 03") + delimited(2, action);
  auto heard = deliver("xp.data.FightResult", bytesOf(fight) + delimited(7, round));
  ASSERT_TRUE(heard) << firstLine();
  const auto& got = dynamic_cast<const ::xp::data::FightResult&>(*heard);
  ASSERT_EQ(got.rounds_size(), 2);
  ASSERT_EQ(got.rounds(1).p1armyactions_size(), 1);
  EXPECT_EQ(got.rounds(1).p1armyactions(0).statevalues_size(), 32);
  EXPECT_EQ(got.rounds(1).p1armyactions(0).statevalues(31), 0.5f);
  EXPECT_TRUE(traces.contains("stateValues: 40 entries, 32 kept")) << firstLine();
}

// The cut leaves a malformed payload as malformed: it is dropped with the
// trace of what is wrong, wherever the fault lies, and the next payload goes
// through. Only the inside of an entry left out is never read.
TEST_F(ListBoundsTest, MalformedPayloadsWithLongListsAreDroppedWithATrace) {
  const std::string arena = bytesOf(*withEntries("xp.data.Arena", "targets", 100000));
  struct Case {
    const char* what;
    const char* className;
    std::string bytes;
    const char* trace;
  };
  const Case cases[] = {
      {"ends inside a field after the list", "xp.data.Arena", arena + testing::fromHex("10 FF"),
       "dispatch error DecodeError: Bad data format: a varint of Arena ends early."},
      {"an entry past the bound runs past the end", "xp.data.Arena",
       arena + testing::fromHex("62 09 08 85"),
       "dispatch error DecodeError: Bad data format: a list entry of Arena ends early."},
      {"an invalid tag after the list", "xp.data.Arena", arena + testing::fromHex("00 01"),
       "dispatch error DecodeError: Bad data format: invalid tag in Arena."},
      {"an entry within the bound runs past its message", "xp.data.Arena",
       testing::fromHex("08 84 81 94 03 62 03 08 85 81") + arena.substr(5),
       "dispatch error DecodeError: Bad data format:"},
      {"a packed run past the bound ends inside a value", "xp.data.Bag",
       testing::fromHex("08 F4 80 94 03") + packed(2, 0, 300) + testing::fromHex("12 02 05 FF"),
       "dispatch error DecodeError: Bad data format: a packed run of Bag ends early."},
      {"a field of the kept part set twice", "xp.data.Arena",
       arena + testing::fromHex("10 01 10 02"),
       "dispatch error DecodeError: Bad data format: Arena.score cannot be set twice."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    traces.clear();
    EXPECT_FALSE(deliver(c.className, c.bytes));
    EXPECT_TRUE(traces.contains(c.trace)) << firstLine();
    EXPECT_FALSE(traces.contains("more than")) << firstLine();
    EXPECT_FALSE(traces.contains(kCut));
  }
  // An entry left out is skipped by its length, whatever it holds.
  traces.clear();
  auto heard = deliver("xp.data.Arena", arena + delimited(12, std::string("\xFF\xFF\xFF", 3)));
  ASSERT_TRUE(heard) << firstLine();
  EXPECT_EQ(sizeOf(*heard, "targets"), 3);
  EXPECT_TRUE(traces.contains("targets: 100001 entries, 3 kept")) << firstLine();
  // The next good payload goes through.
  EXPECT_TRUE(deliver("xp.data.Arena", bytesOf(*withEntries("xp.data.Arena", "targets", 3))));
}

// A text of a megabyte is refused, within a kept entry as before; in an entry
// past the bound it is never read.
TEST_F(ListBoundsTest, AMegabyteTextIsRefusedOrLeftOutWithItsEntry) {
  for (int at : {0, 9, 10, 5000}) {
    SCOPED_TRACE("the long name in entry " + std::to_string(at));
    traces.clear();
    auto top = withEntries("xp.data.ArenaTop10", "players", 10000);
    dynamic_cast<::xp::data::ArenaTop10&>(*top).mutable_players(at)->set_name(
        std::string(1024 * 1024, 'n'));
    auto heard = deliver("xp.data.ArenaTop10", bytesOf(*top));
    if (at < 10) {
      EXPECT_FALSE(heard);
      EXPECT_TRUE(
          traces.contains("dispatch error DecodeError: Bad data format: ArenaPlayer.name "
                          "of 1048576 bytes is longer than 65536."))
          << firstLine();
    } else {
      ASSERT_TRUE(heard) << firstLine();
      EXPECT_EQ(sizeOf(*heard, "players"), 10);
      EXPECT_TRUE(traces.contains("players: 10000 entries, 10 kept")) << firstLine();
    }
  }
}

}  // namespace
}  // namespace quorvel::xp
