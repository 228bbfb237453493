// The test library's view of what the stand-in server received.
#include "support/PeerHarness.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "support/PeerClient.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

using namespace platform::runtime;

// Sends three requests after a login and takes them back from the server's side by class, once per
// kind of clock. Each waitFor hands out the next request of its class and passes over other
// classes, so the order of waits need not follow the order of arrival. The full record stays
// readable through received() afterwards.
TEST(PeerHarness, WaitsForEachRequestInTurnWithItsFieldsOnAManualOrARealLoop) {
  setTraceToStderr(false);
  for (bool manual : {true, false}) {
    SCOPED_TRACE(manual ? "manual clock" : "real clock");
    std::shared_ptr<Clock> clock;
    if (manual)
      clock = std::make_shared<ManualClock>();
    else
      clock = std::make_shared<RealClock>();
    Runtime runtime(clock);
    peertest::PeerHarness server(
        R"(at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } })");
    peertest::PeerClient client(server.port());
    ASSERT_TRUE(client.login());
    for (int pos : {3, 6}) {
      xp::req::UserChinaUnicomItem item;
      item.set_pos(pos);
      item.set_mobileno("555");
      client.send(item);
      if (pos == 3) client.send(xp::req::EnterGame());
    }
    auto first = server.waitFor<xp::req::UserChinaUnicomItem>();
    auto second = server.waitFor<xp::req::UserChinaUnicomItem>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->pos(), 3);
    EXPECT_EQ(second->pos(), 6);
    // Each class is waited for on its own: the earlier request is still there.
    EXPECT_NE(server.waitFor<xp::req::EnterGame>(), nullptr);
    // The only EnterGame was handed out above, so this wait runs out and yields null.
    EXPECT_EQ(server.waitFor<xp::req::EnterGame>(100), nullptr);
    EXPECT_EQ(server.waitFor<xp::login::Login>()->uid(), "10001");
    // Four messages from the login sequence plus three requests; having been waited for removes
    // none of them.
    ASSERT_EQ(server.received().size(), 7u);
    EXPECT_EQ(server.received().back().name(), "xp.req.UserChinaUnicomItem");
  }
  setTraceToStderr(true);
}
