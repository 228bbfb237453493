#pragma once
// A request that spends something (gold, items, action points, a count of
// the day) goes out once per press: a second press while the first is
// unanswered would spend twice. While one is in flight the button that sent
// it stays disabled, and any further send is refused with one trace line.
//
// It settles (the button enabled again, the next send allowed) on the first
// of: the owner's settle() (on the answer, or on the pushed state the request
// changes); the arrival of the message class given at construction; the
// button's screen going away (the button leaves the stage, is disposed or is
// gone); TimeoutMs of the runtime's clock; the owning controller's reset.
//
// Declare it as a member of the controller that sends:
//   CostlyRequest mBuyGold{this, "buy gold", xp::BuyGoldResult::descriptor()->full_name()};
//   mBuyGold.send(request, v.mBtn_Buy.ptr());
#include <cstdint>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "platform/runtime/Subscription.h"

namespace google::protobuf {
class Message;
}
namespace platform::ui {
class Button;
}

namespace quorvel::controller {

class CostlyRequest final : public SessionState {
 public:
  static constexpr int64_t TimeoutMs = 10000;

  // what names the request in trace lines; settlesOn, when not empty, is the
  // full name of a wire message class whose arrival settles it.
  CostlyRequest(Controller* owner, std::string what, std::string settlesOn = {});
  ~CostlyRequest();
  CostlyRequest(const CostlyRequest&) = delete;
  CostlyRequest& operator=(const CostlyRequest&) = delete;

  // Sends the request on the owner's session unless one is in flight (then
  // traced and refused). The control, when given and enabled, is disabled
  // until the request settles; it is held weakly. False when nothing was
  // sent.
  bool send(const google::protobuf::Message& request,
            const std::shared_ptr<platform::ui::Button>& control = nullptr);
  // Ends the request in flight, if any: the control it disabled is enabled
  // again. Nothing otherwise.
  void settle();
  bool inFlight() const;

  // The owner's reset ends what is in flight.
  void startOver() override { settle(); }

 private:
  bool controlReleased() const;

  Controller* mOwner;
  std::string mWhat;
  std::string mSettlesOn;
  bool mInFlight = false;
  bool mHadControl = false;
  bool mDisabledIt = false;
  std::weak_ptr<platform::ui::Button> mControl;
  platform::runtime::Subscription mLeftStage, mAnswer, mTimeout;
};

}  // namespace quorvel::controller
