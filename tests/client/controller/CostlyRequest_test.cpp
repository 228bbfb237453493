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

// A controller that buys action points: its answer is a ReqResult, and the
// pushed lord it changes is a User.
struct Buyer : Controller {
  Buyer() : Controller("Buyer") {}
  CostlyRequest buy{this, "buy action points", ::xp::data::ReqResult::descriptor()->full_name()};
};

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

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  platform::runtime::TraceCapture traces;
  testing::TestContext context;
  std::shared_ptr<Buyer> buyer = context.make<Buyer>();
  platform::display::Stage stage{400, 400};
  std::shared_ptr<Button> button = std::make_shared<Button>();
  ::xp::req::BuyActionPoint request;
};

// Each way a request in flight ends: the button is enabled again and the
// next press goes out.
TEST_F(CostlyRequestTest, EachSettlingPathEnablesTheButtonAndAllowsTheNextSend) {
  struct Case {
    const char* path;
    std::function<void(CostlyRequestTest&)> settle;
    bool buttonStays;  // the button is still the one pressed again
    bool onStage = true;
  } cases[] = {
      {"the owner settles on its answer", [](auto& t) { t.buyer->buy.settle(); }, true},
      {"the answer's class arrives",
       [](auto& t) {
         t.context.source.deliver("xp.data.ReqResult", std::make_shared<::xp::data::ReqResult>());
       },
       true},
      {"the time-out passes", [](auto& t) { t.runFor(CostlyRequest::TimeoutMs); }, true},
      {"the screen leaves the stage", [](auto& t) { t.button->removeFromParent(); }, false},
      {"the screen is disposed", [](auto& t) { t.button->dispose(); }, false},
      {"the button is gone", [](auto& t) { t.button.reset(); }, false, false},
      {"the controller resets", [](auto& t) { t.buyer->reset(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    button = std::make_shared<Button>();
    if (c.onStage) stage.addChild(button);
    const size_t before = sent();
    ASSERT_TRUE(buyer->buy.send(request, button));
    EXPECT_EQ(sent(), before + 1);
    EXPECT_TRUE(buyer->buy.inFlight());
    EXPECT_FALSE(button->isEnabled());
    std::weak_ptr<Button> pressed = button;
    c.settle(*this);
    EXPECT_FALSE(buyer->buy.inFlight());
    if (auto b = pressed.lock(); b && !b->disposed()) {
      EXPECT_TRUE(b->isEnabled());
    }
    if (!c.buttonStays) {
      button = std::make_shared<Button>();
      stage.addChild(button);
    }
    EXPECT_TRUE(buyer->buy.send(request, button));
    EXPECT_EQ(sent(), before + 2);
    buyer->buy.settle();
  }
}

// Nothing short of its time-out settles it: 1 ms before, a press is still
// refused; a message of another class does not count.
TEST_F(CostlyRequestTest, ADoublePressIsRefusedUntilItSettles) {
  ASSERT_TRUE(buyer->buy.send(request, button));
  context.source.deliver("xp.data.User", std::make_shared<::xp::data::User>());
  runFor(CostlyRequest::TimeoutMs - 1);
  EXPECT_FALSE(buyer->buy.send(request, button));
  EXPECT_FALSE(buyer->buy.send(request));
  EXPECT_EQ(sent(), 1u);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(traces.contains("buy action points: one is still in flight"));
  runFor(1);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(traces.contains("no answer within 10000 ms"));
}

// Without a button the second send is refused with one trace line each.
TEST_F(CostlyRequestTest, WithoutAControlASecondSendIsRefusedWithOneTraceLine) {
  ASSERT_TRUE(buyer->buy.send(request));
  const size_t linesBefore = traces.lines().size();
  EXPECT_FALSE(buyer->buy.send(request));
  EXPECT_EQ(traces.lines().size(), linesBefore + 1);
  EXPECT_EQ(sent(), 1u);
  buyer->buy.settle();
  EXPECT_TRUE(buyer->buy.send(request));
  EXPECT_EQ(sent(), 2u);
}

// A button the screen had disabled before the press stays disabled when the
// request settles; a reset in flight leaves nothing behind: the old answer
// and the old time-out no longer act on the next request.
TEST_F(CostlyRequestTest, AResetInFlightEndsItAndLeavesNoWatchBehind) {
  button->setEnabled(false);
  ASSERT_TRUE(buyer->buy.send(request, button));
  buyer->reset();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(buyer->buy.inFlight());

  auto other = std::make_shared<Button>();
  stage.addChild(other);
  runFor(CostlyRequest::TimeoutMs / 2);
  ASSERT_TRUE(buyer->buy.send(request, other));
  runFor(CostlyRequest::TimeoutMs / 2);  // the first request's time-out, had it lived
  EXPECT_TRUE(buyer->buy.inFlight());
  EXPECT_FALSE(other->isEnabled());
  EXPECT_EQ(context.source.listenerCount("xp.data.ReqResult"), 1u);
}

// A failed send spends nothing and holds nothing.
TEST_F(CostlyRequestTest, WithoutASessionNothingIsInFlight) {
  context.ctx.send = nullptr;
  EXPECT_FALSE(buyer->buy.send(request, button));
  EXPECT_FALSE(buyer->buy.inFlight());
  EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace quorvel
