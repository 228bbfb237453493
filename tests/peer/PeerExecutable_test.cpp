// The `peer` executable as scripts and out-of-process tests run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs the built peer program through a shell and checks what a calling script sees: its output
// and its exit code. Each test hands an argument string to runPeer, which blocks until the program
// ends and returns both in one Outcome. A status of -1 means that no exit code was obtained, so it
// matches none of the codes expected below. Runs meant to fail must also print no "port " line.
struct Outcome {
  int status = -1;
  std::string out;
};

// Standard output only, or with standard error after it when asked.
Outcome runPeer(const std::string& args, bool withErrors = false) {
  Outcome r;
  // The arguments reach the shell unquoted, so spaces split them. The pipe carries standard output
  // alone, which is why error text has to be redirected into it to be captured.
  const std::string command =
      std::string(QV_BINARY_DIR) + "/peer/peer " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  // The output is read to its end first, so a child with much to print is not stuck on a full
  // pipe. The result is a wait status, not an exit code, and must be unpacked.
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(PeerExecutable, HelpListsEverySwitchAndEveryConstructOfAScenario) {
  const Outcome r = runPeer("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--port",
                             "--scenario",
                             "--time-limit",
                             "--refuse",
                             "--close-after-accept",
                             "--key-error",
                             "--drop-after-key-exchange",
                             "--kick",
                             "--account",
                             "--password-bytes",
                             "--keep",
                             "--max-frame",
                             "--quiet",
                             "127.0.0.1",
                             "user_id:",
                             "game_id",
                             "at_login {",
                             "rule { on:",
                             "send {",
                             "when { field:",
                             "equals:",
                             "answer {",
                             "repeat_last: false",
                             "copy { from:",
                             "clock:",
                             "push {",
                             "after_ms:",
                             "every_ms:",
                             "times:",
                             "peer.file.Repeat",
                             "count:",
                             "increment { field:",
                             "step:",
                             "field: \"items\"",
                             "message {"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(PeerExecutable, RefusesAScenarioWithTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"# plays nothing\nrule {\n  on: \"xp.req.EnterGame\"\n  when { field: \"building.id\" "
       "equals: \"3\" }\n}\n",
       "line 4: when: field \"building.id\": xp.req.EnterGame has no field \"building\""},
      {"# plays nothing\n\nat_login { [type.googleapis.com/xp.data.Castle] { } }\n", "line 3:"},
      {"# plays nothing\nrule { on: \"xp.req.Nope\" }\n", "line 2: rule on xp.req.Nope"},
  };
  const std::string path = testing::TempDir() + "/peer_bad_scenario.txt";
  for (const auto& c : cases) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(c.text, f);
    // Closing flushes the text, so the program started next reads the whole scenario.
    std::fclose(f);
    // Errors are merged in because the reason is searched for in the output. The time limit ends
    // the run should a scenario be accepted by mistake.
    const Outcome r = runPeer("--time-limit 100 --scenario " + path, true);
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_NE(r.out.find(c.error), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("port "), std::string::npos) << r.out;
  }
  std::remove(path.c_str());
}

TEST(PeerExecutable, PrintsItsPortAndStopsAfterTheTimeLimit) {
  const Outcome r = runPeer("--quiet --time-limit 200 --scenario " + std::string(QV_SOURCE_DIR) +
                            "/peer/scenarios/sample.txt");
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 matches only a prefix. It is an assertion because the next
  // line skips exactly those five characters and parses the number after them.
  ASSERT_EQ(r.out.rfind("port ", 0), 0u) << r.out;
  EXPECT_GT(std::stoi(r.out.substr(5)), 0);
}

TEST(PeerExecutable, BadArgumentsFail) {
  struct Case {
    const char* args;
    int status;
  };
  // Bad arguments exit with 2, while a well-formed command naming a scenario file that cannot be
  // read exits with 1.
  for (const Case c :
       {Case{"--bogus", 2}, Case{"--port x", 2}, Case{"--kick", 2}, Case{"--keep -1", 2},
        Case{"--max-frame 4", 2}, Case{"--max-frame 16777217", 2}, Case{"--password-bytes pw", 2},
        Case{"--scenario /nonexistent.txt", 1}}) {
    const Outcome r = runPeer(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out.find("port "), std::string::npos) << c.args;
  }
}
