/*
 * Fills a fresh copy of the scenario's message on each send, the request's fields first and the
 * clock last, so the clock wins where both name one field and the shared original stays unchanged.
 */
#include "peer/Outgoing.h"

#include "platform/runtime/Trace.h"

namespace peer {

using platform::runtime::trace;

std::shared_ptr<const google::protobuf::Message> Outgoing::make(
    const google::protobuf::Message* request, int64_t epochMs) const {
  if (mCopies.empty() && mClock.empty()) return mMessage;
  std::shared_ptr<google::protobuf::Message> out(mMessage->New());
  out->CopyFrom(*mMessage);
  const std::string& name = out->GetDescriptor()->full_name();
  // Without a request, as for pushes at login, these fields stay as written.
  if (request)
    for (const auto& [from, to] : mCopies)
      if (!to.copy(*request, from, *out))
        trace("peer: " + name + "." + to.text() + " cannot take the request's " + from.text());
  for (const auto& to : mClock)
    if (!to.setInteger(*out, epochMs))
      trace("peer: " + name + "." + to.text() + " cannot take the clock");
  return out;
}

}  // namespace peer
