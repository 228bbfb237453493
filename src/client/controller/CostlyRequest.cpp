/*
 * Runs one request at a time on a single flag and a set of subscriptions that last while it is in
 * flight. send() raises the flag, holds the button and arms the listeners and the timer before the
 * message goes out. An answer, the end of the session, the timeout and a failed send all lead to
 * settle(), which drops everything together. A send that cannot go out and a timeout also reach
 * the player through tell().
 */
#include "client/controller/CostlyRequest.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <exception>
#include <utility>

#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"

namespace quorvel::controller {

namespace {

// The class's type id: the default of its field 1, which every message
// class carries.
int typeIdOf(const google::protobuf::Message& message) {
  const auto* field = message.GetDescriptor()->FindFieldByNumber(1);
  // Reading an int32 default from a field of another type is a fatal error in protobuf, so a
  // missing or different field 1 gives 0.
  if (!field || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) return 0;
  return field->default_value_int32();
}

}  // namespace

CostlyRequest::CostlyRequest(Controller* owner, std::string what)
    : SessionState(owner), mOwner(owner), mWhat(std::move(what)) {}

CostlyRequest::~CostlyRequest() = default;

bool CostlyRequest::send(const google::protobuf::Message& request, Answer answer,
                         const std::shared_ptr<platform::ui::Button>& control) {
  const std::string label = "[CostlyRequest] " + mWhat + ": ";
  if (mInFlight) {
    platform::runtime::trace(label + "one is still in flight; this send is refused");
    return false;
  }
  if (!mOwner->hasContext() || !mOwner->ctx().send) {
    platform::runtime::trace(label + "no session to send " + request.GetDescriptor()->full_name() +
                             " on");
    tell(CannotSendText);
    return false;
  }
  // Raised before hold(), which does nothing while no request is in flight.
  mInFlight = true;
  if (control) hold(control);
  // Without a message source only the timeout, the owner's settle() or a failed send ends the
  // request.
  if (MessageSource* source = mOwner->messageSource()) {
    const int reqType = typeIdOf(request);
    mGenericAnswer = source->addEventListener(
        ::xp::data::ReqResult::descriptor()->full_name(), [this, reqType](const xp::ProtoEvent& e) {
          const auto* result = e.messageAs<::xp::data::ReqResult>();
          if (result && result->reqtype() == reqType) settle();
        });
    mSessionEnd = source->addSessionEndListener([this] { sessionEnded(); });
    for (auto& alternative : answer.alternatives)
      mAnswer += source->addEventListener(
          alternative.className,
          [this, matches = std::move(alternative.matches)](const xp::ProtoEvent& e) {
            if (e.messagePtr() && matches(e.message())) settle();
          });
  }
  platform::runtime::Runtime& runtime =
      mOwner->ctx().runtimePtr ? mOwner->ctx().runtime() : platform::runtime::Runtime::current();
  mTimeout = runtime.timers().setTimeout(TimeoutMs, [this] { timedOut(); });
  // The listeners are armed by now, so even an answer delivered during this call is seen; a failed
  // send takes them down again through settle().
  if (!mOwner->ctx().send(request)) {
    platform::runtime::trace(label + request.GetDescriptor()->full_name() +
                             " could not be sent; nothing is spent");
    settle();
    tell(CannotSendText);
    return false;
  }
  return true;
}

void CostlyRequest::timedOut() {
  platform::runtime::trace("[CostlyRequest] " + mWhat + ": no answer within " +
                           std::to_string(TimeoutMs) + " ms; it may be sent again");
  // Settled before the player is told, so the request can be sent again by the time the text
  // shows.
  settle();
  tell(NoAnswerText);
}

void CostlyRequest::sessionEnded() {
  platform::runtime::trace("[CostlyRequest] " + mWhat +
                           ": the session ended before its answer; released, not sent again");
  settle();
}

void CostlyRequest::tell(const char* key) {
  if (!mOwner->hasContext()) return;
  Context& ctx = mOwner->ctx();
  // Checked first because asking the manager for an unregistered key throws.
  if (!ctx.controllersPtr || !ctx.controllers().registered("Message")) return;
  try {
    auto boxes = ctx.controllers().messageController();
    if (!boxes) return;
    boxes->showSimpleMsg(ctx.textsPtr ? ctx.texts().getText(key) : std::string(key));
  } catch (const std::exception& e) {
    platform::runtime::trace("[CostlyRequest] " + mWhat + ": cannot tell the player: " + e.what());
  }
}

void CostlyRequest::hold(const std::shared_ptr<platform::ui::Button>& control) {
  if (!mInFlight || !control || control->disposed()) return;
  // Holding the same button twice would find it already disabled, clear mDisabledIt and leave it
  // disabled after settle().
  if (mControl.lock() == control) return;
  // A control of an earlier opening that is still alive is given back first.
  if (auto earlier = mControl.lock(); earlier && mDisabledIt && !earlier->disposed())
    earlier->setEnabled(true);
  mControl = control;
  // A button that was already disabled for another reason is only remembered, and settle() does
  // not enable it.
  mDisabledIt = control->isEnabled();
  if (mDisabledIt) control->setEnabled(false);
}

void CostlyRequest::settle() {
  if (!mInFlight) return;
  mInFlight = false;
  // With the listeners gone, a late answer to this request cannot settle the next one.
  mGenericAnswer.reset();
  mSessionEnd.reset();
  mAnswer.clear();
  mTimeout.reset();
  if (auto control = mControl.lock(); control && mDisabledIt && !control->disposed())
    control->setEnabled(true);
  mDisabledIt = false;
  mControl.reset();
}

}  // namespace quorvel::controller
