/*
 * Drives HttpClient against a loopback server on a runtime whose clock the tests move by hand.
 * turnLoopUntil lets the real network traffic proceed, while runtime.advance moves the time that
 * timeouts are measured in. A request lives as long as its subscription, so tests keep the
 * returned value even where they never read it, and completed results gather in one vector.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/ManualRuntime.h"

using platform::net::HttpClient;
using platform::net::HttpResult;
using testsupport::LoopbackHttpServer;
using testsupport::turnLoopUntil;
using Outcome = HttpResult::Outcome;

namespace {

struct HttpClientTest : peertest::ManualRuntime {
  LoopbackHttpServer server;
  HttpClient http{runtime};
  std::vector<HttpResult> results;

  // The default timeout is shorter than the 6000 ms that tests advance after a completion, so a
  // timeout left armed would show up as a second result.
  platform::runtime::Subscription fetch(const std::string& url, int64_t timeoutMs = 5000) {
    return http.get(
        url, [this](const HttpResult& r) { results.push_back(r); }, timeoutMs);
  }
};

TEST_F(HttpClientTest, EachOutcomeCompletesOnceOnALaterTurn) {
  server.route("/ok", {200, "<servers/>"});
  server.route("/gone", {404, "missing"});
  server.route("/fail", {503, ""});
  struct Case {
    std::string url;
    Outcome outcome;
    long status;
    std::string body;
  } cases[] = {
      {server.url("/ok"), Outcome::Ok, 200, "<servers/>"},
      {server.url("/gone"), Outcome::HttpError, 404, "missing"},
      {server.url("/fail"), Outcome::HttpError, 503, ""},
      {"", Outcome::IoError, 0, ""},
      {"ftp://127.0.0.1/x", Outcome::IoError, 0, ""},
      {"file:///etc/passwd", Outcome::IoError, 0, ""},
      {"http://127.0.0.1:1/refused", Outcome::IoError, 0, ""},
  };
  for (const auto& c : cases) {
    results.clear();
    auto request = fetch(c.url);
    // Holds even for an empty or unsupported URL, which could be turned down at once: the caller
    // has its subscription before the callback runs.
    EXPECT_TRUE(results.empty()) << c.url << ": completed inside get";
    ASSERT_TRUE(turnLoopUntil([&] { return !results.empty(); })) << c.url;
    runtime.advance(6000);  // a late second completion would show now
    ASSERT_EQ(results.size(), 1u) << c.url;
    EXPECT_EQ(results[0].outcome, c.outcome) << c.url << ": " << results[0].error;
    EXPECT_EQ(results[0].status, c.status) << c.url;
    // An HTTP error still carries the server's status and body, such as 404 with "missing"; for an
    // IoError only the zero status is checked.
    if (c.outcome != Outcome::IoError) {
      EXPECT_EQ(results[0].body, c.body) << c.url;
    }
  }
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpClientTest, ASilentServerTimesOutOnTheRuntimeClock) {
  server.route("/slow", {200, "late", true});
  auto request = fetch(server.url("/slow"), 3000);
  // Waits until the server has the request, so the timeout hits one that is under way.
  ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() == 1; }));
  runtime.advance(2900);
  EXPECT_TRUE(results.empty());
  // 2900 + 200 = 3100 ms, just past the limit of 3000.
  runtime.advance(200);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, Outcome::TimedOut);
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpClientTest, ACancelledOrOrphanedRequestNeverCompletes) {
  server.route("/slow", {200, "late", true});
  {
    // The subscription dies at the end of this block, and that alone cancels the request.
    auto request = fetch(server.url("/slow"), 3000);
    ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() == 1; }));
  }
  EXPECT_EQ(http.pending(), 0u);
  runtime.advance(5000);
  EXPECT_TRUE(results.empty());

  auto orphan = std::make_unique<HttpClient>(runtime);
  auto request = orphan->get(
      server.url("/slow"), [this](const HttpResult& r) { results.push_back(r); }, 3000);
  // Now the other way round: the client goes first while the subscription is still held, and the
  // subscription must turn inactive.
  orphan.reset();
  EXPECT_FALSE(request.active());
  runtime.advance(5000);
  EXPECT_TRUE(results.empty());
}

TEST_F(HttpClientTest, ACompletionThatDestroysTheClientEndsItsOtherRequests) {
  server.route("/a", {200, "a"});
  server.route("/b", {200, "b"});
  auto owned = std::make_unique<HttpClient>(runtime);
  int completions = 0;
  // Destroys the client from inside its own callback, so the client must not use its members once
  // the callback returns. Whichever request finishes first, the other must stay silent.
  auto done = [&](const HttpResult&) {
    ++completions;
    owned.reset();
  };
  auto a = owned->get(server.url("/a"), done);
  auto b = owned->get(server.url("/b"), done);
  ASSERT_TRUE(turnLoopUntil([&] { return completions > 0; }));
  runtime.advance(6000);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(a.active());
  EXPECT_FALSE(b.active());
}

TEST_F(HttpClientTest, AReplyPastTheLimitIsRefused) {
  // One byte past the limit is enough. The server answered 200, yet the result is an IoError.
  server.route("/big", {200, std::string(HttpClient::MaxBodyBytes + 1, 'x')});
  auto request = fetch(server.url("/big"));
  ASSERT_TRUE(turnLoopUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results[0].outcome, Outcome::IoError);
  EXPECT_EQ(results[0].error, "reply too large");
}

}  // namespace
