#pragma once
#include <string>

namespace quorvel {

// The usage-report hook that features call at their main actions
// ("EVENT_LOGIN", "EVENT_BATTLE" ...). It records, stores and sends nothing.
class EventReport {
 public:
  static EventReport& instance();
  void init() {}
  void event(const std::string& /*eventId*/) {}

 private:
  EventReport() = default;
};

}  // namespace quorvel
