#pragma once
// Turns a scenario's text into a Scenario, checking every message class and
// field it names; a problem is thrown as "scenario: line N: why".
#include <string>

#include "peer/Scenario.h"

namespace peer {

class ScenarioReader {
 public:
  static Scenario read(const std::string& text);
};

}  // namespace peer
