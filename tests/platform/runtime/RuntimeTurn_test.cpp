// One turn of the loop under a connection that keeps its handlers coming:
// the socket completions are shared out over turns, in order, and timers run
// between the shares.
#include <gtest/gtest.h>

#include <asio/post.hpp>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/runtime/Runtime.h"

using namespace platform::runtime;

TEST(RuntimeTurn, ACompletionChainIsSharedOutOverTurnsInOrderWithTimersBetween) {
  Runtime runtime{std::make_shared<ManualClock>()};
  const int total = 3 * Runtime::MaxIoHandlersPerTurn + 10;
  std::vector<int> ran;
  std::map<uint64_t, int> perTurn;
  // Each completion starts the next, as a read that finds more bytes does.
  std::function<void(int)> step = [&](int i) {
    ran.push_back(i);
    ++perTurn[runtime.turn()];
    if (i + 1 < total) asio::post(runtime.io(), [&, i] { step(i + 1); });
  };
  asio::post(runtime.io(), [&] { step(0); });
  std::optional<size_t> timerAt;
  runtime.timers().setTimeout(0, [&] { timerAt = ran.size(); }).detach();
  for (int turn = 0; turn < 100 && ran.size() < static_cast<size_t>(total); ++turn)
    runtime.runOnce();

  ASSERT_EQ(ran.size(), static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) ASSERT_EQ(ran[static_cast<size_t>(i)], i);
  EXPECT_GE(perTurn.size(), 4u);
  for (const auto& [turn, count] : perTurn)
    EXPECT_LE(count, Runtime::MaxIoHandlersPerTurn) << "turn " << turn;
  ASSERT_TRUE(timerAt.has_value());
  EXPECT_EQ(*timerAt, static_cast<size_t>(Runtime::MaxIoHandlersPerTurn));
}
