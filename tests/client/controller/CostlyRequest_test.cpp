#include "client/controller/CostlyRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "client/xp/Messages.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "support/TestContext.h"

namespace quorvel {
namespace {
using controller::Controller;
using controller::CostlyRequest;
using platform::ui::Button;

// A controller that buys action points: answered by its own generic answer,
// or by the lord whose count of purchases rose past the one at the press.
struct Buyer : Controller {
  Buyer() : Controller("Buyer") {}
  CostlyRequest buy{this, "buy action points"};
  bool press(const std::shared_ptr<Button>& button, int countBefore = 3) {
    return buy.send(::xp::req::BuyActionPoint(),
                    CostlyRequest::when<::xp::data::User>([countBefore](const auto& u) {
                      return u.has_buyactionpointtimes() && u.buyactionpointtimes() > countBefore;
                    }),
                    button);
  }
};

std::shared_ptr<::xp::data::ReqResult> answerTo(int reqType) {
  auto m = std::make_shared<::xp::data::ReqResult>();
  m->set_reqtype(reqType);
  return m;
}

std::shared_ptr<::xp::data::User> lordWithPurchases(int count) {
  auto m = std::make_shared<::xp::data::User>();
  m->set_buyactionpointtimes(count);
  return m;
}

const int kBuyType = ::xp::req::BuyActionPoint::default_instance().type();

struct CostlyRequestTest : ::testing::Test {
  CostlyRequestTest() {
    platform::runtime::setTraceToStderr(false);
    stage.addChild(button);
  }
  ~CostlyRequestTest() override { platform::runtime::setTraceToStderr(true); }

  size_t sent() const { return context.sentOf<::xp::req::BuyActionPoint>().size(); }
  void runFor(int64_t ms) {
    clock->advance(ms);
    runtime.timers().fireDue();
  }
  void deliver(std::shared_ptr<const google::protobuf::Message> m) {
    const std::string name = m->GetDescriptor()->full_name();
    context.source.deliver(name, std::move(m));
  }

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  platform::runtime::TraceCapture traces;
  testing::TestContext context;
  std::shared_ptr<Buyer> buyer = context.make<Buyer>();
  platform::display::Stage stage{400, 400};
  std::shared_ptr<Button> button = std::make_shared<Button>();
};

// Each way a request in flight ends: the button is enabled again, nothing
// is sent again by itself, and the next press goes out.
TEST_F(CostlyRequestTest, ItsOwnAnswerARefusalTheSessionsEndTheTimeOutOrAResetEndIt) {
  struct Case {
    const char* path;
    std::function<void(CostlyRequestTest&)> settle;
  } cases[] = {
      {"its generic answer (a success or a refusal)",
       [](auto& t) { t.deliver(answerTo(kBuyType)); }},
      {"the change its purchase makes", [](auto& t) { t.deliver(lordWithPurchases(4)); }},
      {"the owner settles on what it recognised", [](auto& t) { t.buyer->buy.settle(); }},
      {"the time-out passes", [](auto& t) { t.runFor(CostlyRequest::TimeoutMs); }},
      {"the session ends (dropped, no try left)", [](auto& t) { t.context.source.endSession(); }},
      {"the controller resets (a restart)", [](auto& t) { t.buyer->reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const size_t before = sent();
    ASSERT_TRUE(buyer->press(button));
    EXPECT_EQ(sent(), before + 1);
    EXPECT_TRUE(buyer->buy.inFlight());
    EXPECT_FALSE(button->isEnabled());
    c.settle(*this);
    EXPECT_FALSE(buyer->buy.inFlight());
    EXPECT_TRUE(button->isEnabled());
    runFor(CostlyRequest::TimeoutMs);
    EXPECT_EQ(sent(), before + 1);
    EXPECT_TRUE(buyer->press(button));
    EXPECT_EQ(sent(), before + 2);
    buyer->buy.settle();
  }
}

// What is not its answer leaves it in flight: a press meanwhile is refused
// and nothing more is spent.
TEST_F(CostlyRequestTest, WhatIsNotItsAnswerLeavesItInFlight) {
  struct Case {
    const char* what;
    std::function<void(CostlyRequestTest&)> happen;
  } cases[] = {
      {"another request's generic answer",
       [](auto& t) { t.deliver(answerTo(::xp::req::Rob::default_instance().type())); }},
      {"a lord push without the count (a level rise)",
       [](auto& t) {
         auto m = std::make_shared<::xp::data::User>();
         m->set_level(9);
         t.deliver(m);
       }},
      {"a lord push with the count as it was", [](auto& t) { t.deliver(lordWithPurchases(3)); }},
      {"a message of another class",
       [](auto& t) { t.deliver(std::make_shared<::xp::data::Arena>()); }},
      {"its screen leaves the stage", [](auto& t) { t.button->removeFromParent(); }},
      {"its screen is disposed", [](auto& t) { t.button->dispose(); }},
      {"its button is gone", [](auto& t) { t.button.reset(); }},
      {"1 ms short of the time-out", [](auto& t) { t.runFor(CostlyRequest::TimeoutMs - 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    button = std::make_shared<Button>();
    stage.addChild(button);
    const size_t before = sent();
    ASSERT_TRUE(buyer->press(button));
    c.happen(*this);
    EXPECT_TRUE(buyer->buy.inFlight());
    auto reopened = std::make_shared<Button>();
    stage.addChild(reopened);
    EXPECT_FALSE(buyer->press(reopened));
    EXPECT_EQ(sent(), before + 1);
    EXPECT_TRUE(traces.contains("buy action points: one is still in flight"));
    buyer->reset();
  }
}

// A screen closed and opened again before the answer: its new button is held
// disabled while the request is in flight and given back by the answer; the
// old button, still alive, is given back too.
TEST_F(CostlyRequestTest, AReopenedScreensButtonIsHeldUntilTheAnswer) {
  ASSERT_TRUE(buyer->press(button));
  button->removeFromParent();
  auto reopened = std::make_shared<Button>();
  stage.addChild(reopened);
  buyer->buy.hold(reopened);
  EXPECT_FALSE(reopened->isEnabled());
  EXPECT_TRUE(button->isEnabled());
  deliver(lordWithPurchases(4));
  EXPECT_TRUE(reopened->isEnabled());
  // Held while nothing is in flight: nothing changes.
  buyer->buy.hold(reopened);
  EXPECT_TRUE(reopened->isEnabled());
}

// The time-out tells the player that the answer did not come, once, and the
// next press goes out; the late answer then settles nothing of the next one.
TEST_F(CostlyRequestTest, TheTimeOutIsToldAndALateAnswerDoesNotSettleTheNextPress) {
  ASSERT_TRUE(buyer->press(button, 3));
  runFor(CostlyRequest::TimeoutMs);
  EXPECT_TRUE(traces.contains("no answer within 10000 ms"));
  ASSERT_TRUE(buyer->press(button, 3));
  deliver(lordWithPurchases(3));  // the count of the first press' time
  EXPECT_TRUE(buyer->buy.inFlight());
  deliver(lordWithPurchases(4));
  EXPECT_FALSE(buyer->buy.inFlight());
  EXPECT_EQ(context.source.listenerCount("xp.data.User"), 0u);
  EXPECT_EQ(context.source.listenerCount("xp.data.ReqResult"), 0u);
}

// The session's end releases what is in flight at once, not at its
// time-out (which then tells nothing), and leaves no watch behind; an end
// with nothing in flight does nothing.
TEST_F(CostlyRequestTest, TheSessionsEndReleasesItAtOnceAndLeavesNoWatch) {
  context.source.endSession();
  EXPECT_FALSE(buyer->buy.inFlight());
  ASSERT_TRUE(buyer->press(button));
  runFor(CostlyRequest::TimeoutMs / 2);
  context.source.endSession();
  EXPECT_FALSE(buyer->buy.inFlight());
  EXPECT_TRUE(traces.contains("buy action points: the session ended before its answer"));
  EXPECT_EQ(context.source.listenerCount("xp.data.User"), 0u);
  EXPECT_EQ(context.source.listenerCount("xp.data.ReqResult"), 0u);
  runFor(CostlyRequest::TimeoutMs);
  EXPECT_FALSE(traces.contains("no answer within"));
  EXPECT_EQ(sent(), 1u);
}

// A button the screen had disabled before the press stays disabled when the
// request settles; a reset in flight leaves nothing behind: the old answer
// and the old time-out no longer act on the next request.
TEST_F(CostlyRequestTest, AResetInFlightEndsItAndLeavesNoWatchBehind) {
  button->setEnabled(false);
  ASSERT_TRUE(buyer->press(button));
  buyer->reset();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(buyer->buy.inFlight());

  auto other = std::make_shared<Button>();
  stage.addChild(other);
  runFor(CostlyRequest::TimeoutMs / 2);
  ASSERT_TRUE(buyer->press(other));
  runFor(CostlyRequest::TimeoutMs / 2);  // the first request's time-out, had it lived
  EXPECT_TRUE(buyer->buy.inFlight());
  EXPECT_FALSE(other->isEnabled());
  EXPECT_EQ(context.source.listenerCount("xp.data.ReqResult"), 1u);
  EXPECT_EQ(context.source.listenerCount("xp.data.User"), 1u);
}

// A send that cannot go out spends nothing and holds nothing: no session at
// all, or a session that is not connected (the send answers false).
TEST_F(CostlyRequestTest, ASendThatCannotGoHoldsNothing) {
  struct Case {
    const char* session;
    std::function<void(CostlyRequestTest&)> make;
    const char* trace;
  } cases[] = {
      {"none", [](auto& t) { t.context.ctx.send = nullptr; }, "no session to send"},
      {"not connected",
       [](auto& t) { t.context.ctx.send = [](const google::protobuf::Message&) { return false; }; },
       "could not be sent; nothing is spent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session);
    c.make(*this);
    EXPECT_FALSE(buyer->press(button));
    EXPECT_FALSE(buyer->buy.inFlight());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(traces.contains(c.trace));
    EXPECT_EQ(context.source.listenerCount("xp.data.User"), 0u);
  }
}

}  // namespace
}  // namespace quorvel
