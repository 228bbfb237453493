/*
 * Tests a request against a rule and picks the batch for its nth match.
 */
#include "peer/Rule.h"

namespace peer {

bool Rule::matches(const google::protobuf::Message& request) const {
  if (request.GetDescriptor()->full_name() != on) return false;
  for (const auto& c : when) {
    auto value = c.field.textOf(request);
    // A field without a value fails the condition, even against an empty text.
    if (!value || *value != c.equals) return false;
  }
  return true;
}

const Batch* Rule::answer(size_t nth) const {
  if (answers.empty()) return nullptr;
  if (nth < answers.size()) return &answers[nth];
  return repeatLast ? &answers.back() : nullptr;
}

}  // namespace peer
