// peer: the stand-in game server. See --help.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "peer/Peer.h"
#include "peer/WebFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

// A raw string, so its quotes need no escaping and the text ends at the first closing parenthesis
// followed by a quote. Its numbers are typed by hand: 600000 appears again as timeLimit in main
// and 16777216 as 16 * 1024 * 1024, so a changed limit has to be changed in both places.
const char* const kHelp = R"(usage: peer [options]

The stand-in game server. It listens on 127.0.0.1, speaks the server side of
the client's frames (length, compression flag, payload, Adler-32), its RC4
cipher and its handshake, in its order: Version, Challenge, Response (checked
with --account), KeyExchange with its own key, the client's KeyExchange,
OnlineMsg, then the login request; a message out of that order is traced and
ends the connection. Then it plays a scenario. It prints "port N" on its
first line of standard output once it is listening, and stops by itself
after the time limit.

options:
  --port N                  listen on port N (default: a free port)
  --scenario FILE           the scenario, in protobuf text format (below); one
                            that does not read, or names a message class or a
                            field that does not exist, is refused with its line
  --time-limit MS           stop after MS milliseconds (default 600000)
  --refuse                  bind the port but accept nothing: connections are refused
  --close-after-accept      accept each connection and end it at once
  --key-error CODE          answer the response with a key exchange carrying CODE
  --drop-after-key-exchange end the connection right after the key exchange
  --kick CODE               after the login messages, send xp.xNet.Kick with CODE and
                            end the connection
  --account NAME            the response must name this account ...
  --password-bytes TEXT     ... and carry these password bytes (default empty),
                            or the key exchange answers code 10 and nothing
                            after it is answered
  --keep N                  keep the last N messages received for tests (default
                            1000, and at most 16 MiB of them)
  --max-frame BYTES         a longer frame from the client breaks its connection
                            (default 1048576, at most 16777216); a payload that
                            inflates past 16 MiB does too
  --web DIR                 also answer HTTP GET /NAME on a second free port of
                            127.0.0.1 with the file NAME of DIR (plain names
                            only; anything else is 404), printing "web N" on
                            the second line of standard output
  --quiet                   no trace lines on standard error
  --help                    this text

The scenario (schema: peer/scenario.proto). Messages are expanded Any values;
fields are named by paths such as "intParam", "user.type", "list[2].id".
  user_id: "10001"          the online message's user id
  game_id / server_id / company_id: N
  at_login { [type.googleapis.com/xp.login.Result] { errcode: 0 } }
                            sent in order when xp.login.Login arrives
  rule { on: "xp.req.EnterGame"
         send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6619658 success: 1 } } }
                            sent whenever a request of that class arrives; for
                            each request the first rule that matches answers
  rule { on: "xp.req.GetActivationCodeGift" }
                            answers nothing: the request is only recorded
  rule { on: "xp.req.GetActivationCodeGift" when { field: "code" equals: "GIFT3" } ... }
                            only requests whose field has this value (all
                            conditions must hold); numbers in decimal
  rule { on: "xp.req.EnterGame"
         answer { send { ... } }  answer { send { ... } }  repeat_last: false }
                            the first match gets the first answer, the second
                            the second; then the last again, or with
                            repeat_last: false nothing (counted per connection)
  rule { on: "xp.req.UserChinaUnicomItem"
         send { [type.googleapis.com/xp.data.ReqResult] { reqType: 6619698 success: 1 } }
         copy { from: "pos" to: "intParam" } }
                            the answer's field takes the request's; set in every
                            message of the rule that has the field
  rule { on: "xp.req.SyncTime" send { [type.googleapis.com/xp.req.SyncTime] { c1: 0 } }
         copy { from: "c1" to: "c1" } clock: "s1" }
                            the field takes the server's clock (ms since the epoch)
  push { after_ms: 0 every_ms: 50000 send { [type.googleapis.com/xp.req.SyncTime] { c1: 0 } }
         clock: "s1" }
                            at the top level: sent after_ms after the login, then
                            every every_ms; times: N stops after N sends
  rule { on: "xp.req.BuildingLevelUp" send { ... }
         push { after_ms: 5000 send { ... } copy { from: ... to: ... } } }
                            in a rule: timed from each matching request, and may
                            copy from it (a countdown that finishes)
  send { [type.googleapis.com/peer.file.Repeat] {
           count: 1000 increment { field: "intParam" step: 1 }
           message { [type.googleapis.com/xp.data.ReqResult] { reqType: 1 success: 1 intParam: 1 } } } }
                            in place of any message: 1000 messages, intParam
                            1, 2, ... 1000
  send { [type.googleapis.com/peer.file.Repeat] {
           count: 200 field: "items" increment { field: "id" }
           message { [type.googleapis.com/xp.data.Bag] { items { id: 1 } } } } }
                            one message whose repeated field (here a bag's
                            "items", for a class that has one) holds 200 copies
                            of its one element, ids 1 to 200
)";

// Writes to standard error, which leaves standard output to the "port" and "web" lines. It returns
// the exit status 2 so that main can report and leave in one statement; 2 tells a bad command line
// from the 1 of a failed start.
int usage(const std::string& problem) {
  std::fprintf(stderr, "peer: %s (see peer --help)\n", problem.c_str());
  return 2;
}

// Accepts a text only when the whole of it is a decimal number. "80" uses 2 of 2 characters and
// passes; "80x" uses 2 of 3 and fails, with out already set to 80, so out counts only after true.
// An empty text, a text without digits and a number too large for long long make stoll throw,
// which becomes false.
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

// Reads the whole command line before it opens anything, so a bad option ends the program before a
// port is printed. Options are handled from left to right: a repeated one overwrites the earlier
// value, and --help wins only over what stands after it.
int main(int argc, char** argv) {
  peer::PeerOptions options;
  long long timeLimit = 600000;
  std::string scenarioPath;
  std::string webFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Reads the number after the current option and steps over it. For "--port 80", i stands on
    // "--port", the text at i + 1 is read, and i moves to "80", so the loop's own ++i goes on to
    // the next option. A missing number and a malformed one both give false.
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
      // An option with a text takes the next argument as it is, even one that starts with "--";
      // only the end of the line counts as a missing value.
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
    } else if (arg == "--keep") {
      if (!value(n) || n < 0) return usage("--keep needs a count");
      options.keepReceived = static_cast<size_t>(n);
    } else if (arg == "--max-frame") {
      // The range is tested on the long long, before the cast below; the upper bound is 16777216,
      // which fits uint32_t, so the cast keeps the value.
      if (!value(n) || n < 5 || n > 16 * 1024 * 1024)
        return usage("--max-frame needs 5 to 16777216 bytes");
      options.maxFrameBytes = static_cast<uint32_t>(n);
    } else if (arg == "--web") {
      if (i + 1 >= argc) return usage("--web needs a folder");
      webFolder = argv[++i];
    } else if (arg == "--quiet") {
      platform::runtime::setTraceToStderr(false);
    } else {
      return usage("unknown option " + arg);
    }
  }
  // Tested after the loop, so the two options may come in either order. An empty --password-bytes
  // passes even without --account, as it equals the default.
  if (!options.passwordBytes.empty() && !options.account)
    return usage("--password-bytes needs --account");
  try {
    // Read before the Runtime and the server exist, so a scenario that does not read ends in the
    // catch below with status 1 and no "port" line.
    if (!scenarioPath.empty()) options.scenario = peer::Scenario::fromFile(scenarioPath);
    // Declared before server, web and limit because locals are destroyed in reverse order: the
    // runtime outlives everything that works on it. WebFiles also asks for the current Runtime
    // while it is being built.
    platform::runtime::Runtime runtime;
    // options is handed over here and not read again; timeLimit is a separate variable because it
    // is still needed below.
    peer::Peer server(std::move(options));
    std::printf("port %d\n", server.port());
    std::unique_ptr<peer::WebFiles> web;
    if (!webFolder.empty()) {
      web = std::make_unique<peer::WebFiles>(webFolder);
      std::printf("web %d\n", web->port());
    }
    // Standard output is usually held back in a buffer when it goes to a pipe. Without this flush,
    // a program that started the peer and waits for its port would see nothing while run is busy.
    std::fflush(stdout);
    // The timer's handle stays in limit while run works. The callback refers to runtime, which was
    // declared earlier and so lives longer.
    auto limit = runtime.timers().setTimeout(timeLimit, [&runtime] { runtime.exit(0); });
    return runtime.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peer: %s\n", e.what());
    return 1;
  }
}
