// The executable: plays the game in a window, or headless for tests and CI.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "client/Quorvel.h"
#include "client/automation/LayoutCheck.h"
#include "client/automation/Script.h"
#include "client/automation/ScriptRunner.h"
#include "client/automation/ServerOverride.h"
#include "client/utils/Random.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {

const char* const kUsage =
    "usage: quorvel [options]\n"
    "  --assets DIR        the asset pack's folder, of any name (default: assets); a\n"
    "                      start-up file missing or unreadable is named and exits 2\n"
    "  --headless          draw into memory instead of a window\n"
    "  --size WxH          window or headless surface size (default 1280x720)\n"
    "  --manual-clock      run time on a manual clock, 16 ms a turn (fast, repeatable)\n"
    "  --seed N            draw the game's random numbers (the battle map, the figures'\n"
    "                      order) from this seed, the same every run\n"
    "  --frames N          exit 0 after N turns of the loop\n"
    "  --time-limit MS     exit 0 after MS milliseconds of client time\n"
    "  --screenshot FILE   write the last frame as PNG before exiting\n"
    "  --trace FILE        also write the diagnostic trace to FILE\n"
    "  --channel-sid SID   the session id the stand-in channel login answers with\n"
    "                      (default: $QUORVEL_CHANNEL_SID, else a development id)\n"
    "  --channel-own-accounts\n"
    "                      stand in for a channel whose players hold accounts of the\n"
    "                      game's own: the own-account login screen, with its\n"
    "                      registration, takes the place of the channel's login\n"
    "  --server HOST:PORT  put this server first in the server list and make it the\n"
    "                      current one, whichever list is read\n"
    "  --script FILE       run an automation script (see src/client/automation/Script.h):\n"
    "                      wait-view, if-view/end, tap, type, advance, screenshot,\n"
    "                      print, quit; a failed step exits 3\n"
    "  --check-layout      at each screenshot step of the script, check the screens on\n"
    "                      the stage: a text past its box, its panel or the stage, two\n"
    "                      texts over each other or a control partly off the stage\n"
    "                      fails the step, each fault printed\n"
    "  --help              this text\n";

struct Options {
  std::string assets = "assets";
  bool headless = false;
  bool manualClock = false;
  int width = 1280, height = 720;
  long frames = -1;
  std::optional<uint64_t> seed;
  long timeLimitMs = -1;
  std::string screenshot;
  std::string traceFile;
  std::string channelSid;
  bool channelOwnAccounts = false;
  std::optional<quorvel::automation::ServerAddress> server;
  std::optional<quorvel::automation::Script> script;
  bool checkLayout = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "quorvel: %s needs a value\n", a.c_str());
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-layout") {
      o.checkLayout = true;
    } else if (a == "--manual-clock") {
      o.manualClock = true;
    } else if (a == "--assets") {
      if (!(v = value())) return false;
      o.assets = v;
    } else if (a == "--size") {
      if (!(v = value()) || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
          o.height <= 0) {
        std::fprintf(stderr, "quorvel: --size wants WxH\n");
        return false;
      }
    } else if (a == "--seed") {
      if (!(v = value())) return false;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v, &end, 10);
      if (*v == '\0' || *v == '-' || *end != '\0') {
        std::fprintf(stderr, "quorvel: --seed wants a whole number, not \"%s\"\n", v);
        return false;
      }
      o.seed = n;
    } else if (a == "--frames") {
      if (!(v = value())) return false;
      o.frames = std::strtol(v, nullptr, 10);
    } else if (a == "--time-limit") {
      if (!(v = value())) return false;
      o.timeLimitMs = std::strtol(v, nullptr, 10);
    } else if (a == "--screenshot") {
      if (!(v = value())) return false;
      o.screenshot = v;
    } else if (a == "--channel-sid") {
      if (!(v = value())) return false;
      o.channelSid = v;
    } else if (a == "--channel-own-accounts") {
      o.channelOwnAccounts = true;
    } else if (a == "--server") {
      if (!(v = value())) return false;
      o.server = quorvel::automation::ServerAddress::parse(v);
      if (!o.server) {
        std::fprintf(stderr,
                     "quorvel: --server wants HOST:PORT with a port from 1 to 65535, not \"%s\"\n",
                     v);
        return false;
      }
    } else if (a == "--script") {
      if (!(v = value())) return false;
      try {
        o.script = quorvel::automation::Script::fromFile(v);
      } catch (const quorvel::automation::ScriptError& e) {
        std::fprintf(stderr, "quorvel: --script: %s\n", e.what());
        return false;
      }
    } else if (a == "--trace") {
      if (!(v = value())) return false;
      o.traceFile = v;
    } else {
      std::fprintf(stderr, "quorvel: unknown option %s\n%s", a.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

// A display to show the window on: an X or Wayland one, or a video driver
// chosen by name (SDL's dummy and offscreen drivers included).
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) return 2;
  if (!opt.headless && !hasDisplay()) {
    // Otherwise the client would run unseen until its time limit.
    std::fputs(
        "quorvel: no display (neither DISPLAY nor WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER "
        "is chosen); run with --headless to play without one\n",
        stderr);
    return 2;
  }
  if (!opt.traceFile.empty()) platform::runtime::setTraceFile(opt.traceFile);
  if (opt.seed) quorvel::utils::Random::seed(*opt.seed);
  platform::channel::ChannelSdk::setSessionId(opt.channelSid);
  platform::channel::ChannelSdk::setOwnAccounts(opt.channelOwnAccounts);

  std::shared_ptr<platform::runtime::Clock> clock;
  if (opt.manualClock)
    clock = std::make_shared<platform::runtime::ManualClock>();
  else
    clock = std::make_shared<platform::runtime::RealClock>();
  platform::runtime::Runtime runtime(clock);

  std::shared_ptr<platform::render::Renderer> renderer;
  if (opt.headless)
    renderer = platform::render::SdlRenderer::createHeadless(opt.width, opt.height);
  else
    renderer = platform::render::SdlRenderer::createWindow("Quorvel", opt.width, opt.height);
  if (!renderer) {
    std::fprintf(stderr, "quorvel: no renderer (try --headless)\n");
    return 1;
  }

  auto app = std::make_unique<quorvel::Quorvel>(runtime, renderer, opt.assets);
  std::unique_ptr<quorvel::automation::ServerOverride> server;
  if (opt.server)
    server = std::make_unique<quorvel::automation::ServerOverride>(runtime, *opt.server);
  std::unique_ptr<quorvel::automation::ScriptRunner> script;
  if (opt.script) {
    quorvel::automation::ScriptRunner::Links links;
    if (opt.checkLayout) links.checkLayout = quorvel::automation::checkScreensOnStage;
    script = std::make_unique<quorvel::automation::ScriptRunner>(runtime, std::move(*opt.script),
                                                                 std::move(links));
  }

  const int64_t startMs = runtime.clock().nowMs();
  long turns = 0;
  auto limits = runtime.addPoller(platform::runtime::Phase::Frame, [&] {
    ++turns;
    bool framesDone = opt.frames >= 0 && turns >= opt.frames;
    bool timeDone = opt.timeLimitMs >= 0 && runtime.clock().nowMs() - startMs >= opt.timeLimitMs;
    if (framesDone || timeDone) runtime.exit(0);
  });
  int code = runtime.run();
  if (script && !script->finished()) {
    // A limit or the window ended the run first: the script did not get there.
    script->interrupted();
    code = code ? code : quorvel::automation::ScriptRunner::FailedExitCode;
  }

  if (!opt.screenshot.empty()) {
    auto* display = app->display();
    if (!display || !display->screenshot(opt.screenshot)) {
      std::fprintf(stderr, "quorvel: could not write %s\n", opt.screenshot.c_str());
      code = code ? code : 1;
    }
  }
  script.reset();
  server.reset();
  app.reset();
  renderer.reset();
  SDL_Quit();
  return code;
}
