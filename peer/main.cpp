// peer: the stand-in game server. See --help.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "peer/Peer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

const char* const kHelp = R"(usage: peer [options]

The stand-in game server. It listens on 127.0.0.1, speaks the server side of
the client's frames (length, compression flag, payload, Adler-32), its RC4
cipher and its handshake (Version, Challenge, Response check, KeyExchange with
its own key, OnlineMsg), then plays a scenario. It prints "port N" on its
first line of standard output once it is listening, and stops by itself
after the time limit.

options:
  --port N                  listen on port N (default: a free port)
  --scenario FILE           the scenario, in protobuf text format:
                              user_id: "10001"      (the online message's user id)
                              game_id / server_id / company_id: N
                              at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } }
                                                    (sent in order when xp.login.Login arrives)
                              rule { on: "xp.req.EnterGame"
                                     send { [type.googleapis.com/xp.data.User] { } } }
                                                    (sent when a message of that class arrives)
  --time-limit MS           stop after MS milliseconds (default 600000)
  --refuse                  bind the port but accept nothing: connections are refused
  --close-after-accept      accept each connection and end it at once
  --key-error CODE          answer the response with a key exchange carrying CODE
  --drop-after-key-exchange end the connection right after the key exchange
  --kick CODE               after the login messages, send xp.xNet.Kick with CODE and
                            end the connection
  --account NAME            the response must name this account ...
  --password-bytes TEXT     ... and carry these password bytes (default empty),
                            or the key exchange answers code 10
  --quiet                   no trace lines on standard error
  --help                    this text
)";

int usage(const std::string& problem) {
  std::fprintf(stderr, "peer: %s (see peer --help)\n", problem.c_str());
  return 2;
}

bool toInt(const std::string& text, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  peer::PeerOptions options;
  long long timeLimit = 600000;
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](long long& out) {
      if (i + 1 >= argc || !toInt(argv[i + 1], out)) return false;
      ++i;
      return true;
    };
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--port") {
      if (!value(n) || n < 0 || n > 65535) return usage("--port needs a port number");
      options.port = static_cast<int>(n);
    } else if (arg == "--scenario") {
      if (i + 1 >= argc) return usage("--scenario needs a file");
      scenarioPath = argv[++i];
    } else if (arg == "--time-limit") {
      if (!value(n) || n <= 0) return usage("--time-limit needs milliseconds");
      timeLimit = n;
    } else if (arg == "--refuse") {
      options.refuse = true;
    } else if (arg == "--close-after-accept") {
      options.closeAfterAccept = true;
    } else if (arg == "--key-error") {
      if (!value(n)) return usage("--key-error needs a code");
      options.keyExchangeError = static_cast<int>(n);
    } else if (arg == "--drop-after-key-exchange") {
      options.dropAfterKeyExchange = true;
    } else if (arg == "--kick") {
      if (!value(n)) return usage("--kick needs a code");
      options.kickAfterLogin = static_cast<int>(n);
    } else if (arg == "--account") {
      if (i + 1 >= argc) return usage("--account needs a name");
      options.account = argv[++i];
    } else if (arg == "--password-bytes") {
      if (i + 1 >= argc) return usage("--password-bytes needs a text");
      options.passwordBytes = argv[++i];
    } else if (arg == "--quiet") {
      platform::runtime::setTraceToStderr(false);
    } else {
      return usage("unknown option " + arg);
    }
  }
  try {
    if (!scenarioPath.empty()) options.scenario = peer::Scenario::fromFile(scenarioPath);
    platform::runtime::Runtime runtime;
    peer::Peer server(std::move(options));
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    auto limit = runtime.timers().setTimeout(timeLimit, [&runtime] { runtime.exit(0); });
    return runtime.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer: %s\n", e.what());
    return 1;
  }
}
