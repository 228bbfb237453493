// The manual clock's pace while a step waits, on a simulated wall clock.
#include "client/automation/Pace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using quorvel::automation::Pace;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Turns of 16 ms of client time, each taking turnWall of wall time plus
// what the pace asks to sleep; returns the wall time that passed.
microseconds runTurns(Pace& pace, int64_t& clientMs, Pace::Wall& wall, int64_t untilClientMs,
                      microseconds turnWall = microseconds(0)) {
  const Pace::Wall begin = wall;
  while (clientMs < untilClientMs) {
    clientMs += 16;
    wall += turnWall;
    wall += pace.sleepFor(clientMs, wall);
  }
  return std::chrono::duration_cast<microseconds>(wall - begin);
}

TEST(Pace, FastTurnsRunAtTheRatioOfTheWallClock) {
  Pace pace(4);
  int64_t client = 1000;
  Pace::Wall wall{};
  pace.start(client, wall);
  EXPECT_EQ(pace.sleepFor(client + 16, wall), microseconds(4000));
  client += 16;
  wall += microseconds(4000);
  // 8 s of client time take 2 s of wall time.
  EXPECT_GE(runTurns(pace, client, wall, client + 8000), milliseconds(1990));
}

TEST(Pace, AfterASlowStretchTheClockDoesNotBurstAhead) {
  Pace pace(4);
  int64_t client = 0;
  Pace::Wall wall{};
  pace.start(client, wall);
  // A start-up of 5 s of wall time in a few turns.
  client += 100;
  wall += std::chrono::seconds(5);
  EXPECT_EQ(pace.sleepFor(client, wall), microseconds(0));
  // Then fast turns: an 8 s timeout of client time still takes nearly 2 s of
  // wall time; only the lead kept runs at full speed.
  const auto spent = runTurns(pace, client, wall, client + 8000);
  EXPECT_GE(spent, milliseconds((8000 - Pace::MaxLeadMs) / 4 - 10));
}

TEST(Pace, ALeadWithinTheBoundIsUsedAndOneSleepIsCapped) {
  Pace pace(4);
  int64_t client = 0;
  Pace::Wall wall{};
  pace.start(client, wall);
  // 50 ms of wall time allow 200 ms of client time at once.
  wall += milliseconds(50);
  EXPECT_EQ(runTurns(pace, client, wall, 192), microseconds(0));
  // A jump far ahead sleeps no more than MaxSleep in a turn.
  EXPECT_EQ(pace.sleepFor(client + 5000, wall), Pace::MaxSleep);
}

}  // namespace
