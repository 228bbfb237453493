#pragma once
// A rule of a scenario: which requests it answers (their class and the values
// of some of their fields) and what the first, second ... of them gets.
#include <google/protobuf/message.h>

#include <string>
#include <vector>

#include "peer/FieldPath.h"
#include "peer/Outgoing.h"
#include "peer/Push.h"

namespace peer {

struct Rule {
  struct Condition {
    FieldPath field;
    std::string equals;
  };

  // Whether this rule answers the request: its class, and every condition.
  bool matches(const google::protobuf::Message& request) const;
  // What the rule sends for its nth match (from 0); null when it sends nothing.
  const Batch* answer(size_t nth) const;

  std::string on;
  std::vector<Condition> when;
  std::vector<Batch> answers;
  // After the last answer: it again (true) or nothing.
  bool repeatLast = true;
  std::vector<Push> pushes;
};

}  // namespace peer
