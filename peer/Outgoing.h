#pragma once
// One message of a scenario on its way out: the message as written, and the
// fields filled in as it goes, from the request it answers or the server's
// clock. A message with nothing to fill goes out as written, without a copy.
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "peer/FieldPath.h"

namespace peer {

class Outgoing {
 public:
  explicit Outgoing(std::shared_ptr<const google::protobuf::Message> message)
      : mMessage(std::move(message)) {}

  const google::protobuf::Message& message() const { return *mMessage; }
  // `to` of this message takes `from` of the request.
  void copyFromRequest(FieldPath from, FieldPath to) {
    mCopies.emplace_back(std::move(from), std::move(to));
  }
  // `to` of this message takes the server's clock, in ms since the epoch.
  void stampClock(FieldPath to) { mClock.push_back(std::move(to)); }

  // The message to send; a field that cannot be filled is traced and left as written.
  std::shared_ptr<const google::protobuf::Message> make(const google::protobuf::Message* request,
                                                        int64_t epochMs) const;

 private:
  std::shared_ptr<const google::protobuf::Message> mMessage;
  std::vector<std::pair<FieldPath, FieldPath>> mCopies;
  std::vector<FieldPath> mClock;
};

// Messages sent together, in order.
using Batch = std::vector<Outgoing>;

}  // namespace peer
