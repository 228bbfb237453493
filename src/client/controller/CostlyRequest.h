#pragma once
// A request that spends something (gold, items, action points, a count of
// the day) goes out once per intent: a second press while the first is
// unanswered would spend twice. While one is in flight any further send is
// refused with one trace line, and the button that sent it stays disabled.
//
// The request, not its screen, holds the guard: closing and reopening the
// screen leaves it in flight. It settles (the button enabled again, the next
// send allowed) only on the first of:
// - its own answer: the generic answer that names its request class (a
//   success or a refusal), or the pushed message that the send said answers
//   it (the count it raises, the fight of its target), or the owner's
//   settle() on what it recognises as the answer;
// - the end of its session (dropped, no try left): no answer can come on
//   it, and the player is told of the drop by the login flow, so nothing
//   more; the request is not sent again;
// - TimeoutMs of the runtime's clock, after which the player is told that
//   the answer did not come;
// - the owning controller's reset (a restart).
// A message of the answer's class that is not its answer leaves it in
// flight. A send that cannot go out (no connected session) tells the player
// "ConnectFail" and leaves nothing in flight and nothing spent.
//
// Declare it as a member of the controller that sends:
//   CostlyRequest mBuyGold{this, "buy gold"};
//   mBuyGold.send(request, CostlyRequest::when<xp::data::User>(
//                              [n](const xp::data::User& u) { return u.buygoldtimes() > n; }),
//                 v.mBtn_Buy.ptr());
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"

namespace platform::ui {
class Button;
}

namespace quorvel::controller {

class CostlyRequest final : public SessionState {
 public:
  static constexpr int64_t TimeoutMs = 10000;
  // The text the player is told when the answer did not come in time.
  static constexpr const char* NoAnswerText = "NoAnswer";
  // The text the player is told when the request cannot be sent.
  static constexpr const char* CannotSendText = "ConnectFail";

  // The pushed messages that answer the request: one of a class named, for
  // which its test holds. Empty: only the generic answer (and the owner's
  // settle) answers it.
  struct Answer {
    struct Alternative {
      std::string className;
      std::function<bool(const google::protobuf::Message&)> matches;
    };
    std::vector<Alternative> alternatives;

    // Also the message of class T for which answers(const T&) holds (the
    // list class that carries the same change, say).
    template <typename T, typename Fn>
    Answer orWhen(Fn answers) && {
      alternatives.push_back({T::descriptor()->full_name(),
                              [fn = std::move(answers)](const google::protobuf::Message& m) {
                                const T* typed = dynamic_cast<const T*>(&m);
                                return typed != nullptr && fn(*typed);
                              }});
      return std::move(*this);
    }
  };
  // The message of class T for which answers(const T&) holds.
  template <typename T, typename Fn>
  static Answer when(Fn answers) {
    return Answer{}.orWhen<T>(std::move(answers));
  }

  // The message of class T for which answers(const T&) holds, alone or as
  // one of the entries of a list of class L (its repeated field of T).
  template <typename T, typename L, typename Fn>
  static Answer whenAloneOrIn(Fn answers) {
    return when<T>(answers).template orWhen<L>([answers](const L& list) {
      const auto* d = L::descriptor();
      const auto* r = list.GetReflection();
      for (int f = 0; f < d->field_count(); ++f) {
        const auto* field = d->field(f);
        if (!field->is_repeated() || field->message_type() != T::descriptor()) continue;
        for (int i = 0, n = r->FieldSize(list, field); i < n; ++i) {
          const auto* entry = dynamic_cast<const T*>(&r->GetRepeatedMessage(list, field, i));
          if (entry && answers(*entry)) return true;
        }
      }
      return false;
    });
  }

  // what names the request in trace lines.
  CostlyRequest(Controller* owner, std::string what);
  ~CostlyRequest();
  CostlyRequest(const CostlyRequest&) = delete;
  CostlyRequest& operator=(const CostlyRequest&) = delete;

  // Sends the request on the owner's session unless one is in flight (then
  // traced and refused). The control, when given and enabled, is disabled
  // until the request settles; it is held weakly. False when nothing was
  // sent.
  bool send(const google::protobuf::Message& request, Answer answer,
            const std::shared_ptr<platform::ui::Button>& control = nullptr);
  // Answered by its generic answer or the owner's settle() alone.
  bool send(const google::protobuf::Message& request,
            const std::shared_ptr<platform::ui::Button>& control = nullptr) {
    return send(request, Answer{}, control);
  }
  // Ends the request in flight, if any: the control it disabled is enabled
  // again. Nothing otherwise.
  void settle();
  bool inFlight() const { return mInFlight; }
  // Disables a control of a reopened screen while the request is in flight,
  // and enables it again when it settles.
  void hold(const std::shared_ptr<platform::ui::Button>& control);

  // The owner's reset ends what is in flight.
  void startOver() override { settle(); }

 private:
  void tell(const char* key);
  void timedOut();
  void sessionEnded();

  Controller* mOwner;
  std::string mWhat;
  bool mInFlight = false;
  bool mDisabledIt = false;
  std::weak_ptr<platform::ui::Button> mControl;
  platform::runtime::Subscription mGenericAnswer, mSessionEnd, mTimeout;
  platform::runtime::Scope mAnswer;
};

}  // namespace quorvel::controller
