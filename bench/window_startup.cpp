// The client as a player starts it, measured from outside: its own process
// (the quorvel built beside this benchmark) on the real clock against the
// stand-in server playing the city scenario, in the display the environment
// names (a virtual X display: DISPLAY=:N under Xvfb; else SDL's dummy
// driver). Read from the process's own counters: the time from its start to
// the login screen and to the city, its resident memory at the city, and its
// CPU over 20 s of the city at rest (its harvest buttons pulsing). The
// client's trace names each wait of the start-up; the game's own (the
// splash pictures, the delay after them, the loading screen's closing, the
// prologue, and the login screen's opening by its fixed figures) are taken
// from it, so that what remains is the time that is not theirs. Against a bare SDL
// program with the same window flags (this executable run with
// --bare-window): its first frame and its memory. The goals come last.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "WindowClient.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
  Clock::time_point started;
  std::string seen;

  Child(const std::vector<std::string>& args, const std::string& errFile) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    started = Clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fds[0];
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (out >= 0) close(out);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Seconds from the start until the output holds the text; negative when
  // it does not come in time or the process ends first.
  double waitFor(const std::string& text, double timeoutS) {
    const auto end = Clock::now() + std::chrono::duration<double>(timeoutS);
    while (seen.find(text) == std::string::npos) {
      const int left = int(std::chrono::duration<double, std::milli>(end - Clock::now()).count());
      if (left <= 0) return -1;
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(out, buf, sizeof buf);
      if (n <= 0) return -1;
      seen.append(buf, size_t(n));
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
  }
  double residentMb() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
  }
  double cpuS() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) user = std::atof(field.c_str());
      if (i == 15) system = std::atof(field.c_str());
    }
    return (user + system) / double(sysconf(_SC_CLK_TCK));
  }
};

std::string binary(const std::string& rel) { return std::string(QV_BINARY_DIR) + "/" + rel; }

// The waits of the trace by what they name, in milliseconds, up to the
// line holding the marker (the login screen's: later loads close their
// loading screens too).
double traced(const std::string& file, const std::string& what, const std::string& until) {
  std::ifstream in(file);
  std::string line;
  const std::string head = "wait: " + what + ", ";
  double ms = 0;
  while (std::getline(in, line) && line.find(until) == std::string::npos)
    if (line.find(head) != std::string::npos)
      ms += std::atof(line.c_str() + line.find(head) + head.size());
  return ms;
}

// The game's own waits of the start-up that the client's trace names.
const char* const kGameWaits[] = {"the splash pictures", "the start-up delay",
                                  "the loading screen's closing", "the prologue"};
// The login screen's own opening, which comes after the prologue and no
// trace line names: the on-demand store's completion 0.1 s after its
// pictures are in, the screen added 0.15 s later, its 0.5 s fade-in and
// the transition's completion 0.1 s after it.
constexpr double kLoginOpeningS = 0.1 + 0.15 + 0.5 + 0.1;

struct Figures {
  double login = 0, city = 0, partWaits = 0, residentMb = 0, restCpuS = 0;
  double bareFirstFrame = 0, bareResidentMb = 0;
} gFig;

const char* kRestMs = "20000";
std::string gWaits;

void BM_ClientStartToCityAndRest(benchmark::State& state) {
  const fs::path work =
      fs::temp_directory_path() / ("qv-bench-startup-" + std::to_string(getpid()));
  fs::create_directories(work / "settings");
  fs::permissions(work / "settings", fs::perms::owner_all, fs::perm_options::replace);
  setenv("QUORVEL_SETTINGS_DIR", (work / "settings").c_str(), 1);
  for (auto _ : state) {
    Child peer({binary("peer/peer"), "--scenario",
                std::string(QV_SOURCE_DIR) + "/peer/scenarios/city.txt", "--time-limit", "600000"},
               (work / "peer.log").string());
    if (peer.waitFor("\n", 10) < 0) return state.SkipWithError("the stand-in server did not start");
    const std::string port = peer.seen.substr(peer.seen.find("port ") + 5);
    const fs::path script = work / "road.txt";
    std::ofstream(script) << "wait-view Login2 60000\nprint qv-login\n"
                          << bench::kLogIn << "print qv-city\nadvance " << kRestMs
                          << "\nprint qv-rested\nquit 0\n";
    const std::string trace = (work / "client.log").string();
    Child client(
        {binary("src/quorvel"), "--assets", binary("assets"), "--server",
         "127.0.0.1:" + port.substr(0, port.find_first_of("\r\n")), "--script", script.string()},
        trace);
    if (client.pid < 0) return state.SkipWithError("the client did not start");
    gFig.login = client.waitFor("qv-login", 120);
    gFig.city = client.waitFor("qv-city", 120);
    if (gFig.login < 0 || gFig.city < 0) return state.SkipWithError("no city came");
    gFig.residentMb = client.residentMb();
    const double cpu0 = client.cpuS();
    if (client.waitFor("qv-rested", 120) < 0) return state.SkipWithError("the rest did not end");
    gFig.restCpuS = client.cpuS() - cpu0;
    double partMs = 0;
    for (const char* what : kGameWaits) partMs += traced(trace, what, "print: qv-login");
    gFig.partWaits = partMs / 1000.0 + kLoginOpeningS;
    // Every wait the client's trace names, and how the renderer was picked.
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (line.find("wait: ") != std::string::npos || line.find("renderer: ") != std::string::npos)
        gWaits += line + "\n";
  }
  state.counters["login_s"] = gFig.login;
  state.counters["city_s"] = gFig.city;
  state.counters["part_waits_s"] = gFig.partWaits;
  state.counters["resident_MB"] = gFig.residentMb;
  state.counters["rest_cpu_s"] = gFig.restCpuS;
  fs::remove_all(work);
}

void BM_BareWindow(benchmark::State& state) {
  for (auto _ : state) {
    Child bare({fs::read_symlink("/proc/self/exe").string(), "--bare-window"}, "/dev/null");
    gFig.bareFirstFrame = bare.waitFor("ready", 30);
    if (gFig.bareFirstFrame < 0) return state.SkipWithError("the bare window did not show");
    gFig.bareResidentMb = bare.residentMb();
  }
  state.counters["first_frame_s"] = gFig.bareFirstFrame;
  state.counters["resident_MB"] = gFig.bareResidentMb;
}

BENCHMARK(BM_ClientStartToCityAndRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare program: a window with the client's flags, the renderer SDL
// picks, one frame presented, then waiting for events until killed.
int bareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                   720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 1000) && e.type == SDL_QUIT) break;
  }
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return bareWindow();
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fputs(gWaits.c_str(), stdout);
  if (gFig.city > 0) {
    std::printf(
        "the city at rest, %s ms: %.2f s of CPU (goal <= 1 s, its harvest buttons pulsing)\n",
        kRestMs, gFig.restCpuS);
    std::printf("resident at the city: %.1f MB, the bare window %.1f MB (goal <= 160 MB)\n",
                gFig.residentMb, gFig.bareResidentMb);
    std::printf("to the city: %.2f s; the bare window's first frame %.2f s\n", gFig.city,
                gFig.bareFirstFrame);
    std::printf(
        "start to the login screen: %.2f s, of which the game's own waits (the splash, its delay, "
        "the loading screen's closing, the prologue and the login screen's opening) %.2f s; the "
        "rest = %.2f s (goal <= 0.5 s)\n",
        gFig.login, gFig.partWaits, gFig.login - gFig.partWaits);
  }
  return 0;
}
