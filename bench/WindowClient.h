#pragma once
// The whole client in a window (SDL's dummy video driver, the software
// renderer) on the manual clock, against the stand-in server in the same
// process playing a scenario; moved on by scripts of the automation.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "client/Quorvel.h"
#include "client/automation/Script.h"
#include "client/automation/ScriptRunner.h"
#include "client/automation/ServerOverride.h"
#include "peer/Peer.h"
#include "platform/display/DisplayFramework.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Runtime.h"

namespace bench {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The script that logs the scenario's lord in and waits for the city.
inline const char* kLogIn = R"(wait-view Login2 60000
tap Login2 BtnOK 30000
wait-view XuanZeQuFu|MainHead 30000
if-view XuanZeQuFu
  tap XuanZeQuFu Btn_FuWuQiXuanZe1
  tap XuanZeQuFu Btn_JueDing
  tap Login2 BtnOK 30000
end
wait-view MainHead 30000
)";

struct WindowClient {
  static constexpr int kWidth = 1280, kHeight = 720;
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer;
  std::unique_ptr<peer::Peer> server;
  std::unique_ptr<quorvel::Quorvel> app;
  std::unique_ptr<quorvel::automation::ServerOverride> override;
  std::unique_ptr<quorvel::automation::ScriptRunner> script;
  bool failed = false;

  explicit WindowClient(const std::string& scenarioText) {
    renderer = platform::render::SdlRenderer::createWindow("bench", kWidth, kHeight);
    if (!renderer) {
      failed = true;
      return;
    }
    peer::PeerOptions options;
    options.scenario = peer::Scenario::fromText(scenarioText);
    server = std::make_unique<peer::Peer>(std::move(options));
    app = std::make_unique<quorvel::Quorvel>(runtime, renderer,
                                             std::string(QV_BINARY_DIR) + "/assets");
    override = std::make_unique<quorvel::automation::ServerOverride>(
        runtime,
        *quorvel::automation::ServerAddress::parse("127.0.0.1:" + std::to_string(server->port())));
  }

  // Starts the script; the turns of the loop move it on.
  void start(const std::string& text) {
    quorvel::automation::ScriptRunner::Links links;
    links.print = [](const std::string&) {};
    links.exit = [this](int code) { failed = failed || code != 0; };
    script = std::make_unique<quorvel::automation::ScriptRunner>(
        runtime, quorvel::automation::Script::parse(text, "bench"), links);
  }
  bool scriptDone() const { return !script || script->finished(); }
  // Runs the script to its end; false when it fails or takes too long.
  bool run(const std::string& text) {
    start(text);
    for (int turn = 0; turn < 20000 && !script->finished(); ++turn) runtime.advance(16);
    failed = failed || !script->finished() || script->exitCode() > 0;
    return !failed;
  }
  // Lets what is moving settle (fades, the map's first tiles).
  void settle() { runtime.advance(5000); }
  platform::display::DisplayFramework& display() { return *app->display(); }
};

}  // namespace bench
