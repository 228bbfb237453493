// The session against the stand-in server on loopback, on one manual-clock loop.
#include <google/protobuf/stubs/strutil.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "client/net/XNet.h"
#include "peer/Peer.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

using quorvel::net::XNet;

namespace {

// After a login the peer sends a result and an answer of type 1 unasked. The answer to EnterGame
// has a different type, so a listener can tell it from the one that came with the login.
peer::Scenario loginScenario() {
  return peer::Scenario::fromText(R"(
    user_id: "777"
    server_id: 3
    at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } }
    at_login { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 } }
    rule { on: "xp.req.EnterGame"
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6619658 success: 1 } } }
  )");
}

struct XNetSession : nettest::ManualLoop {
  // Held by pointer so that a test can destroy a peer midway and start another, even on the same
  // port.
  std::unique_ptr<peer::Peer> startPeer(peer::PeerOptions options) {
    return std::make_unique<peer::Peer>(std::move(options));
  }
  peer::PeerOptions withLogin() {
    peer::PeerOptions o;
    o.scenario = loginScenario();
    return o;
  }
  // Tests that wait for a login have to call this first. Calling it again without clearing
  // listening adds a second listener, and one result would then count twice.
  void listenForResults() {
    listening +=
        net.addEventListener("xp.login.Result", [this](quorvel::xp::ProtoEvent&) { ++results; });
  }
  // Counted from the trace lines, so clearing the traces also starts this count again.
  size_t attempts() const { return traces.count("XSocket connecting ..."); }

  // The 7 is what the server receives as the version in the first message of the handshake.
  XNet net{7};
  int results = 0;
  int connectErrors = 0;
  int disconnects = 0;
  // The session's end as the controllers hear of it, counted with the
  // handlers' counts at that moment: it comes first.
  int sessionEnds = 0;
  // Stays -1 until the session's end is announced. A 0 afterwards means the announcement came
  // before either handler had been called, a 1 that a handler was first.
  int reportsAtEnd = -1;
  // Declared after net and the counters it reads, so it is destroyed before them.
  platform::runtime::Subscription endListener = net.addSessionEndListener([this] {
    ++sessionEnds;
    reportsAtEnd = connectErrors + disconnects;
  });
};

}  // namespace

TEST_F(XNetSession, HandshakeThroughAnEncipheredLogin) {
  struct Case {
    const char* name;
    bool crypto;
    std::string password;
    std::optional<std::string> expectedBytes;  // what the peer checks, if anything
    bool accepted;
  };
  // The hash covers the account followed directly by the password: "lord" and "pw" give "lordpw".
  const std::string md5 = [] {
    auto d = nettest::md5("lordpw");
    return std::string(d.begin(), d.end());
  }();
  // In the last case the peer expects the hash made with "pw" while the client is given "nope", so
  // the two differ and the login is refused.
  const Case cases[] = {
      {"channel session, empty password", false, "", std::string(), true},
      {"hashed account and password", true, "pw", md5, true},
      {"wrong password", true, "nope", md5, false},
  };
  listenForResults();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    results = 0;
    auto options = withLogin();
    if (c.expectedBytes) {
      options.account = "lord";
      options.passwordBytes = *c.expectedBytes;
    }
    auto server = startPeer(std::move(options));
    // The cases share one session, and the reset ends what the previous pass left open before the
    // next peer is used.
    net.reset();
    net.platform("zarn");
    net.open("127.0.0.1", server->port(), "lord", c.password, c.crypto);
    if (!c.accepted) {
      ASSERT_TRUE(
          pumpUntil([&] { return traces.contains("Login failed for invalid name or password!"); }));
      // A refused password uses up no retry: the full number is still there.
      EXPECT_EQ(net.reconnectTimes(), XNet::MaxReconnectTimes);
      // Gives a result that should not come the time to arrive before it is ruled out.
      settle();
      EXPECT_EQ(results, 0);
      continue;
    }
    ASSERT_TRUE(pumpUntil([&] { return results == 1; }));
    // Every message of the handshake reached the server readable: the client's
    // key exchange in the clear, the login request under the client's key.
    EXPECT_EQ(server->received(),
              (std::vector<std::string>{"xp.xNet.Version", "xp.xNet.Response",
                                        "xp.xNet.KeyExchange", "xp.login.Login"}));
    auto version =
        std::dynamic_pointer_cast<const ::xp::xNet::Version>(server->last("xp.xNet.Version"));
    EXPECT_EQ(version->version(), 7);
    auto response =
        std::dynamic_pointer_cast<const ::xp::xNet::Response>(server->last("xp.xNet.Response"));
    EXPECT_EQ(response->identify(), "lord");
    // The raw MD5 digest has 16 bytes; the channel session sends an empty response.
    EXPECT_EQ(response->response().size(), c.crypto ? 16u : 0u);
    EXPECT_EQ(response->platform(), "zarn");
    EXPECT_FALSE(response->has_token());
    EXPECT_FALSE(response->has_special());
    auto key = std::dynamic_pointer_cast<const ::xp::xNet::KeyExchange>(
        server->last("xp.xNet.KeyExchange"));
    EXPECT_EQ(key->key().size(), 16u);
    EXPECT_EQ(key->errcode(), 0);
    auto login =
        std::dynamic_pointer_cast<const ::xp::login::Login>(server->last("xp.login.Login"));
    EXPECT_EQ(login->uid(), "777");
    EXPECT_EQ(net.uid(), "777");
    EXPECT_EQ(net.serverid(), 3);
    EXPECT_EQ(net.gameid(), 0);  // absent from the online message
    EXPECT_EQ(net.reconnectTimes(), XNet::MaxReconnectTimes);

    // Both directions stay keyed for the rest of the session.
    int answers = 0;
    // The login's own answer of type 1 may still arrive after this listener is added. Counting
    // only the type that EnterGame brings keeps it from being taken for the reply.
    auto id = net.addEventListener("xp.data.ReqResult", [&](quorvel::xp::ProtoEvent& e) {
      if (e.messageAs<::xp::data::ReqResult>()->reqtype() == 6619658) ++answers;
    });
    net.send(::xp::req::EnterGame());
    EXPECT_TRUE(pumpUntil([&] { return answers == 1; }));
    id.reset();
  }
}

TEST_F(XNetSession, ARefusedServerGetsElevenAttemptsThreeSecondsApartThenOneConnectError) {
  peer::PeerOptions options;
  options.refuse = true;
  auto server = startPeer(std::move(options));
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", server->port(), "lord", "", false);
  // Eleven attempts are the opening one and ten retries. Each pass begins with its attempt already
  // under way, since the last step of the pass before has just started it.
  for (size_t attempt = 1; attempt <= 11; ++attempt) {
    ASSERT_EQ(attempts(), attempt);
    ASSERT_TRUE(pumpUntil([&] { return traces.count("XSocket.ioErrorHandler") == attempt; }));
    // No retry follows the eleventh failure, so there is no delay left to step through.
    if (attempt == 11) break;
    EXPECT_EQ(connectErrors, 0);
    EXPECT_EQ(sessionEnds, 0);
    // 2999 ms must start nothing, and the one that follows completes the 3000 and starts the next
    // attempt.
    runtime.advance(2999);
    EXPECT_EQ(attempts(), attempt) << "a retry came early";
    runtime.advance(1);
  }
  EXPECT_EQ(connectErrors, 1);
  // Twenty retry delays, in which nothing more may be tried or reported.
  runtime.advance(60000);
  EXPECT_EQ(attempts(), 11u);
  EXPECT_EQ(connectErrors, 1);
  EXPECT_EQ(disconnects, 0);
  EXPECT_EQ(sessionEnds, 1);
  EXPECT_EQ(reportsAtEnd, 0);
}

// Here the connection is established each time, so the final report goes to onSessionDisconnect,
// while a server that refuses ends in onConnectError.
TEST_F(XNetSession, DropsBeforeTheKeyExchangeAreRetriedAsFailedAttemptsThenReportedOnce) {
  peer::PeerOptions options;
  options.closeAfterAccept = true;
  auto server = startPeer(std::move(options));
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", server->port(), "lord", "", false);
  // An established connection that ends before the key exchange counts
  // toward the limit like a refused one: eleven attempts in all.
  for (size_t n = 1; n <= 11; ++n) {
    // Pumping moves the sockets but not the clock, so the next attempt cannot start before the
    // advance below.
    ASSERT_TRUE(pumpUntil([&] { return traces.count("XSocket.closeHandler disconnected!") == n; }))
        << n;
    if (n == 11) break;
    EXPECT_EQ(disconnects, 0) << n;
    EXPECT_EQ(sessionEnds, 0) << n;
    runtime.advance(3000);
  }
  EXPECT_EQ(disconnects, 1);
  runtime.advance(60000);
  EXPECT_EQ(attempts(), 11u);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(connectErrors, 0);
  // The peer's own count confirms that each attempt really connected, which the traces alone would
  // not show.
  EXPECT_EQ(server->accepted(), 11u);
  EXPECT_EQ(sessionEnds, 1);
}

TEST_F(XNetSession, ADropAfterTheKeyExchangeCallsSessionDisconnectAtOnceWithNoRetry) {
  auto options = withLogin();
  options.dropAfterKeyExchange = true;
  auto server = startPeer(std::move(options));
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", server->port(), "lord", "", false);
  ASSERT_TRUE(pumpUntil([&] { return disconnects == 1; }));
  // The clock has not moved since the start, so the report did not wait for a retry delay.
  EXPECT_EQ(clock->nowMs(), 0);
  // Ten retry delays: a retry that had been scheduled after all would show in attempts().
  runtime.advance(30000);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(connectErrors, 0);
  EXPECT_EQ(attempts(), 1u);
  EXPECT_EQ(server->accepted(), 1u);
  EXPECT_EQ(sessionEnds, 1);
  EXPECT_EQ(reportsAtEnd, 0);
  // A request after the peer's close does not go: the send says so.
  traces.clear();
  EXPECT_FALSE(net.send(::xp::req::EnterGame()));
  EXPECT_TRUE(traces.contains("xp.req.EnterGame not sent: the session is not connected"));
}

// Whatever ended the connection, or when there never was one, a send answers
// false, writes nothing and leaves the session able to log in afresh.
TEST_F(XNetSession, ASendWithoutAConnectionAnswersFalseAndWritesNothing) {
  struct Case {
    const char* when;
    std::function<void(XNetSession&, peer::Peer&)> make;
  } cases[] = {
      {"never opened", [](auto&, peer::Peer&) {}},
      {"after a reset of the online session",
       [](auto& t, peer::Peer& server) {
         t.net.open("127.0.0.1", server.port(), "lord", "", false);
         // A failed ASSERT returns only from this lambda; the checks that follow make still run.
         ASSERT_TRUE(t.pumpUntil([&] { return t.results == 1; }));
         t.net.reset();
       }},
      {"after close", [](auto& t, peer::Peer&) { t.net.close(); }},
  };
  // All cases use the same session, one after another, each with a peer of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    auto server = startPeer(withLogin());
    results = 0;
    // Without this each pass would add one more listener, a single login would count several
    // times, and the wait for results == 1 could miss its value.
    listening.clear();
    listenForResults();
    c.make(*this, *server);
    // The reset case has already logged in once. Left at 1, the count would end the wait for the
    // new login before it began.
    results = 0;
    // Taken after make, so that the traffic of the case itself is not mistaken for something the
    // refused send wrote.
    const size_t received = server->log().entries().size();
    traces.clear();
    EXPECT_FALSE(net.connected());
    EXPECT_FALSE(net.send(::xp::req::EnterGame()));
    EXPECT_TRUE(traces.contains("not sent: the session is not connected"));
    settle();
    EXPECT_EQ(server->log().entries().size(), received);
    // A new login goes through the whole handshake as before.
    net.open("127.0.0.1", server->port(), "lord", "", false);
    ASSERT_TRUE(pumpUntil([&] { return results == 1; }));
    EXPECT_TRUE(net.connected());
    EXPECT_TRUE(net.send(::xp::req::EnterGame()));
    net.reset();
  }
}

TEST_F(XNetSession, ARefusedKeyExchangeTracesItsCodeAndTheLaterCloseIsNotRetried) {
  struct Case {
    int code;
    const char* line;
  };
  // Codes 20 and 30 have lines of their own. 80 and 12345 share the general line, which ends in
  // the code itself.
  const Case cases[] = {
      {20, "Login failed for forbidden account!"},
      {30, "Client version error!"},
      {80, "Login failed for unknow error:80"},
      {12345, "Login failed for unknow error:12345"},
  };
  for (const auto& c : cases) {
    traces.clear();
    disconnects = 0;
    auto options = withLogin();
    options.keyExchangeError = c.code;
    auto server = startPeer(std::move(options));
    net.reset();
    net.onSessionDisconnect = [&] { ++disconnects; };
    net.open("127.0.0.1", server->port(), "lord", "", false);
    ASSERT_TRUE(pumpUntil([&] { return traces.contains(c.line); })) << c.code;
    // The peer keeps the connection open after the refusal, so the close comes only now, as a
    // separate event.
    server->stop();
    ASSERT_TRUE(pumpUntil([&] { return disconnects == 1; })) << c.code;
    // Longer than the 3000 ms delay, so a scheduled retry would have started. The traces were
    // cleared at the top of the pass, and the 1 below counts this case alone.
    runtime.advance(5000);
    EXPECT_EQ(attempts(), 1u) << c.code;
  }
}

TEST_F(XNetSession, ResetOnAConnectedSessionCallsNothingAndLetsNothingThrough) {
  auto server = startPeer(withLogin());
  listenForResults();
  int answers = 0;
  listening +=
      net.addEventListener("xp.data.ReqResult", [&](quorvel::xp::ProtoEvent&) { ++answers; });
  net.open("127.0.0.1", server->port(), "lord", "", false);
  // Waits for the login's own answer too. From here on, the only thing that could raise answers to
  // 2 is the reply to the request below.
  ASSERT_TRUE(pumpUntil([&] { return results == 1 && answers == 1; }));

  // The answer to this request is on its way when the session starts over.
  net.send(::xp::req::EnterGame());
  net.reset();
  // Set after the reset, so they would catch a report that came late from the connection just
  // given up.
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  // The server has seen the close, so what it had to send is out before the counts are checked.
  ASSERT_TRUE(pumpUntil([&] { return server->closed() == 1; }));
  runtime.advance(10000);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(connectErrors + disconnects, 0);
  // A close the client makes itself does not pass through the handler for a lost connection.
  EXPECT_FALSE(traces.contains("XSocket.closeHandler"));
  EXPECT_EQ(server->accepted(), 1u);
}

TEST_F(XNetSession, ListenersSurviveResetAndClose) {
  auto server = startPeer(withLogin());
  listenForResults();
  net.reset();
  net.close();
  EXPECT_TRUE(net.hasEventListener("xp.login.Result"));
  net.open("127.0.0.1", server->port(), "lord", "", false);
  ASSERT_TRUE(pumpUntil([&] { return results == 1; }));
  net.close();
  // Close puts the game id back to -1, which differs from the 0 left by a login whose online
  // message has none.
  EXPECT_EQ(net.gameid(), -1);
  EXPECT_TRUE(net.uid().empty());
  net.open("127.0.0.1", server->port(), "lord", "", false);
  // The count goes on from the first login: the one listener added at the top has heard both.
  ASSERT_TRUE(pumpUntil([&] { return results == 2; }));
}

TEST_F(XNetSession, AKickArrivesEncipheredAndTheCloseIsReportedOnce) {
  auto options = withLogin();
  options.kickAfterLogin = 80;
  auto server = startPeer(std::move(options));
  int kicks = 0;
  listening += net.addEventListener("xp.xNet.Kick", [&](quorvel::xp::ProtoEvent& e) {
    // Adds the comparison, 1 or 0, so a kick that arrived with another code would not be counted.
    kicks += e.messageAs<::xp::xNet::Kick>()->errcode() == 80;
  });
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", server->port(), "lord", "", false);
  // Waits for the close and not for the kick, so the check below also shows that the kick was
  // delivered before the disconnect was reported.
  ASSERT_TRUE(pumpUntil([&] { return disconnects == 1; }));
  EXPECT_EQ(kicks, 1);
  settle();
  runtime.advance(5000);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(attempts(), 1u);
}

TEST_F(XNetSession, NoTraceLineHoldsKeyMaterial) {
  auto options = withLogin();
  const auto hashed = nettest::md5("lordsecret");
  options.account = "lord";
  // The peer compares raw digest bytes, not their hex text.
  options.passwordBytes.assign(hashed.begin(), hashed.end());
  auto server = startPeer(std::move(options));
  listenForResults();
  net.open("127.0.0.1", server->port(), "lord", "secret", true);
  ASSERT_TRUE(pumpUntil([&] { return results == 1; }));

  std::vector<std::string> secrets = server->secretsSent();
  ASSERT_EQ(secrets.size(), 2u);  // the challenge and the server's key
  auto clientKey =
      std::dynamic_pointer_cast<const ::xp::xNet::KeyExchange>(server->last("xp.xNet.KeyExchange"));
  auto response =
      std::dynamic_pointer_cast<const ::xp::xNet::Response>(server->last("xp.xNet.Response"));
  secrets.push_back(clientKey->key());
  secrets.push_back(response->response());
  secrets.emplace_back(hashed.begin(), hashed.end());
  secrets.emplace_back("secret");
  // Each secret is looked for raw, in three escaped forms and in hex. Only the beginning of each
  // form is kept, so a line that prints a shortened value is found as well.
  std::vector<std::string> forms;
  for (const auto& s : secrets) {
    // An empty form would be found in every line and fail the test for no reason.
    ASSERT_FALSE(s.empty());
    for (const std::string& form :
         {s, google::protobuf::CEscape(s), google::protobuf::strings::CHexEscape(s),
          google::protobuf::strings::Utf8SafeCEscape(s)})
      forms.push_back(form.substr(0, 12));
    std::string hex;
    static const char* digits = "0123456789abcdef";
    // The byte has to be unsigned, as a negative char would give an index outside the digits. 's'
    // is 0x73 and becomes "73"; the whole of "secret" becomes "736563726574", shorter than the 16
    // digits kept and so searched in full.
    for (unsigned char ch : s) {
      hex += digits[ch >> 4];
      hex += digits[ch & 15];
    }
    forms.push_back(hex.substr(0, 16));
  }
  ASSERT_GT(traces.lines().size(), 10u);
  for (const auto& line : traces.lines())
    for (const auto& form : forms) EXPECT_EQ(line.find(form), std::string::npos) << line;
  // The messages that carry the keys did leave trace lines, so the search above had the relevant
  // lines before it.
  EXPECT_TRUE(traces.contains("send: xp.xNet.KeyExchange"));
  EXPECT_TRUE(traces.contains("dispatch: xp.xNet.Challenge"));
}

TEST_F(XNetSession, ResetCancelsARetryThatIsStillWaiting) {
  peer::PeerOptions options;
  options.refuse = true;
  auto server = startPeer(std::move(options));
  net.open("127.0.0.1", server->port(), "lord", "", false);
  ASSERT_TRUE(pumpUntil([&] { return traces.contains("XSocket.ioErrorHandler"); }));
  // One of the three seconds has passed: the retry is scheduled but not yet due when the reset
  // comes.
  runtime.advance(1000);
  net.reset();
  runtime.advance(10000);
  EXPECT_EQ(attempts(), 1u);
}

TEST_F(XNetSession, CallbacksSetBeforeOpenAreStillCalledAfterAFailedFirstAttempt) {
  peer::PeerOptions refusing;
  refusing.refuse = true;
  auto server = startPeer(std::move(refusing));
  // Kept apart because the peer that knows the port is destroyed before the second one needs it.
  const int port = server->port();
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", port, "lord", "", false);
  ASSERT_TRUE(pumpUntil([&] { return traces.contains("XSocket.ioErrorHandler"); }));
  // The server comes up on the same port before the retry.
  server.reset();
  auto options = withLogin();
  options.port = port;
  // Makes the second connection end in a way that is reported at once, which shows that the
  // handler set before open is still in place.
  options.dropAfterKeyExchange = true;
  server = startPeer(std::move(options));
  runtime.advance(3000);
  ASSERT_TRUE(pumpUntil([&] { return disconnects == 1; }));
  // One refused attempt and one that connected; the drop after the key exchange adds none.
  EXPECT_EQ(attempts(), 2u);
  EXPECT_EQ(server->accepted(), 1u);
  EXPECT_EQ(connectErrors, 0);
}
