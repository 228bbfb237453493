#pragma once
// The error that stops the reading of a message: a malformed payload, or a
// field that is not repeated arriving twice.
#include <stdexcept>
#include <string>

namespace quorvel::xp {

class DecodeError : public std::runtime_error {
 public:
  explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
  // The name that the diagnostic trace shows before the message.
  static constexpr const char* kName = "DecodeError";
};

}  // namespace quorvel::xp
