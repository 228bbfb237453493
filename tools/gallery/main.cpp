// gallery: a picture of every registered screen, headless, with sample data.
//
//   gallery [--assets DIR] OUT
//
// Starts the client on the asset pack (default: assets) on the manual clock,
// waits for the login flow's hand-over, then opens each registered screen on
// a clear stage with its fixture (Fixtures.cpp), lets its opening finish and
// writes OUT/<ViewKey>.png, and last OUT/index.html with every picture, its
// key and its line. Exits 1 when a registered screen has no fixture or no
// picture, its opening traced an error, or its picture does not look
// finished (client/automation/LayoutCheck.h: a text past its box, its panel
// or the stage, two texts over each other, a control partly off the stage);
// each such problem is one line on standard error.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/automation/LayoutCheck.h"
#include "client/view/ViewManager.h"
#include "platform/display/text/HtmlText.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace fs = std::filesystem;
namespace rt = platform::runtime;
using platform::display::escapeHtml;

namespace {

constexpr int kStageW = 1280, kStageH = 720;
// Client time: for the start-up, for the stage to clear, for an opening to
// show and for its transition and loads to settle.
constexpr int64_t kStartMs = 30000, kClearMs = 3000, kShowMs = 6000, kSettleMs = 1500;

struct Shot {
  std::string key, description;
  bool written = false;
  std::vector<std::string> problems;
};

// A trace line of an opening that says something went wrong.
bool isError(const std::string& line, const std::string& key) {
  for (const char* word :
       {"error", "Error", "no layout", "missing", "cannot", "failed", "exception"})
    if (line.find(word) != std::string::npos) return true;
  return line.rfind("view " + key + ": ", 0) == 0;  // a control the layout lacks
}

bool writeIndex(const fs::path& out, const std::vector<Shot>& shots) {
  std::ofstream html(out / "index.html");
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quorvel screens</title>\n"
          "<style>body{background:#222;color:#eee;font-family:sans-serif}"
          "figure{display:inline-block;margin:12px;vertical-align:top}"
          "img{width:640px;border:1px solid #555}code{color:#fc3}"
          ".bad{color:#f66}</style></head><body>\n<h1>Every screen of the pack</h1>\n";
  for (const auto& s : shots) {
    html << "<figure id=\"" << escapeHtml(s.key) << "\">";
    if (s.written)
      html << "<img src=\"" << escapeHtml(s.key) << ".png\" alt=\"" << escapeHtml(s.key) << "\">";
    html << "<figcaption><code>" << escapeHtml(s.key) << "</code> " << escapeHtml(s.description);
    for (const auto& p : s.problems)
      html << "<br><span class=\"bad\">" << escapeHtml(p) << "</span>";
    html << "</figcaption></figure>\n";
  }
  html << "</body></html>\n";
  return static_cast<bool>(html);
}

// Works through the screens one loop turn at a time.
class Driver {
 public:
  Driver(rt::Runtime& runtime, fs::path out) : mRuntime(runtime), mOut(std::move(out)) {
    // The fixtures' order first, then any registered screen still without one.
    const auto& registry = quorvel::Constants::ViewTypes();
    for (const auto& f : gallery::fixtures())
      if (registry.count(f.key)) mShots.push_back({f.key, f.description, false, {}});
    for (const auto& [key, type] : registry)
      if (!gallery::fixtureOf(key))
        mShots.push_back(
            {key, "(no fixture)", false, {"no fixture: add one to tools/gallery/Fixtures.cpp"}});
    mPoller = runtime.addPoller(rt::Phase::Frame, [this] { turn(); });
  }

  const std::vector<Shot>& shots() const { return mShots; }
  bool started() const { return mStep != Step::Starting; }

 private:
  enum class Step { Starting, Clearing, Opening, Settling, Done };

  int64_t now() const { return mRuntime.clock().nowMs(); }
  void go(Step s) {
    mStep = s;
    mSince = now();
  }
  quorvel::view::ViewManager* screens() const {
    auto* game = quorvel::Game::instance();
    return game ? game->viewManager() : nullptr;
  }
  bool stageClear() const {
    for (const auto& [key, type] : quorvel::Constants::ViewTypes())
      if (screens()->isViewInStage(key)) return false;
    return true;
  }

  void turn() {
    switch (mStep) {
      case Step::Starting:
        if (mCapture.contains("hand-over to the login flow") && screens()) {
          go(Step::Clearing);
          screens()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
        } else if (now() - mSince > kStartMs) {
          std::fprintf(stderr, "gallery: the client did not reach the login flow\n");
          mRuntime.exit(1);
        }
        return;
      case Step::Clearing:
        if (stageClear() && now() - mSince > 300) {
          open();
        } else if (now() - mSince > kClearMs) {
          problem("the stage did not clear before it (a screen stayed open)");
          open();
        } else if ((now() - mSince) % 480 < 16) {
          screens()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
        }
        return;
      case Step::Opening:
        if (mShown) {
          go(Step::Settling);
        } else if (now() - mSince > kShowMs) {
          problem("it did not show within " + std::to_string(kShowMs / 1000) + " s");
          go(Step::Settling);
        }
        return;
      case Step::Settling:
        if (now() - mSince >= kSettleMs) shoot();
        return;
      case Step::Done:
        return;
    }
  }

  void problem(std::string what) { mShots[mIndex].problems.push_back(std::move(what)); }

  void open() {
    Shot& shot = mShots[mIndex];
    mMark = mCapture.lines().size();
    mShown = false;
    go(Step::Opening);
    const gallery::Fixture* fixture = gallery::fixtureOf(shot.key);
    auto* game = quorvel::Game::instance();
    try {
      screens()->openView(
          shot.key, [this](quorvel::view::View&) { mShown = true; },
          [fixture, game](quorvel::view::View& v) {
            if (fixture && fixture->fill) fixture->fill(v, game->context());
          });
    } catch (const std::exception& e) {
      problem(std::string("opening threw: ") + e.what());
    }
  }

  void shoot() {
    Shot& shot = mShots[mIndex];
    const auto& lines = mCapture.lines();
    for (size_t i = mMark; i < lines.size(); ++i)
      if (isError(lines[i], shot.key)) problem("its opening traced: " + lines[i]);
    auto* display = platform::display::DisplayFramework::current();
    const fs::path png = mOut / (shot.key + ".png");
    shot.written = display && display->screenshot(png.string()) && fs::exists(png);
    if (!shot.written) problem("no picture written");
    // Checked as just drawn: lists make their rows as they draw.
    if (auto screen = screens()->getInStageView(shot.key))
      for (auto& p : quorvel::automation::checkLayout(*screen, shot.key, {0, 0, kStageW, kStageH}))
        problem(p);
    if (++mIndex >= mShots.size()) {
      go(Step::Done);
      mRuntime.exit(0);
      return;
    }
    go(Step::Clearing);
    screens()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
  }

  rt::Runtime& mRuntime;
  fs::path mOut;
  rt::TraceCapture mCapture;
  std::vector<Shot> mShots;
  size_t mIndex = 0, mMark = 0;
  bool mShown = false;
  Step mStep = Step::Starting;
  int64_t mSince = 0;
  rt::Subscription mPoller;
};

}  // namespace

int main(int argc, char** argv) {
  std::string assets = "assets", out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc)
      assets = argv[++i];
    else if (!a.empty() && a[0] != '-' && out.empty())
      out = a;
    else {
      std::fprintf(stderr, "usage: gallery [--assets DIR] OUT\n");
      return 2;
    }
  }
  if (out.empty()) out = "gallery";
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "gallery: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 2;
  }
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".png") fs::remove(e.path());
  // A settings folder of its own: the pictures start from nothing and the
  // player's settings stay as they are.
  const fs::path settings = fs::path(out) / ".settings";
  fs::remove_all(settings, ec);
  fs::create_directories(settings);
  ::chmod(settings.c_str(), 0700);
  ::setenv("QUORVEL_SETTINGS_DIR", settings.c_str(), 1);
  rt::setTraceToStderr(false);
  rt::setTraceFile((fs::path(out) / "gallery.trace").string());

  int code = 0;
  std::vector<Shot> shots;
  {
    rt::Runtime runtime(std::make_shared<rt::ManualClock>());
    std::shared_ptr<platform::render::Renderer> renderer =
        platform::render::SdlRenderer::createHeadless(kStageW, kStageH);
    if (!renderer) {
      std::fprintf(stderr, "gallery: no headless renderer: %s\n", SDL_GetError());
      return 1;
    }
    auto app = std::make_unique<quorvel::Quorvel>(runtime, renderer, assets);
    auto driver = std::make_unique<Driver>(runtime, fs::path(out));
    code = runtime.run();
    shots = driver->shots();
    driver.reset();
    app.reset();
  }
  rt::setTraceFile("");
  SDL_Quit();

  int bad = 0;
  for (const auto& s : shots)
    for (const auto& p : s.problems) {
      std::fprintf(stderr, "gallery: %s: %s\n", s.key.c_str(), p.c_str());
      ++bad;
    }
  if (!writeIndex(out, shots)) {
    std::fprintf(stderr, "gallery: cannot write %s/index.html\n", out.c_str());
    return 1;
  }
  std::printf("gallery: %zu screens in %s/index.html, %d problems\n", shots.size(), out.c_str(),
              bad);
  return code ? code : (bad ? 1 : 0);
}
