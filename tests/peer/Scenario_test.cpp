/*
 * Loads scenarios written in protobuf text format and checks what comes out: the user and game,
 * the messages sent at login, and the rules that answer requests. A request goes to match(), which
 * gives the index of the rule that takes it, and that rule's answer() gives the batch to send for
 * the nth time it is asked. Texts that cannot be played are refused while loading, with a
 * std::runtime_error. The last test loads the scenario files of the source tree, so it depends on
 * QV_SOURCE_DIR.
 */
#include "peer/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

namespace {

// Turns a refusal into its text. A text that loads gives "accepted", which holds none of the
// expected pieces, so a case wrongly let through fails and says why.
std::string errorOf(const std::string& text) {
  try {
    peer::Scenario::fromText(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "accepted";
}

}  // namespace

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
  const auto* result = dynamic_cast<const ::xp::login::Result*>(&s.atLogin()[0].message());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->errcode(), 1);
  EXPECT_EQ(result->type(), 0x650002);  // left out, so the class's own id
  // The first rule of the class answers; the second never does.
  EXPECT_EQ(s.match(::xp::req::EnterGame()), 0u);
  // The argument is the place in the rule's sequence of answers, counted from 0. A send written
  // directly in a rule, without an answer block, counts as its one answer.
  const peer::Batch* answer = s.rules()[0].answer(0);
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->size(), 1u);
  EXPECT_EQ(dynamic_cast<const ::xp::data::ReqResult&>((*answer)[0].message()).reqtype(), 9);
  // No rule names this class, so there is no index to give.
  EXPECT_FALSE(s.match(::xp::req::Harvest()));
}

TEST(Scenario, AnswersInSequenceThenRepeatOrFallSilent) {
  // Three shapes of rule: a sequence whose last answer repeats by default, one that ends because
  // of repeat_last: false, and one with no answer at all.
  const auto s = peer::Scenario::fromText(R"(
    rule { on: "xp.req.EnterGame"
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 } } }
           answer { }
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 3 success: 1 } } } }
    rule { on: "xp.req.Harvest" repeat_last: false
           answer { send { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 } } } }
    rule { on: "xp.req.DialogEnd" }
  )");
  // Folds the outcomes into one number: -1 when there is no batch, 0 when the batch is empty,
  // otherwise the reqType of its first message. The scenario uses only 1 and 3 there, so the
  // outcomes cannot be confused.
  auto reqTypes = [&](size_t rule, size_t nth) {
    const peer::Batch* b = s.rules()[rule].answer(nth);
    if (!b) return -1;
    return b->empty() ? 0 : dynamic_cast<const ::xp::data::ReqResult&>((*b)[0].message()).reqtype();
  };
  EXPECT_EQ(reqTypes(0, 0), 1);
  EXPECT_EQ(reqTypes(0, 1), 0);  // an empty answer
  EXPECT_EQ(reqTypes(0, 2), 3);
  // Past the end of the three answers the last one is given again, so place 7 gives the same as
  // place 2.
  EXPECT_EQ(reqTypes(0, 7), 3);
  EXPECT_EQ(reqTypes(1, 0), 1);
  // With repeat_last: false the place after the only answer gives null, not an empty batch.
  EXPECT_EQ(reqTypes(1, 1), -1);
  EXPECT_EQ(reqTypes(2, 0), -1);  // records only
}

TEST(Scenario, ConditionsChooseTheRule) {
  // All conditions of a rule must hold, and the first rule in the order written that fits is
  // taken. The last one has no condition and catches the rest, so it has to stay last. A number
  // field is compared by value: "03" is met by 3.
  const auto s = peer::Scenario::fromText(R"(
    rule { on: "xp.req.UserChinaUnicomItem" when { field: "pos" equals: "03" } when { field: "mobileNo" equals: "555" } }
    rule { on: "xp.req.UserChinaUnicomItem" when { field: "pos" equals: "-6" } }
    rule { on: "xp.req.UserChinaUnicomItem" }
  )");
  struct Case {
    int pos;
    const char* mobile;
    size_t rule;
  };
  // The second case meets the pos condition of rule 0 but not its mobileNo, and so falls through
  // to rule 2. The last shows that 30 is not taken for "03".
  for (const Case c :
       {Case{3, "555", 0}, Case{3, "556", 2}, Case{-6, "555", 1}, Case{30, "555", 2}}) {
    ::xp::req::UserChinaUnicomItem request;
    request.set_pos(c.pos);
    request.set_mobileno(c.mobile);
    EXPECT_EQ(s.match(request), c.rule) << c.pos << " " << c.mobile;
  }
}

TEST(Scenario, RefusesWhatTheServerCouldNotSendWithItsLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"syntax", "at_login { [type.googleapis.com/xp.login.Result] { errcode: } }", "line 1:"},
      {"not a wire class", "\n at_login { [type.googleapis.com/google.protobuf.Any] { } }",
       "line 2: google.protobuf.Any is not a wire message class"},
      {"unknown class", "at_login { [type.googleapis.com/xp.data.Nope] { } }", "line 1"},
      {"unknown field", "at_login { [type.googleapis.com/xp.data.ReqResult] { nope: 1 } }",
       "line 1"},
      {"rule on a short name", "rule { on: \"EnterGame\" }", "not a wire message class"},
      {"rule on the handshake", "rule { on: \"xp.xNet.Version\" }", "the handshake answers it"},
      {"required text missing",
       "at_login { [type.googleapis.com/xp.xNet.OnlineMsg] { userid: \"1\" } }", "lacks"},
      {"condition on no field",
       "rule {\n on: \"xp.req.EnterGame\"\n when { field: \"pos\" equals: \"1\" } }",
       "line 3: when: field \"pos\": xp.req.EnterGame has no field \"pos\""},
      {"condition not a number",
       "rule { on: \"xp.req.UserChinaUnicomItem\" when { field: \"pos\" equals: \"x\" } }",
       "\"x\" is not a whole number"},
      {"condition on a message",
       "rule { on: \"xp.login.Result\" when { field: \"user\" equals: \"1\" } }",
       "a message has no value"},
      {"copy from no field",
       "rule { on: \"xp.req.EnterGame\"\n send { [type.googleapis.com/xp.data.ReqResult] { "
       "reqType: 1 success: 1 } }"
       "\n copy { from: \"pos\" to: \"intParam\" } }",
       "line 3: copy from: field \"pos\""},
      {"copy to no message",
       "rule { on: \"xp.req.UserChinaUnicomItem\" send { [type.googleapis.com/xp.data.User] { } } "
       "copy { from: \"pos\" to: \"intParam\" } }",
       "no message sent here has that field"},
      {"copy of another kind",
       "rule { on: \"xp.req.UserChinaUnicomItem\" send { [type.googleapis.com/xp.data.ReqResult] "
       "{ reqType: 1 success: 1 } } copy { from: \"mobileNo\" to: \"intParam\" } }",
       "different kinds"},
      {"clock of 32 bits",
       "rule { on: \"xp.req.EnterGame\" send { [type.googleapis.com/xp.data.ReqResult] { reqType: "
       "1 success: 1 } } "
       "clock: \"intParam\" }",
       "not a 64-bit whole number"},
      {"send and answer",
       "rule { on: \"xp.req.EnterGame\" send { [type.googleapis.com/xp.data.User] { } } answer { } "
       "}",
       "not both"},
      {"copy at login",
       "push { send { [type.googleapis.com/xp.data.User] { } } copy { from: \"a\" to: \"b\" } }",
       "no request to copy from"},
      {"push of nothing", "push { after_ms: 5 }", "sends nothing"},
      {"times without every", "push { times: 3 send { [type.googleapis.com/xp.data.User] { } } }",
       "needs every_ms"},
      {"repeat of nothing", "at_login { [type.googleapis.com/peer.file.Repeat] { count: 3 } }",
       "needs its count and its message"},
      {"repeat of too many",
       "at_login { [type.googleapis.com/peer.file.Repeat] { count: 0 message { "
       "[type.googleapis.com/xp.data.User] { } } } }",
       "not between 1 and"},
      {"repeat raising a text",
       "\n\nat_login { [type.googleapis.com/peer.file.Repeat] { count: 2 increment { field: "
       "\"uid\" } "
       "message { [type.googleapis.com/xp.login.Login] { uid: \"1\" } } } }",
       "line 3: repeat of xp.login.Login: field \"uid\" is not a whole number"},
      {"repeat of a field that is not repeated",
       "at_login { [type.googleapis.com/peer.file.Repeat] { count: 2 field: \"reqType\" "
       "message { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 } } } }",
       "must be a repeated field"},
  };
  for (const auto& c : cases) {
    const std::string error = errorOf(c.text);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

// Each file plays one flow and says which on its first line.
TEST(Scenario, EveryShippedScenarioLoadsAndSaysWhatItPlays) {
  size_t files = 0;
  // The iterator does not go down into subfolders, so each entry directly in the folder has to be
  // a scenario that loads.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/peer/scenarios")) {
    SCOPED_TRACE(entry.path().string());
    ++files;
    std::ifstream in(entry.path());
    std::string first;
    std::getline(in, first);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the line begins with "# ". In protobuf text format that makes it a comment, which the loader
    // passes over.
    EXPECT_EQ(first.rfind("# ", 0), 0u) << first;
    EXPECT_NO_THROW(peer::Scenario::fromFile(entry.path().string()));
  }
  // An empty folder would run through the loop without a single check; the count keeps that from
  // passing.
  EXPECT_GE(files, 2u);
  EXPECT_FALSE(peer::Scenario::fromFile(std::string(QV_SOURCE_DIR) + "/peer/scenarios/sample.txt")
                   .atLogin()
                   .empty());
  // A file that cannot be opened is refused as a bad text is, instead of giving an empty scenario.
  EXPECT_THROW(peer::Scenario::fromFile("/nonexistent/scenario.txt"), std::runtime_error);
}
