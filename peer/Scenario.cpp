/*
 * Loads a scenario through ScenarioReader and finds the rule for a request.
 */
#include "peer/Scenario.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "peer/ScenarioReader.h"

namespace peer {

Scenario Scenario::fromText(const std::string& text) { return ScenarioReader::read(text); }

Scenario Scenario::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("scenario: cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return fromText(text.str());
  } catch (const std::runtime_error& e) {
    // "scenario: line 3: ..." becomes "scenario path: line 3: ..."
    std::string what = e.what();
    // Position 8 is the colon, so the path lands between "scenario" and the rest; other texts pass
    // unchanged.
    if (what.rfind("scenario:", 0) == 0) what = "scenario " + path + what.substr(8);
    throw std::runtime_error(what);
  }
}

// The order of the rules decides: a general rule placed before a narrower one for the same class
// hides it.
std::optional<size_t> Scenario::match(const google::protobuf::Message& request) const {
  for (size_t i = 0; i < mRules.size(); ++i)
    if (mRules[i].matches(request)) return i;
  return std::nullopt;
}

}  // namespace peer
