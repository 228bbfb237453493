// The `peer` executable as scripts and out-of-process tests run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome runPeer(const std::string& args) {
  Outcome r;
  const std::string command = std::string(QV_BINARY_DIR) + "/peer/peer " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(PeerExecutable, HelpListsEverySwitch) {
  const Outcome r = runPeer("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--port", "--scenario", "--time-limit", "--refuse", "--close-after-accept",
                             "--key-error", "--drop-after-key-exchange", "--kick", "127.0.0.1"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(PeerExecutable, PrintsItsPortAndStopsAfterTheTimeLimit) {
  const Outcome r = runPeer("--quiet --time-limit 200 --scenario " + std::string(QV_SOURCE_DIR) +
                    "/peer/scenarios/sample.txt");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.out.rfind("port ", 0), 0u) << r.out;
  EXPECT_GT(std::stoi(r.out.substr(5)), 0);
}

TEST(PeerExecutable, BadArgumentsFail) {
  struct Case {
    const char* args;
    int status;
  };
  for (const Case c : {Case{"--bogus", 2}, Case{"--port x", 2}, Case{"--kick", 2},
                       Case{"--scenario /nonexistent.txt", 1}}) {
    const Outcome r = runPeer(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out.find("port "), std::string::npos) << c.args;
  }
}
