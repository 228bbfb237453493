#pragma once
// Large messages written compactly: one example copied count times, each copy
// k (from 0) with some whole-number fields raised by k times their step. The
// copies are either messages of their own or the elements of one repeated
// field of the example, which holds the one element to copy.
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace peer {

class RepeatExpander {
 public:
  struct Increment {
    std::string field;  // empty: the element itself, when it is a number
    int64_t step = 1;
  };
  static constexpr int MaxCount = 1000000;

  // Throws std::runtime_error saying why when the example cannot be repeated so.
  static std::vector<std::shared_ptr<const google::protobuf::Message>> messages(
      const google::protobuf::Message& example, int count,
      const std::vector<Increment>& increments);
  static std::shared_ptr<const google::protobuf::Message> filled(
      const google::protobuf::Message& example, const std::string& field, int count,
      const std::vector<Increment>& increments);
};

}  // namespace peer
