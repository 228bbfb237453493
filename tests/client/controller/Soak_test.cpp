// Ten hours of client time in the city with the server's timed pushes (the
// lord, the resources, the clock, the training rooms) arriving through the
// session every minute: what the client holds stays flat. Measured as the
// bytes the sanitizer's allocator holds, after the first hour and after the
// tenth.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/controller/BuildingController.h"
#include "client/controller/StartedGame.h"
#include "client/net/XNet.h"
#include "client/xp/MessageContract.h"
#include "client/xp/Messages.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator: the bytes its callers hold now.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define QV_ALLOCATED_BYTES 1
#endif

namespace quorvel {
namespace {

struct SoakTest : testing::StartedGame {
  void push(const google::protobuf::Message& m) {
    std::string bytes;
    ASSERT_TRUE(xp::writeMessage(m, bytes));
    game->session()->dispatcher().dispatch(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size(), runtime.clock().epochMs());
  }
  // One minute: the pushes of a server that keeps the lord up to date, and
  // the minute's frames at one a second.
  void minute(int n) {
    ::xp::data::User lord;
    lord.set_gold(1000 + n % 100);
    lord.set_actionpoint(n % 100);
    lord.set_exp(n);
    push(lord);
    ::xp::data::ResList res;
    for (int id = 1; id <= 3; ++id) {
      auto* r = res.add_reslist();
      r->set_id(id);
      r->set_lastharvesttime(runtime.clock().epochMs() - 1000 * (n % 300));
    }
    push(res);
    ::xp::req::SyncTime clock;
    clock.set_c1(0);
    clock.set_s1(runtime.clock().epochMs());
    push(clock);
    ::xp::data::TrainRoom room;
    room.set_pos(1 + n % 4);
    room.set_general(0);
    push(room);
    runtime.advance(60000, 1000);
    traces.clear();  // the test's own record of the trace is no part of the client
  }
};

TEST_F(SoakTest, TenHoursOfTimedPushesKeepWhatTheClientHoldsFlat) {
#if !defined(QV_ALLOCATED_BYTES)
  GTEST_SKIP() << "measured with the address sanitizer's allocator";
#else
  game->controllerManager()->buildingController()->showMainScene();
  advance(2500);
  for (int n = 0; n < 60; ++n) minute(n);
  const size_t afterFirstHour = __sanitizer_get_current_allocated_bytes();
  for (int n = 60; n < 600; ++n) minute(n);
  const size_t afterTenHours = __sanitizer_get_current_allocated_bytes();
  // Nine more hours may cost what caches fill once, never a share per push.
  EXPECT_LT(afterTenHours, afterFirstHour + 2 * 1024 * 1024)
      << afterFirstHour << " bytes after the first hour, " << afterTenHours << " after ten";
#endif
}

}  // namespace
}  // namespace quorvel
