#include "client/aneext/AneExt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/nativeext/ExtensionContext.h"
#include "platform/nativeext/UpdateService.h"
#include "support/ManualRuntime.h"

namespace {
using platform::nativeext::ExtArg;
using platform::nativeext::ExtensionContext;
using platform::nativeext::ExtensionSettings;
using platform::nativeext::UpdateService;
using quorvel::aneext::AneExt;
using Result = std::tuple<bool, bool, bool>;

// The reset comes before and after, so neither a context left from earlier nor this test's script
// and settings path leaks into another test.
struct AneExtTest : peertest::ManualRuntime {
  AneExtTest() { AneExt::resetForTests(); }
  ~AneExtTest() override {
    AneExt::resetForTests();
    UpdateService::reset();
    ExtensionContext::setSettingsFile("");
  }
  // Answers in the order heard: update needed, update accepted, download failed.
  std::vector<Result> results;
  std::function<void(bool, bool, bool)> collect() {
    return [this](bool a, bool b, bool c) { results.emplace_back(a, b, c); };
  }
};

// The level is read in parts split at ';', and a part counts only when it is exactly "true": "true
// ;true" has a space in its first part and gives need false, doUpdate true, while the third part
// of "true;false;x" is ignored.
TEST_F(AneExtTest, TheResultLevelIsExactlyTrueOrNo) {
  struct Case {
    const char* level;
    bool need, doUpdate;
    size_t listenersAfter;  // an answer that needs no update ends the call
  } cases[] = {
      {"true", true, false, 1},         {"false;true", false, true, 0},
      {"TRUE;true", false, true, 0},    {"true;true", true, true, 1},
      {"true ;true", false, true, 0},   {"", false, false, 0},
      {"true;false;x", true, false, 1}, {";true", false, true, 0},
  };
  for (const auto& c : cases) {
    // Cases that need an update leave a listener behind, so each case starts from a fresh context
    // with exactly one.
    AneExt::resetForTests();
    results.clear();
    // Hold the stand-in's own answer back, so that the case's level is the one heard.
    UpdateService::script({{false, false, false, 1000000}});
    AneExt::checkUpdate(collect());
    auto* context = AneExt::extContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->statusListeners(), 1u);
    context->dispatchStatus("checkUpdateResult", c.level);
    ASSERT_EQ(results.size(), 1u) << c.level;
    EXPECT_EQ(results[0], Result(c.need, c.doUpdate, false)) << c.level;
    EXPECT_EQ(context->statusListeners(), c.listenersAfter) << c.level;
  }
}

TEST_F(AneExtTest, AnAcceptedUpdateKeepsListeningForADownloadFailure) {
  // Three flags and a delay: the entry with 0 is heard within checkUpdate, the one with 5000 only
  // once the clock is moved.
  UpdateService::script({{true, true, false, 0}, {true, true, true, 5000}});
  AneExt::checkUpdate(collect());
  EXPECT_EQ(results, (std::vector<Result>{{true, true, false}}));
  runtime.advance(5000);
  EXPECT_EQ(results, (std::vector<Result>{{true, true, false}, {true, true, true}}));
  auto* context = AneExt::extContext();
  EXPECT_EQ(context->statusListeners(), 1u);
  context->dispatchStatus("somethingElse", "true;true");
  EXPECT_EQ(results.size(), 2u);
  // The check passes the version number and the Wi-Fi flag, in that order.
  const auto& call = context->calls().back();
  EXPECT_EQ(call.name, "ffiCheckUpdate");
  ASSERT_EQ(call.args.size(), 2u);
  EXPECT_EQ(std::get<std::string>(call.args[0]), runtime.descriptor().versionNumber);
  EXPECT_EQ(std::get<bool>(call.args[1]), false);
}

TEST_F(AneExtTest, TheStandInAnswersNoUpdateAndOneContextServesEveryCall) {
  // stat comes before initContext and makes the context itself, so ffiInit is recorded once, ahead
  // of ffiStat, and the two later initContext calls add nothing.
  AneExt::stat("42", "zarn-sid", "aa:bb", 1, 7);
  AneExt::initContext();
  AneExt::initContext();
  AneExt::checkUpdate(collect());
  EXPECT_EQ(results, (std::vector<Result>{{false, false, false}}));
  auto* context = AneExt::extContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->statusListeners(), 0u);
  std::vector<std::string> names;
  for (const auto& c : context->calls()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ffiInit", "ffiStat", "ffiCheckUpdate"}));
  EXPECT_EQ(context->calls()[1].args,
            (std::vector<ExtArg>{std::string("42"), std::string("zarn-sid"), std::string("aa:bb"),
                                 int64_t{1}, int64_t{7}}));
  // The second argument of stat goes to the extension but must stay out of the trace.
  EXPECT_FALSE(traces.contains("zarn-sid"));

  AneExt::feedback("acc", "player", "game", 3, "text");
  EXPECT_EQ(context->calls().back().name, "ffiFeedback");
  EXPECT_EQ(context->calls().back().args.size(), 5u);
}

TEST_F(AneExtTest, ASignupEndsWithItsResult) {
  std::vector<std::pair<bool, std::string>> answers;
  auto onDone = [&](bool ok, const std::string& why) { answers.emplace_back(ok, why); };
  AneExt::signup("13812345678", "pw-secret", onDone);
  auto* context = AneExt::extContext();
  // The call is recorded, the number and the password are not.
  EXPECT_EQ(context->calls().back().name, "ffiSignup");
  EXPECT_TRUE(context->calls().back().args.empty());
  context->dispatchStatus("checkUpdateResult", "true;true");  // another code changes nothing
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(context->statusListeners(), 1u);
  // A level other than "success" is passed on as the reason; success gives an empty one.
  context->dispatchStatus("SignupResult", "wrong-name");
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "wrong-name"}}));
  EXPECT_EQ(context->statusListeners(), 0u);
  runtime.advance(1);  // the stand-in's own answer finds no listener
  EXPECT_EQ(answers.size(), 1u);

  AneExt::signup("name", "pw", onDone);
  context->dispatchStatus("SignupResult", "success");
  EXPECT_EQ(answers.back(), (std::pair<bool, std::string>{true, ""}));

  // With nothing scripted the stand-in cannot reach an account server.
  AneExt::signup("name", "pw", onDone);
  runtime.advance(1);
  EXPECT_EQ(answers.back(), (std::pair<bool, std::string>{false, "network-error"}));
}

TEST_F(AneExtTest, WithoutTheExtensionStartUpGoesOn) {
  // An id that names no extension leaves the context null; checkUpdate then answers "no update" at
  // once, so a caller waiting on it still goes on.
  AneExt::initContext("com.example.missing");
  EXPECT_EQ(AneExt::extContext(), nullptr);
  AneExt::checkUpdate(collect());
  EXPECT_EQ(results, (std::vector<Result>{{false, false, false}}));
  AneExt::stat("1", "2", "3", 4, 5);  // nothing to call, nothing breaks
}

TEST_F(AneExtTest, TheSettingsFileIsReadWhenGiven) {
  const auto ExtensionSettingsText =
      "# comment\nserverURL=https://accounts.example/\ncompany = 1\n\ngame=1\r\ngameServer=0\n"
      "priKey=MIIB+/abc==\nbroken line\n=novalue\nverJson=ver.json";
  // Six pairs survive: the comment, the blank line, the line without '=' and the one with no key
  // are dropped. Spaces around key and value and the CR are trimmed, and the split is at the first
  // '=', so priKey keeps its trailing "==".
  auto s = ExtensionSettings::parse(ExtensionSettingsText);
  EXPECT_EQ(s.get("serverURL"), "https://accounts.example/");
  EXPECT_EQ(s.get("company"), "1");
  EXPECT_EQ(s.get("game"), "1");
  EXPECT_EQ(s.get("priKey"), "MIIB+/abc==");
  EXPECT_EQ(s.get("verJson"), "ver.json");
  EXPECT_EQ(s.get("pubKey"), std::nullopt);
  EXPECT_EQ(s.size(), 6u);

  auto path = std::filesystem::temp_directory_path() / "qv_tksdk_test.properties";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // initContext reads it.
  std::ofstream(path) << ExtensionSettingsText;
  ExtensionContext::setSettingsFile(path.string());
  AneExt::initContext();
  EXPECT_EQ(AneExt::extContext()->settings().get("gameServer"), "0");
  std::filesystem::remove(path);
  // The priKey value from the file must not show up in any trace line.
  for (const auto& line : traces.lines()) EXPECT_EQ(line.find("MIIB"), std::string::npos) << line;

  // Nothing packaged: no settings, no complaint.
  AneExt::resetForTests();
  ExtensionContext::setSettingsFile("");
  AneExt::initContext();
  EXPECT_EQ(AneExt::extContext()->settings().size(), 0u);
}

}  // namespace

// A report that comes after its context is gone reaches nobody (ASan sees
// any touch of the freed context).
TEST_F(AneExtTest, AContextGoneBeforeALateReportIsNeverTouched) {
  // Due at 3000, after the block below has destroyed the context and before the 5000 the clock is
  // moved to.
  UpdateService::script({{true, true, true, 3000}});
  int heard = 0;
  {
    auto context = std::make_shared<ExtensionContext>();
    auto listening =
        context->addStatusListener([&](const platform::nativeext::StatusEvent&) { ++heard; });
    context->call("ffiCheckUpdate");
  }
  runtime.advance(5000);
  EXPECT_EQ(heard, 0);
}
