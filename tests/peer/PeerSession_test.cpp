// The handshake as the server holds it to its order, against a client that
// sends whatever the test says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/net/XSecurity.h"
#include "support/ManualRuntime.h"
#include "support/PeerClient.h"
#include "support/PeerHarness.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace {

// Drives the server's handshake one step at a time, in whatever order a test lists, and checks
// which steps are answered. play() turns each Step into a message, reads one answer and carries
// the server's challenge forward, because a later response must be enciphered with it. The proper
// order is version, response, client key, login, then requests. A step out of turn gets no answer
// and ends the connection.
enum class Step { Version, Response, WrongResponse, ClientKey, KeylessKey, Login, Request };

struct PeerSession : peertest::ManualRuntime {
  peer::PeerOptions options() {
    peer::PeerOptions o;
    o.scenario = peer::Scenario::fromText(R"(
      at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } }
      rule { on: "xp.req.EnterGame"
             send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6619658 success: 1 } } }
    )");
    o.account = "lord";
    // The Response step in play() spells out the same bytes, so the two must change together.
    o.passwordBytes = "password bytes";
    return o;
  }

  // Sends each step and reads the one answer an in-order step gets; stops at
  // the first step left unanswered. What arrived, by class name.
  std::vector<std::string> play(peertest::PeerClient& client, const std::vector<Step>& steps) {
    std::vector<std::string> answers;
    std::string challenge;
    for (Step step : steps) {
      switch (step) {
        case Step::Version: {
          xp::xNet::Version m;
          m.set_version(7);
          client.send(m);
          break;
        }
        case Step::Response:
        case Step::WrongResponse: {
          std::vector<uint8_t> bytes;
          // Both variants take the same path and name the same account; only the secret differs,
          // so a refusal can come from nothing else.
          const std::string secret = step == Step::Response ? "password bytes" : "guessed bytes";
          bytes.assign(secret.begin(), secret.end());
          // Before any challenge there is nothing to encipher with.
          if (!challenge.empty())
            quorvel::net::XSecurity(std::vector<uint8_t>(challenge.begin(), challenge.end()))
                .encrypt(bytes);
          xp::xNet::Response m;
          m.set_identify("lord");
          m.set_response(std::string(bytes.begin(), bytes.end()));
          client.send(m);
          break;
        }
        case Step::ClientKey:
        case Step::KeylessKey: {
          xp::xNet::KeyExchange m;
          // KeylessKey leaves the key field unset but is otherwise the same message.
          if (step == Step::ClientKey) m.set_key(std::string(16, 'c'));
          m.set_errcode(0);
          client.send(m);
          break;
        }
        case Step::Login: {
          xp::login::Login m;
          m.set_uid("10001");
          client.send(m);
          break;
        }
        case Step::Request:
          client.send(xp::req::EnterGame());
          break;
      }
      // Null means that no answer came, and the steps after it are not sent. Only one answer is
      // read per step, so a step with two would shift every later one.
      auto answer = client.next(2000);
      if (!answer) break;
      if (auto* c = dynamic_cast<xp::xNet::Challenge*>(answer.get())) challenge = c->sc();
      std::string name = answer->GetDescriptor()->full_name();
      // The class name alone cannot tell acceptance from refusal, since both arrive as a
      // KeyExchange; the suffix does, with 0 for accepted and 10 for refused.
      if (auto* k = dynamic_cast<xp::xNet::KeyExchange*>(answer.get()))
        name += ":" + std::to_string(k->errcode());
      answers.push_back(name);
    }
    return answers;
  }
};

}  // namespace

TEST_F(PeerSession, EachStepIsAnsweredOnlyInItsOrderAndAnythingElseEndsTheConnection) {
  using S = Step;
  const std::string challenge = "xp.xNet.Challenge", keyed = "xp.xNet.KeyExchange:0",
                    refused = "xp.xNet.KeyExchange:10", online = "xp.xNet.OnlineMsg",
                    result = "xp.login.Result";
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> answers;
    bool ended;
  };
  // In each case that ends the connection the last step is the offending one, so there is one
  // answer fewer than steps. A wrong response is itself answered, with code 10, and it is the step
  // after it that breaks the connection.
  const Case cases[] = {
      {"the whole session",
       {S::Version, S::Response, S::ClientKey, S::Login, S::Request},
       {challenge, keyed, online, result, "xp.data.ReqResult"},
       false},
      {"a bare key exchange", {S::ClientKey}, {}, true},
      {"a bare login", {S::Login}, {}, true},
      {"a response before the version", {S::Response}, {}, true},
      {"the version twice", {S::Version, S::Version}, {challenge}, true},
      {"a login skipping the key exchange",
       {S::Version, S::Response, S::Login},
       {challenge, keyed},
       true},
      {"a key exchange without a key",
       {S::Version, S::Response, S::KeylessKey},
       {challenge, keyed},
       true},
      {"a key exchange after a refusal",
       {S::Version, S::WrongResponse, S::ClientKey},
       {challenge, refused},
       true},
      {"a login after a refusal",
       {S::Version, S::WrongResponse, S::Login},
       {challenge, refused},
       true},
      {"a request before the login",
       {S::Version, S::Response, S::ClientKey, S::Request},
       {challenge, keyed, online},
       true},
      {"a second login",
       {S::Version, S::Response, S::ClientKey, S::Login, S::Login},
       {challenge, keyed, online, result},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Traces outlast a single case, and a leftover "out of order" would satisfy the check for the
    // next one.
    traces.clear();
    peertest::PeerHarness server(options());
    peertest::PeerClient client(server.port());
    EXPECT_EQ(play(client, c.steps), c.answers);
    if (c.ended) {
      EXPECT_TRUE(client.waitClosed());
      // The keyless key exchange comes at its proper place and fails for its content, hence the
      // second wording.
      EXPECT_TRUE(traces.contains("out of order") || traces.contains("without a key")) << c.name;
    } else {
      // The complete session must leave the connection open, here for a further wait of 100.
      EXPECT_FALSE(client.waitClosed(100));
    }
    // Every message the client sent reached the server's record, the last one too.
    EXPECT_EQ(server.received().size(), c.steps.size());
  }
}

TEST_F(PeerSession, WithoutAnAccountAnyResponseIsTaken) {
  auto o = options();
  // Only the account is unset; the password bytes stay in the options. The response that is
  // refused with 10 when an account is set now gets 0, and the client's key is answered with the
  // online message.
  o.account.reset();
  peertest::PeerHarness server(std::move(o));
  peertest::PeerClient client(server.port());
  EXPECT_EQ(play(client, {Step::Version, Step::WrongResponse, Step::ClientKey}),
            (std::vector<std::string>{"xp.xNet.Challenge", "xp.xNet.KeyExchange:0",
                                      "xp.xNet.OnlineMsg"}));
}

// The online message's texts are text: a client's proto2 reader complains of
// bytes that are not UTF-8 in a string field.
TEST_F(PeerSession, TheOnlineTokenIsText) {
  peertest::PeerHarness server(options());
  peertest::PeerClient client(server.port());
  ASSERT_TRUE(client.handshake("lord", "password bytes"));
  ASSERT_TRUE(client.online());
  const std::string& token = client.online()->token();
  EXPECT_EQ(token.size(), 16u);
  // No character may fall outside the lowercase hexadecimal digits, which are plain ASCII and
  // therefore valid UTF-8.
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
}
