/*
 * Runs the client's entry object and game root on a hand-moved clock, so splash, update gate and
 * activation progress only when a test calls advance and timings can be checked to the
 * millisecond. Viewport and version helpers are checked from tables. The gate test scripts the
 * update service first, then builds a Quorvel on a Runtime, advances it and reads phase, exit
 * request and display. The update script and the current audio engine are set through static
 * calls, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/sounds/FakeAudioEngine.h"
#include "client/utils/AssetsLoader.h"
#include "platform/display/DisplayFramework.h"
#include "platform/nativeext/UpdateService.h"
#include "platform/runtime/Trace.h"

using platform::display::Rect;
using platform::nativeext::UpdateReport;
using platform::nativeext::UpdateService;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using quorvel::Game;
using quorvel::Quorvel;

namespace {
struct Entry : ::testing::Test {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime runtime{clock};
  platform::runtime::TraceCapture quiet;
  // The script is static state; without this reset the next test would meet the reports of the
  // last case.
  void TearDown() override { UpdateService::reset(); }
};
}  // namespace

TEST(Viewport, FitsTheStageWholeAndCentred) {
  struct Case {
    const char* what;
    double w, h;
    Rect expected;
  } cases[] = {
      {"exactly 16:9", 1920, 1080, {0, 0, 1920, 1080}},
      {"4:3 gets full width and bands above and below", 1024, 768, {0, 96, 1024, 576}},
      {"wider than 16:9 gets full height and bands left and right",
       2400,
       1080,
       {240, 0, 1920, 1080}},
      {"scale is not rounded", 1000, 1000, {0, 218.75, 1000, 562.5}},
  };
  // The scale is the smaller of w/1920 and h/1080 and the space left over is split evenly: 1024 by
  // 768 gives 0.5333, a height of 576 and bands of (768 - 576) / 2 = 96.
  for (const auto& c : cases) EXPECT_EQ(Quorvel::computeViewport(c.w, c.h), c.expected) << c.what;
}

TEST(ClientVersion, IsTheThirdPartOfTheVersionNumber) {
  // A missing or non-numeric third part counts as 0, and parts after the third are ignored.
  std::map<std::string, int> cases = {{"1.0.35", 35}, {"1.0", 0},   {"2.1.7.9", 7},
                                      {"1", 0},       {"1.0.x", 0}, {"", 0}};
  for (const auto& [text, version] : cases) EXPECT_EQ(Game::clientVersion(text), version) << text;
}

TEST(GameRoot, NineLayersInIndexOrderAndOpacity) {
  auto game = std::make_shared<Game>();
  EXPECT_DOUBLE_EQ(game->alpha, 0.999);
  ASSERT_EQ(game->numChildren(), 9);
  // Layer number and child index must agree, so that layer 8, returned by layerTop, stays the last
  // child.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(game->getChildAt(i), game->getLayer(i)) << i;
  EXPECT_EQ(game->layerMap(), game->getLayer(1));
  EXPECT_EQ(game->layerTop(), game->getLayer(8));
  // The first bad index past each end; the message is compared word for word, spelling included.
  for (int bad : {9, -1}) {
    try {
      game->getLayer(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Out of game layer indies: " + std::to_string(bad));
    }
  }
  EXPECT_EQ(game->viewManager(), nullptr);
}

TEST(GameRoot, AStartThatCannotLoadIsTraced) {
  platform::runtime::TraceCapture traces;
  auto game = std::make_shared<Game>();
  game->start(nullptr, nullptr);
  EXPECT_EQ(traces.count("game: start without a start-up asset store"), 1u);
  EXPECT_EQ(Game::assets(), nullptr);

  // No display framework: no frame scheduler to put the load off on.
  ASSERT_EQ(platform::display::DisplayFramework::current(), nullptr);
  // The store is kept before the framework is looked for, so assets() is set although this start
  // fails too. The null start above did not use up the single start.
  game->start(nullptr, std::make_shared<quorvel::utils::AssetsLoader>());
  EXPECT_EQ(traces.count("game: start without a display framework"), 1u);
  EXPECT_NE(Game::assets(), nullptr);
  game->start(nullptr, std::make_shared<quorvel::utils::AssetsLoader>());  // once only
  // Both earlier messages contain this text, so a total of 2 shows that the third call traced
  // nothing.
  EXPECT_EQ(traces.count("game: start"), 2u);
}

TEST_F(Entry, UpdateGateHasThreeOutcomes) {
  struct Case {
    const char* what;
    std::vector<UpdateReport> reports;
    Quorvel::Phase phase;
    bool exited;
  } cases[] = {
      {"no update starts the client", {}, Quorvel::Phase::Started, false},
      {"refused update exits", {{true, false, false, 0}}, Quorvel::Phase::Exiting, true},
      {"failed download exits", {{true, true, true, 0}}, Quorvel::Phase::Exiting, true},
      {"accepted update waits for the updater",
       {{true, true, false, 0}},
       Quorvel::Phase::WaitingForUpdater,
       false},
      {"a later failure of an accepted update exits",
       {{true, true, false, 0}, {true, true, true, 5000}},
       Quorvel::Phase::Exiting,
       true},
  };
  for (const auto& c : cases) {
    Runtime rt(std::make_shared<ManualClock>());
    UpdateService::script(c.reports);
    // The sample pack, so that only the gate can end the run (a pack without
    // its start-up files ends it too).
    Quorvel app(rt, nullptr, std::string(QV_BINARY_DIR) + "/assets");
    // Long enough to outlast the splash, which fades its last picture at 4144 ms, and the 5000 in
    // the last case's second report.
    rt.advance(6000);
    EXPECT_EQ(app.phase(), c.phase) << c.what;
    EXPECT_EQ(rt.exitRequested(), c.exited) << c.what;
    // Only the Started case may have a display; an exiting or waiting client has none.
    EXPECT_EQ(app.display() != nullptr, !c.exited && c.phase != Quorvel::Phase::WaitingForUpdater)
        << c.what;
  }
}

TEST_F(Entry, SplashHoldsFadesInFiftyStepsAndShowsTheNextPictureAtOnce) {
  Quorvel app(runtime, nullptr, "no-assets");
  ASSERT_EQ(app.splashIndex(), 0);
  std::map<int, std::vector<std::pair<int64_t, double>>> seen;  // picture -> (ms, alpha) changes
  app.onSplashOpacity = [&](int picture, double a) {
    auto& list = seen[picture];
    // Repeats of an opacity are dropped, so an entry marks the millisecond a value first appeared
    // and the whole 1000 ms hold takes one entry.
    if (list.empty() || list.back().second != a) list.emplace_back(clock->nowMs(), a);
  };
  while (app.phase() == Quorvel::Phase::Splash && clock->nowMs() < 10000) runtime.advance(1, 1);
  ASSERT_EQ(app.phase(), Quorvel::Phase::Started);
  ASSERT_EQ(seen.size(), 3u);
  // Root made on the first turn, 1000 ms wait, then each picture: 1 held
  // 1000 ms, then 0.98 ... 0.02 one per millisecond.
  int64_t shownAt = 0;
  // Picture 0 shows at 1000, fades from 2000 and ends at 2048; picture 1 shows at 2048 and fades
  // from 3048 to 3096; picture 2 shows at 3096 and fades from 4096 to 4144.
  for (int picture = 0; picture < 3; ++picture) {
    const auto& list = seen[picture];
    // One entry at 1.0 plus 49 fade steps of 0.02. The first step falls on fadeStart itself, hence
    // the last one 48 ms later.
    ASSERT_EQ(list.size(), 50u) << picture;
    EXPECT_EQ(list.front().second, 1.0);
    int64_t fadeStart = (picture == 0 ? 1000 : shownAt) + 1000;
    EXPECT_EQ(list[1].first, fadeStart) << picture;
    EXPECT_NEAR(list[1].second, 0.98, 1e-9);
    EXPECT_NEAR(list.back().second, 0.02, 1e-9);
    EXPECT_EQ(list.back().first, fadeStart + 48) << picture;
    shownAt = list.back().first;  // the next picture comes in the same millisecond
    if (picture < 2) {
      EXPECT_EQ(seen[picture + 1].front().first, shownAt);
    }
  }
  EXPECT_TRUE(app.display()->isStarted());
  EXPECT_EQ(app.display()->nativeDisplay().numChildren(), 0);
  EXPECT_TRUE(runtime.keepAwake());
}

TEST_F(Entry, ActivationBeforeTheRootOnlyStartsOrStopsTheFramework) {
  auto engine = std::make_shared<testaudio::FakeAudioEngine>();
  platform::audio::AudioEngine::setCurrent(engine);
  Quorvel app(runtime, nullptr, "no-assets");
  ASSERT_EQ(Game::instance(), nullptr);
  // The activation handler has to cope with a missing Game here, since the root is made only on
  // the first turn of the runtime.
  runtime.setActive(false);
  EXPECT_FALSE(app.display()->isStarted());
  runtime.setActive(true);
  EXPECT_TRUE(app.display()->isStarted());  // starts early, as the platform would
  runtime.advance(16);
  ASSERT_NE(Game::instance(), nullptr);
  runtime.setActive(false);
  EXPECT_FALSE(app.display()->isStarted());
  runtime.setActive(true);
  EXPECT_TRUE(app.display()->isStarted());
  // No sound manager before init: nothing to stop or resume, nothing plays.
  EXPECT_EQ(Game::instance()->soundManager(), nullptr);
  runtime.advance(500);
  EXPECT_TRUE(engine->plays.empty());
  platform::audio::AudioEngine::setCurrent(nullptr);
}
