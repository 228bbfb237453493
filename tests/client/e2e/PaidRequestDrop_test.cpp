// A paid request whose session drops before its answer, end to end: the
// client logged in against the stand-in server on loopback, the server gone
// in the middle of a purchase. The request was on the wire once and is
// released at the drop (no answer can come on that session); the session
// does not come back, and a press after the drop puts nothing more on the
// wire: the player is told the send cannot go, and nothing is spent.
#include <gtest/gtest.h>

#include <string>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/JunZhuController.h"
#include "client/e2e/GameRoot.h"
#include "client/xp/Messages.h"

namespace e2e {
namespace {

constexpr const char* kLord = R"(
user_id: "10001"
game_id: 4
server_id: 5
at_login {
  [type.googleapis.com/xp.login.Result] {
    errcode: 0 user { name: "赵守城" level: 7 gold: 5000 actionPoint: 10 buyActionPointTimes: 0 }
  }
}
)";

class PaidRequestDrop : public GameRoot {
 protected:
  void logIn() {
    startServer(kLord);
    startClient();
    showPrologue();
    ASSERT_TRUE(waitForView("Prologue"));
    tap(*views().getInStageView("Prologue"));
    ASSERT_TRUE(waitForView("Login2"));
    tapControl("Login2", "BtnOK");
    ASSERT_NE(server->waitFor<xp::login::Login>(), nullptr);
    ASSERT_TRUE(runUntil([&] { return !inStage("Login2"); }));
  }
  // Buying action points as the player does: the press, then the box's OK.
  void buy() {
    game().controllerManager()->junZhuController()->buyActionPoint();
    pressOk();
  }
  size_t onTheWire() const {
    size_t n = 0;
    for (const auto& name : server->peer().received()) n += name == "xp.req.BuyActionPoint";
    return n;
  }
};

TEST_F(PaidRequestDrop, TheInterruptedPurchaseIsReleasedAtTheDropAndAPressAfterItSendsNothing) {
  logIn();
  buy();
  ASSERT_NE(server->waitFor<xp::req::BuyActionPoint>(), nullptr);
  server->peer().stop();
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
  // Released at the drop, and the player told only of the drop.
  EXPECT_TRUE(traces.contains("buy action points: the session ended before its answer"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{text("Disconnect")});
  pressOk();
  EXPECT_EQ(openBox(), text("ConnectFail"));
  pressOk();  // the session does not come back
  // A press at once, well before the request's time-out: the send cannot go.
  buy();
  run(500);
  EXPECT_EQ(openBox(), text(quorvel::controller::CostlyRequest::CannotSendText));
  EXPECT_TRUE(traces.contains("xp.req.BuyActionPoint not sent: the session is not connected"));
  pressOk();
  // Nothing is left to time out.
  run(quorvel::controller::CostlyRequest::TimeoutMs);
  EXPECT_EQ(openBox(), "");
  EXPECT_FALSE(traces.contains("no answer within"));
  EXPECT_EQ(onTheWire(), 1u);
  EXPECT_EQ(server->peer().accepted(), 1u);
}

}  // namespace
}  // namespace e2e
