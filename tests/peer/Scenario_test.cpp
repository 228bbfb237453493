#include "peer/Scenario.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "xp/data.pb.h"
#include "xp/login.pb.h"

TEST(Scenario, ReadsLoginMessagesAndRules) {
  const auto s = peer::Scenario::fromText(R"(
    user_id: "42"
    game_id: 5
    at_login { [type.googleapis.com/xp.login.Result] { errcode: 1 } }
    at_login { [type.googleapis.com/xp.data.User] { } }
    rule { on: "xp.req.EnterGame" send { [type.googleapis.com/xp.data.ReqResult] { reqType: 9 success: 1 } } }
    rule { on: "xp.req.EnterGame" send { [type.googleapis.com/xp.data.User] { } } }
  )");
  EXPECT_EQ(s.userId(), "42");
  EXPECT_EQ(s.gameId(), 5);
  ASSERT_EQ(s.atLogin().size(), 2u);
  const auto* result = dynamic_cast<const ::xp::login::Result*>(s.atLogin()[0].get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->errcode(), 1);
  EXPECT_EQ(result->type(), 0x650002);  // left out, so the class's own id
  const auto& onEnter = s.on("xp.req.EnterGame");
  ASSERT_EQ(onEnter.size(), 2u);  // rules of one class add up, in order
  EXPECT_EQ(dynamic_cast<const ::xp::data::ReqResult&>(*onEnter[0]).reqtype(), 9);
  EXPECT_TRUE(s.on("xp.req.Harvest").empty());
}

TEST(Scenario, RefusesWhatTheServerCouldNotSend) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"syntax", "at_login { [type.googleapis.com/xp.login.Result] { errcode: } }", "line 1"},
      {"not a wire class", "at_login { [type.googleapis.com/google.protobuf.Any] { } }", "scenario"},
      {"unknown class", "at_login { [type.googleapis.com/xp.data.Nope] { } }", "line 1"},
      {"rule on a short name", "rule { on: \"EnterGame\" }", "not a wire message class"},
      {"required text missing", "at_login { [type.googleapis.com/xp.xNet.OnlineMsg] { userid: \"1\" } }",
       "lacks"},
  };
  for (const auto& c : cases) {
    try {
      peer::Scenario::fromText(c.text);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(Scenario, TheSampleScenarioLoads) {
  const auto s = peer::Scenario::fromFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/sample.txt");
  EXPECT_FALSE(s.atLogin().empty());
  EXPECT_THROW(peer::Scenario::fromFile("/nonexistent/scenario.txt"), std::runtime_error);
}
