#pragma once
// A scenario of the stand-in server: what to send at login and what to send
// when a given request arrives. Read from protobuf text format (see
// scenario.proto); every message is checked against the wire schema on load.
#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace peer {

class Scenario {
 public:
  using Messages = std::vector<std::shared_ptr<const google::protobuf::Message>>;

  // An empty scenario: the login gets no answer beyond the handshake.
  Scenario() = default;
  // Throws std::runtime_error naming the line of the first problem.
  static Scenario fromText(const std::string& text);
  static Scenario fromFile(const std::string& path);

  const std::string& userId() const { return mUserId; }
  int gameId() const { return mGameId; }
  int serverId() const { return mServerId; }
  int companyId() const { return mCompanyId; }
  const Messages& atLogin() const { return mAtLogin; }
  // The messages for a request of this full class name (empty when none).
  const Messages& on(const std::string& className) const;

 private:
  std::string mUserId = "10001";
  int mGameId = 0;
  int mServerId = 0;
  int mCompanyId = 0;
  Messages mAtLogin;
  std::map<std::string, Messages> mRules;
};

}  // namespace peer
