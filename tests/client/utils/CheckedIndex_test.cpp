// Indexes the server sends, checked against what they index: counted from 0
// or 1, every way outside, on the kinds of list the client reads them from.
#include "client/utils/CheckedIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "client/utils/Value.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace {
using platform::runtime::TraceCapture;
using quorvel::utils::checkedElement;
using quorvel::utils::checkedIndex;
using quorvel::utils::IndexBase;
using quorvel::utils::Value;

// Checks the two helpers that guard indexes from the server: checkedIndex turns an index counted
// from 0 or 1 into a position or nullopt, and checkedElement does the same over a list and gives a
// pointer to the element or null. The fixture captures the trace while keeping it off stderr,
// since a refusal has to leave exactly one line and an accepted index none. The tests go from bare
// numbers to the wording of that line, then to the kinds of list the client holds.
class CheckedIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::runtime::setTraceToStderr(false); }
  void TearDown() override { platform::runtime::setTraceToStderr(true); }
  // GoogleTest builds a new fixture for each test, so no test counts lines captured by another.
  TraceCapture traces;
};

TEST_F(CheckedIndexTest, PositionsInsideAndEveryWayOutside) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // With kMin counted from 1, taking 1 away before the range check would overflow a signed 64-bit
  // number, which is undefined; the table expects a plain refusal.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t index;
    IndexBase base;
    size_t count;
    // The expected position counted from 0, or nullopt for a refusal: index 3 of 3 is position 2
    // when counted from 1 and outside when counted from 0.
    std::optional<size_t> at;
  };
  const Case cases[] = {
      {1, IndexBase::One, 3, 0},
      {3, IndexBase::One, 3, 2},
      {0, IndexBase::One, 3, {}},
      {4, IndexBase::One, 3, {}},
      {-1, IndexBase::One, 3, {}},
      {0, IndexBase::Zero, 3, 0},
      {2, IndexBase::Zero, 3, 2},
      {3, IndexBase::Zero, 3, {}},
      {-1, IndexBase::Zero, 3, {}},
      {0, IndexBase::Zero, 0, {}},
      {1, IndexBase::One, 0, {}},
      {kMin, IndexBase::One, 3, {}},
      {kMax, IndexBase::Zero, 3, {}},
      {kMin, IndexBase::Zero, 3, {}},
      // 2^32 + 1 must not wrap to 1 on the way.
      {(int64_t{1} << 32) + 1, IndexBase::One, 3, {}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the line count below belongs to this index alone.
    traces.clear();
    EXPECT_EQ(checkedIndex(c.index, c.base, c.count, "slots"), c.at)
        << c.index << " from " << static_cast<int>(c.base) << " of " << c.count;
    EXPECT_EQ(traces.lines().size(), c.at ? 0u : 1u) << c.index;
  }
  // Unsigned and narrow index types keep their own value too.
  EXPECT_EQ(checkedIndex(std::numeric_limits<uint64_t>::max(), IndexBase::One, 3, "slots"),
            std::nullopt);
  EXPECT_EQ(checkedIndex(uint32_t{2}, IndexBase::One, 3, "slots"), 1u);
  EXPECT_EQ(checkedIndex(int16_t{-32768}, IndexBase::Zero, 3, "slots"), std::nullopt);
}

TEST_F(CheckedIndexTest, OneTraceLineNamesWhatWasIndexedAndTheIndex) {
  const std::vector<int> cells{7, 8, 9};
  EXPECT_EQ(checkedElement(cells, 0, IndexBase::One, "bag cells"), nullptr);
  EXPECT_EQ(checkedElement(cells, int64_t{-5}, IndexBase::Zero, "campaign stages"), nullptr);
  const std::vector<int> none;
  EXPECT_EQ(checkedElement(none, 0, IndexBase::Zero, "generals"), nullptr);
  // Comparing the whole list checks the wording, the order and that nothing else was traced. The
  // index is printed as it was sent, in its own base, not as a position.
  EXPECT_EQ(traces.lines(),
            (std::vector<std::string>{
                "index outside: bag cells has no element 0 (3 elements, counted from 1)",
                "index outside: campaign stages has no element -5 (3 elements, counted from 0)",
                "index outside: generals has no element 0 (0 elements, counted from 0)",
            }));
}

TEST_F(CheckedIndexTest, ElementsOfTheListsTheClientReads) {
  // A plain list, written through the element it hands back.
  std::vector<std::string> names{"a", "b", "c"};
  // Index 3 counted from 1 is the last element. A null result would skip the write, leave "c" in
  // place and fail the next check.
  if (std::string* name = checkedElement(names, 3, IndexBase::One, "names")) *name = "z";
  EXPECT_EQ(names.back(), "z");
  const std::vector<std::string>& constNames = names;
  const std::string* first = checkedElement(constNames, 0, IndexBase::Zero, "names");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &names[0]);  // the list's own element, not a copy

  // Repeated wire fields of numbers and of texts.
  xp::data::Award award;
  for (int id : {501, 502}) award.add_item(id);
  const int32_t* item = checkedElement(award.item(), 2, IndexBase::One, "Award.item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*item, 502);
  // The same index 2 that found 502 when counted from 1 lies outside when counted from 0, as the
  // field holds two numbers.
  EXPECT_EQ(checkedElement(award.item(), 2, IndexBase::Zero, "Award.item"), nullptr);
  EXPECT_EQ(checkedElement(award.itemnum(), 0, IndexBase::Zero, "Award.itemNum"), nullptr);
  xp::data::SystemMessage message;
  message.add_strparams("first");
  const std::string* param = checkedElement(message.strparams(), 0, IndexBase::Zero, "strParams");
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(*param, "first");

  // A table's list value ("[3,4,5]" in a record).
  const Value gifts(Value::List{3, 4, 5});
  // The pointer leads into the list held by gifts, which therefore has to outlive it.
  const Value* gift = checkedElement(gifts.asList(), 2, IndexBase::Zero, "threeDaysGift");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->asInt(), 5);
  // A Value that holds no list reads as an empty one, so even index 0 is refused.
  EXPECT_EQ(checkedElement(Value().asList(), 0, IndexBase::Zero, "threeDaysGift"), nullptr);
  // One line for each null result above: two from the award's fields and one from the empty Value.
  // The five successful look-ups add none.
  EXPECT_EQ(traces.count("index outside:"), 3u);
}

}  // namespace
