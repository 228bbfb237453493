#include "client/controller/CostlyRequest.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <utility>

#include "platform/display/DisplayObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"

namespace quorvel::controller {

CostlyRequest::CostlyRequest(Controller* owner, std::string what, std::string settlesOn)
    : SessionState(owner),
      mOwner(owner),
      mWhat(std::move(what)),
      mSettlesOn(std::move(settlesOn)) {}

CostlyRequest::~CostlyRequest() = default;

bool CostlyRequest::controlReleased() const {
  if (!mHadControl) return false;
  auto control = mControl.lock();
  return !control || control->disposed();
}

bool CostlyRequest::inFlight() const { return mInFlight && !controlReleased(); }

bool CostlyRequest::send(const google::protobuf::Message& request,
                         const std::shared_ptr<platform::ui::Button>& control) {
  const std::string label = "[CostlyRequest] " + mWhat + ": ";
  if (mInFlight && controlReleased()) settle();  // its screen went away unnoticed
  if (mInFlight) {
    platform::runtime::trace(label + "one is still in flight; this send is refused");
    return false;
  }
  if (!mOwner->hasContext() || !mOwner->ctx().send) {
    platform::runtime::trace(label + "no session to send " + request.GetDescriptor()->full_name() +
                             " on");
    return false;
  }
  mInFlight = true;
  mHadControl = control != nullptr;
  if (control) {
    mControl = control;
    if (control->isEnabled()) {
      control->setEnabled(false);
      mDisabledIt = true;
    }
    mLeftStage = control->addEventListener(platform::display::EVENT_REMOVED_FROM_STAGE,
                                           [this](platform::display::Event&) { settle(); });
  }
  if (!mSettlesOn.empty())
    if (MessageSource* source = mOwner->messageSource())
      mAnswer = source->addEventListener(mSettlesOn, [this](const xp::ProtoEvent&) { settle(); });
  platform::runtime::Runtime& runtime =
      mOwner->ctx().runtimePtr ? mOwner->ctx().runtime() : platform::runtime::Runtime::current();
  mTimeout = runtime.timers().setTimeout(TimeoutMs, [this, label] {
    platform::runtime::trace(label + "no answer within " + std::to_string(TimeoutMs) +
                             " ms; it may be sent again");
    settle();
  });
  if (!mOwner->ctx().send(request)) {
    settle();
    return false;
  }
  return true;
}

void CostlyRequest::settle() {
  if (!mInFlight) return;
  mInFlight = false;
  mLeftStage.reset();
  mAnswer.reset();
  mTimeout.reset();
  if (auto control = mControl.lock(); control && mDisabledIt && !control->disposed())
    control->setEnabled(true);
  mDisabledIt = false;
  mHadControl = false;
  mControl.reset();
}

}  // namespace quorvel::controller
