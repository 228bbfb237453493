/*
 * Runs start-up as a chain of callbacks: the constructor asks for the update check, its answer
 * sets up the stage, the created root starts the splash fades, and the last fade hands the asset
 * loader to the game and starts the display. The phase records how far the chain has come and
 * keeps a repeated answer from setting up the stage twice. The callbacks hang on the scope or on
 * the single splash timer, both members, because they use this object directly.
 */
#include "client/Quorvel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/Game.h"
#include "client/aneext/AneExt.h"
#include "client/utils/AssetsLoader.h"
#include "platform/runtime/Trace.h"

namespace quorvel {
using platform::display::Image;
using platform::display::Rect;
using platform::display::Texture;
using platform::display::TextureSource;
using platform::runtime::trace;

namespace {
const char* const kSplashFiles[3] = {"splash/start.png", "splash/logo.png", "splash/channel.png"};
// Shown when a splash picture is missing, so the sequence still runs.
const uint32_t kSplashFallback[3] = {0xff20242c, 0xff2c2420, 0xff202c24};
}  // namespace

Quorvel::Quorvel(platform::runtime::Runtime& runtime,
                 std::shared_ptr<platform::render::Renderer> renderer, std::string assetRoot)
    : mRuntime(runtime), mRenderer(std::move(renderer)), mAssetRoot(std::move(assetRoot)) {
  EventReport::instance().init();
  mUpdateWait = platform::runtime::TimedWait("the update check");
  // Without the native extension the answer comes before checkUpdate returns, so the whole stage
  // set-up can run inside this constructor. That is why mUpdateWait is assigned first:
  // onUpdateChecked ends it.
  aneext::AneExt::checkUpdate(mScope.guard(
      [this](bool need, bool accepted, bool failed) { onUpdateChecked(need, accepted, failed); }));
}

Quorvel::~Quorvel() = default;

Rect Quorvel::computeViewport(double sw, double sh) {
  // The smaller ratio wins, so the stage fits both ways and the rest is split into equal borders.
  // A 1920 x 1200 screen gives min(1.5, 1.67) = 1.5, hence 1920 x 1080 at x 0, y 60.
  double scale = std::min(sw / Constants::GameWidth, sh / Constants::GameHeight);
  double w = Constants::GameWidth * scale, h = Constants::GameHeight * scale;
  return {(sw - w) / 2, (sh - h) / 2, w, h};
}

void Quorvel::onUpdateChecked(bool need, bool accepted, bool failed) {
  mUpdateWait.end();
  // This can also be a second answer: an accepted update first sets WaitingForUpdater, and a later
  // download failure then arrives here and ends the run.
  if (need && (!accepted || failed)) {
    trace(failed ? "update: download failed, exiting" : "update: refused, exiting");
    mPhase = Phase::Exiting;
    mRuntime.exit(0);
    return;
  }
  if (need) {
    mPhase = Phase::WaitingForUpdater;  // the native updater takes over
    return;
  }
  if (mPhase != Phase::CheckingUpdate) return;  // a repeated "no update" changes nothing
  setUpStage();
}

void Quorvel::setUpStage() {
  mPhase = Phase::Splash;
  mIsIOS = mRuntime.deviceManufacturer().find("iOS") != std::string::npos;
  mDisplay = std::make_unique<platform::display::DisplayFramework>(
      mRuntime, mRenderer, Constants::GameWidth, Constants::GameHeight);
  mDisplay->multitouchEnabled = true;
  // Has to be set before showSplash, which places the picture by mViewport.
  mViewport = computeViewport(mDisplay->windowWidth(), mDisplay->windowHeight());
  mDisplay->setViewport(mViewport);
  mScope += mDisplay->addResizeListener([this](int w, int h) {
    mViewport = computeViewport(w, h);
    mDisplay->setViewport(mViewport);
    // The splash picture sits on the native display, so it is moved and sized here along with the
    // stage's viewport.
    if (mSplash) {
      mSplash->setPosition(mViewport.x, mViewport.y);
      mSplash->setWidth(mViewport.width);
      mSplash->setHeight(mViewport.height);
    }
  });
  showSplash(0);
  mDisplay->setRoot([] { return std::make_shared<Game>(); }, [this] { onRootCreated(); });
  mRuntime.setKeepAwake(true);
  mScope += mRuntime.addActivateListener([this](bool active) { onActivate(active); });
}

std::shared_ptr<Texture> Quorvel::splashTexture(int index) const {
  auto path = std::filesystem::path(mAssetRoot) / kSplashFiles[index];
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves bytes empty rather than throwing; a null source afterwards
  // is replaced by a plain picture of stage size in the colour for that index.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto source = TextureSource::decodeOnUse(std::move(bytes));
  if (!source) {
    trace("splash picture missing or unreadable: " + path.string());
    source =
        TextureSource::solid(Constants::GameWidth, Constants::GameHeight, kSplashFallback[index]);
  }
  source->smoothing = true;
  return Texture::fromSource(source);
}

void Quorvel::showSplash(int index) {
  if (mSplash) {
    // Done with the picture before: off the native display, pixels freed.
    mSplash->removeFromParent(true);
    mSplash.reset();
  }
  mSplashIndex = index;
  mSplash = std::make_shared<Image>(splashTexture(index));
  mSplash->setPosition(mViewport.x, mViewport.y);
  mSplash->setWidth(mViewport.width);
  mSplash->setHeight(mViewport.height);
  mSplash->alpha = 1;
  mDisplay->nativeDisplay().addChild(mSplash);
}

void Quorvel::onRootCreated() {
  // Each step runs on the one splash timer, so the sequence ends with this object.
  mSplashWait = platform::runtime::TimedWait("the splash pictures");
  // The first picture gets this extra wait of 1000 on top of the one in fade; the other two get
  // only fade's. Each showSplash comes before its fade, since fade works on the current mSplash.
  mSplashTimer.startOnce(1000, [this] {
    fade([this] {
      showSplash(1);
      fade([this] {
        showSplash(2);
        fade([this] { afterSplash(); });
      });
    });
  });
}

void Quorvel::fade(std::function<void()> next) {
  mSplash->alpha = 1;
  if (onSplashOpacity) onSplashOpacity(mSplashIndex, 1);
  mSplashTimer.startOnce(1000, [this, next] { fadeStep(next); });
}

// Lowers the opacity by 0.02 and re-arms the timer until the last visible value, about 49 steps
// from 1 to 0.02, then calls next. next is taken by value, so it stays usable even if re-arming
// the timer drops the closure that made this call.
void Quorvel::fadeStep(std::function<void()> next) {
  if (!mSplash) return;
  mSplash->alpha -= 0.02;
  if (onSplashOpacity) onSplashOpacity(mSplashIndex, mSplash->alpha);
  // 0.02 is the last value shown: the next would be 0 or a hair below it.
  if (mSplash->alpha - 0.02 <= 0) {
    next();
    return;
  }
  mSplashTimer.startOnce(1, [this, next] { fadeStep(next); });
}

void Quorvel::afterSplash() {
  mSplashWait.end();
  auto loader = std::make_shared<utils::AssetsLoader>();
  loader->verbose = platform::runtime::Runtime::isDebugBuild();
  loader->packFolder = mAssetRoot;
  // Runs before the picture is removed, because the game takes the last splash texture as its
  // background.
  if (auto* game = Game::instance()) game->start(mSplash ? mSplash->texture() : nullptr, loader);
  if (mSplash) {
    mSplash->removeFromParent(true);
    mSplash.reset();
  }
  // Back to the starting value, which means that no picture is shown.
  mSplashIndex = -1;
  mPhase = Phase::Started;
  mDisplay->start();
}

void Quorvel::onActivate(bool active) {
  if (!mDisplay) return;
  if (active) {
    mDisplay->start();
    // There is no root until the framework has created it; before that a switch affects the
    // display alone.
    if (auto* game = Game::instance()) game->resumeMusicAfterSuspend();
  } else {
    mDisplay->stop();
    if (auto* game = Game::instance()) game->stopMusicForSuspend();
  }
}

}  // namespace quorvel
