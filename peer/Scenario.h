#pragma once
// A scenario of the stand-in server: what to send at login, which requests
// to answer with what, and what to push on timers. Read from protobuf text
// format (see scenario.proto and peer --help); every message and every field
// it names is checked against the wire schema on load.
#include <google/protobuf/message.h>

#include <optional>
#include <string>
#include <vector>

#include "peer/Outgoing.h"
#include "peer/Push.h"
#include "peer/Rule.h"

namespace peer {

class Scenario {
 public:
  // An empty scenario: the login gets no answer beyond the handshake.
  Scenario() = default;
  // Throws std::runtime_error naming the line of the first problem and why.
  static Scenario fromText(const std::string& text);
  static Scenario fromFile(const std::string& path);

  const std::string& userId() const { return mUserId; }
  int gameId() const { return mGameId; }
  int serverId() const { return mServerId; }
  int companyId() const { return mCompanyId; }
  const Batch& atLogin() const { return mAtLogin; }
  const std::vector<Push>& pushesAtLogin() const { return mPushes; }
  const std::vector<Rule>& rules() const { return mRules; }
  // The index of the first rule that answers this request, if any.
  std::optional<size_t> match(const google::protobuf::Message& request) const;

 private:
  friend class ScenarioReader;

  std::string mUserId = "10001";
  int mGameId = 0;
  int mServerId = 0;
  int mCompanyId = 0;
  Batch mAtLogin;
  std::vector<Push> mPushes;
  std::vector<Rule> mRules;
};

}  // namespace peer
