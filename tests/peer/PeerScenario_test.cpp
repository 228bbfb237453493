// Each construct of a scenario played on loopback: answers in sequence,
// rules that only record, conditions, fields copied from the request, the
// clock, timed and repeating pushes, and large messages written compactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ManualRuntime.h"
#include "support/PeerClient.h"
#include "support/PeerHarness.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

namespace {

// Plays scenario texts against a real loopback connection and compares what the client reads with
// what the rules and pushes should send. Answers are told apart by their reqType, so each send in
// a scenario carries its own number. Tests log in through online() first, which also takes the
// login result off the stream, then collect answers either up to a marker or until the line falls
// quiet. Scenario time comes from the fixture's manual clock and moves only when a test advances
// it.
struct PeerScenario : peertest::ManualRuntime {
  // Logs in and reads the login result.
  void online(peertest::PeerClient& client) {
    ASSERT_TRUE(client.login());
    ASSERT_NE(client.nextAs<xp::login::Result>(), nullptr);
  }
  // The reqType of every answer until the marker's (99), which ends the list.
  std::vector<int> answersUntilMarker(peertest::PeerClient& client) {
    // The marker request goes out last, so its answer closes the list without waiting for silence.
    // The scenario must contain the CompleteTask rule from kLoginAndMarker; without it the loop
    // ends only when next() returns null.
    client.send(xp::req::CompleteTask());
    std::vector<int> out;
    while (auto m = client.next()) {
      auto* r = dynamic_cast<xp::data::ReqResult*>(m.get());
      if (!r) {
        out.push_back(-1);
        continue;
      }
      if (r->reqtype() == 99) break;
      out.push_back(r->reqtype());
    }
    return out;
  }
  // Every message that arrives in the next moments, by reqType (-1 for another class).
  std::vector<int> arriving(peertest::PeerClient& client) {
    std::vector<int> out;
    // The wait applies to each message anew, so the list ends at the first gap of 100 with nothing
    // read. Waiting here does not move the manual clock, so no later push comes due meanwhile.
    while (auto m = client.next(100)) {
      auto* r = dynamic_cast<xp::data::ReqResult*>(m.get());
      out.push_back(r ? r->reqtype() : -1);
    }
    return out;
  }
  // Scenarios below are appended to this text, which supplies the login result that online()
  // asserts and the marker's answer.
  static constexpr const char* kLoginAndMarker = R"(
    at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } }
    rule { on: "xp.req.CompleteTask" send { [type.googleapis.com/xp.data.ReqResult] { reqType: 99 success: 1 } } }
  )";
};

xp::req::UserChinaUnicomItem item(int pos, int netType = -1) {
  xp::req::UserChinaUnicomItem m;
  m.set_pos(pos);
  m.set_mobileno("13800000000");
  // A negative netType leaves the field absent, which differs from sending 0.
  if (netType >= 0) m.set_nettype(netType);
  return m;
}

}  // namespace

TEST_F(PeerScenario, AnswersComeInSequencePerConnectionAndARuleMayOnlyRecord) {
  peertest::PeerHarness server(std::string(kLoginAndMarker) + R"(
    rule { on: "xp.req.EnterGame"
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 } } }
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 2 success: 1 } }
                    send { [type.googleapis.com/xp.data.ReqResult] { reqType: 3 success: 1 } } } }
    rule { on: "xp.req.Harvest" repeat_last: false
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 10 success: 1 } } } }
    rule { on: "xp.req.DialogEnd" }
  )");
  // The second round expects the same list as the first, which holds only if the position in a
  // rule's answers is kept per connection.
  for (int connection = 1; connection <= 2; ++connection) {
    SCOPED_TRACE(connection);
    peertest::PeerClient client(server.port());
    online(client);
    for (int i = 0; i < 3; ++i) client.send(xp::req::EnterGame());
    client.send(xp::req::Harvest());
    client.send(xp::req::Harvest());
    client.send(xp::req::DialogEnd());
    // The first EnterGame gets 1, the second gets 2 and 3, and the third repeats the last answer,
    // 2 and 3 again. The first Harvest gets 10; the second gets nothing because of repeat_last:
    // false, and DialogEnd has no answer at all.
    EXPECT_EQ(answersUntilMarker(client), (std::vector<int>{1, 2, 3, 2, 3, 10}));
    // The unanswered requests were received all the same, in order.
    std::vector<std::string> requests;
    // The record spans both connections and includes the login sequence, so entries are filtered
    // by connection number, counted from 1, and by the class name's prefix.
    for (const auto& e : server.received())
      if (e.connection == static_cast<size_t>(connection) && e.name().rfind("xp.req.", 0) == 0)
        requests.push_back(e.name());
    EXPECT_EQ(requests,
              (std::vector<std::string>{"xp.req.EnterGame", "xp.req.EnterGame", "xp.req.EnterGame",
                                        "xp.req.Harvest", "xp.req.Harvest", "xp.req.DialogEnd",
                                        "xp.req.CompleteTask"}));
  }
}

TEST_F(PeerScenario, TheFirstRuleWhoseConditionsHoldAnswersWithTheRequestsFields) {
  peertest::PeerHarness server(std::string(kLoginAndMarker) + R"(
    rule { on: "xp.req.UserChinaUnicomItem" when { field: "pos" equals: "3" }
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 3 success: 1 } }
           copy { from: "pos" to: "intParam" } }
    rule { on: "xp.req.UserChinaUnicomItem" when { field: "pos" equals: "6" } when { field: "netType" equals: "3" }
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6 success: 1 } }
           copy { from: "pos" to: "intParam" } }
    rule { on: "xp.req.UserChinaUnicomItem"
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 0 success: 0 } }
           copy { from: "pos" to: "intParam" } copy { from: "netType" to: "longParam" } }
    rule { on: "xp.req.GetActivationCodeGift"
           send { [type.googleapis.com/xp.login.CreateUser] { name: "" head: 1 } }
           copy { from: "code" to: "name" } }
  )");
  peertest::PeerClient client(server.port());
  online(client);
  struct Case {
    int pos;
    int netType;
    int reqType;
    int64_t longParam;  // -1: absent
  };
  // With pos 6 and netType 3 both conditions of the second rule hold, giving reqType 6. With
  // netType 2 one of them fails, so the request falls through to the unconditional third rule:
  // reqType 0, and longParam 2 copied from netType. The first two rules copy no longParam, hence
  // -1 there.
  for (const Case c : {Case{3, 3, 3, -1}, Case{6, 3, 6, -1}, Case{6, 2, 0, 2}, Case{9, 3, 0, 3}}) {
    SCOPED_TRACE(c.pos);
    client.send(item(c.pos, c.netType));
    auto answer = client.nextAs<xp::data::ReqResult>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->reqtype(), c.reqType);
    EXPECT_EQ(answer->intparam(), c.pos);
    EXPECT_EQ(answer->has_longparam() ? answer->longparam() : -1, c.longParam);
  }
  // A string field is copied as well, and replaces the name written in the scenario.
  xp::req::GetActivationCodeGift gift;
  gift.set_code("GIFT-2026");
  client.send(gift);
  auto named = client.nextAs<xp::login::CreateUser>();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->name(), "GIFT-2026");
}

TEST_F(PeerScenario, PushesRunOnTheRuntimesTimersFromTheLoginOrTheirRequest) {
  peertest::PeerHarness server(std::string(kLoginAndMarker) + R"(
    push { after_ms: 1000 send { [type.googleapis.com/xp.data.ReqResult] { reqType: 100 success: 1 } } }
    push { after_ms: 500 every_ms: 20000 times: 3
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 300 success: 1 } } }
    rule { on: "xp.req.BuildingLevelUp"
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 200 success: 1 } }
           push { after_ms: 5000 send { [type.googleapis.com/xp.data.ReqResult] { reqType: 201 success: 1 } } } }
    rule { on: "xp.req.UserChinaUnicomItem"
           push { after_ms: 100 send { [type.googleapis.com/xp.data.ReqResult] { reqType: 202 success: 1 } }
                  copy { from: "pos" to: "intParam" } } }
  )");
  // Held by pointer so that the test can end the connection midway by destroying the client.
  auto owned = std::make_unique<peertest::PeerClient>(server.port());
  peertest::PeerClient& client = *owned;
  online(client);  // at 0 ms
  struct Step {
    int64_t at;
    bool levelUp;  // the client asks for one at this time
    std::vector<int> arriving;
  };
  // The steps sit on both sides of each due time. The repeating push fires at 500, 20500 and
  // 40500, then has used up its three times. A level-up at 2000 is answered at once with 200 and
  // followed by 201 at 7000, 5000 after the request rather than after the login.
  const Step steps[] = {
      {499, false, {}},     {500, false, {300}},   {999, false, {}},      {1000, false, {100}},
      {2000, true, {200}},  {6999, false, {}},     {7000, false, {201}},  {20500, false, {300}},
      {30000, true, {200}}, {35000, false, {201}}, {40500, false, {300}}, {120000, false, {}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    // Step times are absolute while advance takes a distance: going from 499 to 500 advances by 1.
    runtime.advance(s.at - clock->nowMs());
    if (s.levelUp) client.send(xp::req::BuildingLevelUp());
    EXPECT_EQ(arriving(client), s.arriving);
  }
  EXPECT_EQ(runtime.timers().pending(), 0u);
  // A push from a request names what the request named, however late it comes.
  client.send(item(4));
  client.send(item(5));
  // Both pushes are still waiting, since real time spent in next() does not count towards their
  // 100 ms.
  EXPECT_EQ(client.next(100), nullptr);
  runtime.advance(100);
  for (int pos : {4, 5}) {
    auto done = client.nextAs<xp::data::ReqResult>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->reqtype(), 202);
    EXPECT_EQ(done->intparam(), pos);
  }
  // A connection that ends takes its pending pushes with it.
  client.send(xp::req::BuildingLevelUp());
  EXPECT_EQ(arriving(client), std::vector<int>{200});
  // The one timer left is the 201 push, due 5000 ms after the request.
  EXPECT_EQ(runtime.timers().pending(), 1u);
  // The reference named client dangles from here on. The server learns of the close only while the
  // loop turns, so the timers are counted after its connection count has dropped to 0.
  owned.reset();
  EXPECT_TRUE(peertest::turnUntil([&] { return server.peer().openConnections() == 0; }));
  EXPECT_EQ(runtime.timers().pending(), 0u);
}

TEST_F(PeerScenario, TheClockScenarioStartsTheSyncAndAnswersWithTheRequestsTime) {
  auto options = peer::PeerOptions();
  options.scenario =
      peer::Scenario::fromFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/clock.txt");
  peertest::PeerHarness server(std::move(options));
  peertest::PeerClient client(server.port());
  online(client);
  auto start = client.nextAs<xp::req::SyncTime>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->c1(), 0);
  EXPECT_EQ(start->s1(), clock->epochMs());
  // Moving the clock makes the answer's time differ from the opening message's, so a time fixed at
  // login would not pass below.
  runtime.advance(1234);
  xp::req::SyncTime ours;
  ours.set_c1(777);
  client.send(ours);
  auto answer = client.nextAs<xp::req::SyncTime>();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->c1(), 777);
  EXPECT_EQ(answer->s1(), clock->epochMs());
  EXPECT_EQ(server.waitFor<xp::req::SyncTime>()->c1(), 777);
}

TEST_F(PeerScenario, ARepeatSendsAThousandRecordsFromOneExample) {
  // Record k, counted from 0, carries the example's values plus k steps: intParam 1 + 2k and
  // longParam -k, so the last one, k = 999, has 1999 and -999.
  peertest::PeerHarness server(std::string(kLoginAndMarker) + R"(
    rule { on: "xp.req.EnterGame"
           send { [type.googleapis.com/peer.file.Repeat] {
                    count: 1000 increment { field: "intParam" step: 2 } increment { field: "longParam" step: -1 }
                    message { [type.googleapis.com/xp.data.ReqResult] { reqType: 5 success: 1 intParam: 1 longParam: 0 } } } }
           send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6 success: 1 } } }
  )");
  peertest::PeerClient client(server.port());
  online(client);
  client.send(xp::req::EnterGame());
  for (int k = 0; k < 1000; ++k) {
    auto r = client.nextAs<xp::data::ReqResult>();
    ASSERT_NE(r, nullptr) << k;
    ASSERT_EQ(r->reqtype(), 5) << k;
    ASSERT_EQ(r->intparam(), 1 + 2 * k);
    ASSERT_EQ(r->longparam(), -k);
  }
  // The rule's second send follows only after the whole repeat, so exactly a thousand records came
  // before it.
  auto last = client.nextAs<xp::data::ReqResult>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->reqtype(), 6);
}
