// The recharge's payment: a box names amount and gold and only its OK pays;
// one payment in flight however often the buy is pressed; a failure and a
// cancel are said; an unanswered payment frees the buttons after the wait.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/CashController.h"
#include "client/controller/ZarnController.h"
#include "platform/channel/ChannelSdk.h"
#include "support/ManualRuntime.h"
#include "support/TestContext.h"

namespace events_test {
namespace {

using namespace quorvel;
using platform::channel::ChannelSdk;

struct Payment : peertest::ManualRuntime {
  Payment() {
    zarn = controller::Controller::create<controller::ZarnController>();
    zarn->initSDK(nullptr);
    runtime.advance(1);
    cash = context.make<controller::CashController>();
    cash->setZarn(zarn);
    controller::military::Boxes boxes;
    boxes.simple = [this](const std::string& t) { said.push_back(t); };
    cash->setBoxes(boxes);
    cash->paymentBox = [this](const std::string& text, std::function<void()> ok) {
      asked.push_back(text);
      oks.push_back(std::move(ok));
    };
  }
  ~Payment() override { ChannelSdk::setPayAnswer(ChannelSdk::PayAnswer::Success); }
  size_t payments() const { return zarn->sdk()->payments().size(); }

  quorvel::testing::TestContext context;
  std::shared_ptr<controller::ZarnController> zarn;
  std::shared_ptr<controller::CashController> cash;
  std::vector<std::string> asked, said;
  std::vector<std::function<void()>> oks;
};

TEST_F(Payment, OnlyTheBoxesOkPaysAndADoublePressGivesOnePayment) {
  ChannelSdk::setPayAnswer(ChannelSdk::PayAnswer::None);
  cash->buy(0);
  EXPECT_TRUE(asked.empty());
  cash->buy(50);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(payments(), 0u);  // the box alone pays nothing
  oks[0]();
  EXPECT_EQ(payments(), 1u);
  EXPECT_EQ(zarn->sdk()->payments()[0].rmb, 50);
  EXPECT_TRUE(zarn->payInFlight());
  // A second press, and the first box's OK pressed again: refused.
  cash->buy(50);
  oks[0]();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(payments(), 1u);
  // Unanswered, the wait runs out and the next payment may start.
  runtime.advance(controller::ZarnController::PayTimeoutMs);
  EXPECT_FALSE(zarn->payInFlight());
  cash->buy(5);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(Payment, TheChannelsAnswerEndsThePaymentAndAFailureOrCancelIsSaid) {
  struct Case {
    ChannelSdk::PayAnswer answer;
    std::vector<std::string> said;
  };
  for (const Case& c :
       {Case{ChannelSdk::PayAnswer::Success, {}}, Case{ChannelSdk::PayAnswer::Failure, {"x"}},
        Case{ChannelSdk::PayAnswer::Cancel, {"x"}}}) {
    said.clear();
    oks.clear();
    ChannelSdk::setPayAnswer(c.answer);
    cash->buy(10);
    ASSERT_EQ(oks.size(), 1u);
    oks[0]();
    EXPECT_TRUE(zarn->payInFlight());
    runtime.advance(1);
    EXPECT_FALSE(zarn->payInFlight());
    EXPECT_EQ(said.size(), c.said.size()) << static_cast<int>(c.answer);
  }
}

}  // namespace
}  // namespace events_test
