#include "client/Game.h"

#include "client/objects/Army.h"

#include <stdexcept>

#include "client/Constants.h"
#include "client/GameViewHost.h"
#include "client/battle/BattleInfo.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/LoginController.h"
#include "client/controller/SessionMessageSource.h"
#include "client/controller/SystemController.h"
#include "client/model/ModelManager.h"
#include "client/net/XNet.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/utils/TextTable.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/ViewManager.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TimedWait.h"
#include "platform/runtime/Trace.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/QuorvelTheme.h"

namespace quorvel {
namespace {
std::shared_ptr<utils::AssetsLoader>& assetLoaderSlot() {
  static std::shared_ptr<utils::AssetsLoader> loader;
  return loader;
}
}  // namespace

Game::Game() {
  alpha = 0.999;
  assetLoaderSlot().reset();  // a new root has no start-up store until its start
  for (int i = 0; i < Constants::LayerCount; ++i) {
    auto layer = std::make_shared<platform::display::Sprite>();
    mLayers.push_back(layer);
    addChild(layer);
  }
  mAssetsMgr = std::make_shared<utils::AssetsManager>();
}

Game::~Game() = default;

Game* Game::instance() {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return nullptr;
  return dynamic_cast<Game*>(display->root().get());
}

const std::shared_ptr<utils::AssetsLoader>& Game::assets() { return assetLoaderSlot(); }

const std::shared_ptr<platform::display::Sprite>& Game::getLayer(int index) const {
  if (index < 0 || index >= Constants::LayerCount)
    throw std::out_of_range("Out of game layer indies: " + std::to_string(index));
  return mLayers[static_cast<size_t>(index)];
}

int Game::clientVersion(const std::string& versionNumber) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    size_t dot = versionNumber.find('.', from);
    parts.push_back(
        versionNumber.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  if (parts.size() < 3) return 0;
  try {
    size_t used = 0;
    int v = std::stoi(parts[2], &used);
    return used == parts[2].size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

const std::vector<std::string>& Game::startupAssetList() {
  static const std::vector<std::string> list = {
      "assets/scene/battle/soldiers01_p1.xml",
      "assets/scene/battle/soldiers01_p1.atf",
      "assets/scene/battle/soldiers01_p2.xml",
      "assets/scene/battle/soldiers01_p2.atf",
      "assets/scene/battle/soldiers02_p1.xml",
      "assets/scene/battle/soldiers02_p1.atf",
      "assets/scene/battle/soldiers02_p2.xml",
      "assets/scene/battle/soldiers02_p2.atf",
      "assets/scene/battle/soldiers03_p1.xml",
      "assets/scene/battle/soldiers03_p1.atf",
      "assets/scene/battle/soldiers03_p2.xml",
      "assets/scene/battle/soldiers03_p2.atf",
      "assets/server.xml",
      "assets/data",
      "assets/map",
      "assets/scene/mainmap/mainmap02.xml",
      "assets/scene/mainmap/mainmap02.atf",
      "assets/scene/mainmap/mainmap01.xml",
      "assets/scene/mainmap/mainmap01.atf",
      "assets/textures",
      "assets/icon/headicon1.xml",
      "assets/icon/headicon1.atf",
      "assets/icon/headicon2.xml",
      "assets/icon/headicon2.atf",
      "assets/ui",
      "assets/icon/headicon3.xml",
      "assets/icon/headicon3.atf",
      "assets/icon/itemicon.xml",
      "assets/icon/itemicon.atf",
      "assets/icon/skillicon.xml",
      "assets/icon/skillicon.atf",
  };
  return list;
}

void Game::start(std::shared_ptr<platform::display::Texture> /*background*/,
                 std::shared_ptr<utils::AssetsLoader> loader) {
  if (mStarted) return;
  if (!loader) {
    platform::runtime::trace("game: start without a start-up asset store; nothing loads");
    return;
  }
  mStarted = true;
  loader->initBackgroud();
  mAssetsMgr->packFolder = loader->packFolder;
  assetLoaderSlot() = std::move(loader);

  auto* display = platform::display::DisplayFramework::current();
  if (!display) {
    // The load is put off on the frame scheduler, which only a display
    // framework has: without one the client would wait for ever.
    platform::runtime::trace(
        "game: start without a display framework; the start-up assets are not loaded");
    return;
  }
  // The frame scheduler runs once the display framework is started, so this
  // comes 0.5 s after the splash sequence.
  auto delay = std::make_shared<platform::runtime::TimedWait>("the start-up delay");
  mScope += display->scheduler().delayCall(0.5, [this, delay] {
    delay->end();
    if (disposed()) return;
    const auto& store = assets();
    auto loading = std::make_shared<platform::runtime::TimedWait>("the start-up assets");
    store->enqueue(startupAssetList());
    // The theme's skins come from the start-up store once it has them.
    platform::ui::QuorvelTheme::registerTextFormats(
        platform::display::TextFormatRegistry::shared());
    mUiTheme = std::make_shared<platform::ui::QuorvelTheme>(
        [](const std::string& name) { return assets() ? assets()->getTexture(name) : nullptr; });
    store->loadQueue(mScope.guard([this, loading](double progress) {
      if (progress < 1 || disposed()) return;  // the loading picture shows these itself
      loading->end();
      if (!startupFilesLoaded()) return;
      utils::LayoutGlue::initialize(*mUiTheme);
      platform::runtime::TimedWait making("the tables, the session and the managers");
      init();
      making.end();
      if (!mControllerManager) return;
      mControllerManager->systemController()->loadServerList(
          mScope.guard([this] { showPrologue(); }));
    }));
  });
}

bool Game::startupFilesLoaded() {
  const auto& failed = assets()->assets().failedFiles();
  if (failed.empty()) return true;
  // The tables, texts and screens are made of these files: a game without
  // one of them would stop half-way with nothing on the screen.
  for (const auto& file : failed)
    platform::runtime::trace("game: cannot start: the start-up file " + file +
                             " is missing or unreadable");
  if (platform::runtime::Runtime::hasCurrent())
    platform::runtime::Runtime::current().exit(StartupFailedExitCode);
  return false;
}

void Game::init() {
  if (mInitialised || !assets()) return;
  mInitialised = true;
  auto& store = *assets();

  utils::pool::ObjectPool::initializeObjectPools();
  mTextTable = std::make_shared<utils::TextTable>("texts", store);
  mDataTable = std::make_shared<utils::DataTable>("cfg", store);
  mTableSource = std::make_unique<model::TableSource::Use>(mDataTable.get(), mTextTable.get());
  mAssetsMgr->loadTextureInfos(store.getXML("textureinfo"));
  store.removeXML("textureinfo");
  utils::SensitiveWordFilter::regSensitiveWordsFromBin(store.getByteArray("sensitive"));
  store.removeByteArray("sensitive");
  // Every screen's controls take their textures by name from the start-up
  // store, which falls back to the on-demand one.
  utils::LayoutGlue::setTextureLookup(
      [](const std::string& name) { return assets() ? assets()->getTexture(name) : nullptr; });

  const int version =
      clientVersion(platform::runtime::Runtime::current().descriptor().versionNumber);
  mNet = std::make_shared<net::XNet>(version);
  mNet->platform("zarn");
  mSessionMessages = std::make_shared<controller::SessionMessageSource>(*mNet);

  mContext.runtimePtr = &platform::runtime::Runtime::current();
  mContext.textsPtr = mTextTable.get();
  mContext.tablesPtr = mDataTable.get();
  mContext.assetsPtr = assets().get();
  mContext.assetsManagerPtr = mAssetsMgr.get();
  mContext.messagesPtr = mSessionMessages.get();
  mContext.netPtr = mNet.get();
  mContext.send = [net = std::weak_ptr<net::XNet>(mNet)](const google::protobuf::Message& m) {
    auto session = net.lock();
    return session && session->send(m);
  };
  mContext.closeSession = [net = std::weak_ptr<net::XNet>(mNet)] {
    if (auto session = net.lock()) session->close();
  };
  // The settings live in the user's settings folder; HTTP runs on the
  // current runtime.
  mContext.store =
      std::make_shared<platform::store::LocalStore>(platform::store::LocalStore::defaultFolder());
  mContext.http = std::make_shared<platform::net::HttpClient>();

  // Controllers subscribe to the session and the models as they are made,
  // and the sound manager reads the settings through a controller: this
  // order matters.
  mModelManager = std::make_shared<model::ModelManager>();
  mContext.modelsPtr = mModelManager.get();
  mViewHost = std::make_unique<GameViewHost>(*this, mContext);
  mViewHost->install();
  mViewManager = std::make_shared<view::ViewManager>();
  mContext.screensPtr = mViewManager.get();
  // A list load that must read files shows the loading screen, which closes
  // itself once the store is idle again.
  mAssetsMgr->openLoadingView = mScope.guard([this] {
    if (mViewManager) mViewManager->openView("Loading");
  });
  mControllerManager = std::make_shared<controller::ControllerManager>(&mContext);
  mContext.controllersPtr = mControllerManager.get();
  // login: the restart ends in the login flow's forced close and login screen.
  auto system = mControllerManager->systemController();
  system->setRestartViews(mControllerManager->loginController()->restartViews());
  system->sessionToken = [net = std::weak_ptr<net::XNet>(mNet)] {
    auto session = net.lock();
    return session ? session->autoLoginToken() : std::vector<uint8_t>{};
  };
  mSceneManager = std::make_shared<scenes::SceneManager>();
  mContext.scenesPtr = mSceneManager.get();
  mSoundManager = std::make_shared<sounds::SoundManager>(mAssetsMgr.get(),
                                                         mControllerManager->systemController());
  mContext.soundPtr = mSoundManager.get();
  layerMap()->addChild(mSceneManager);
  battle::BattleInfo::init();
  objects::Army::initOffsets(assets() ? assets()->getXML("army") : nullptr);

  // The button sound is wanted at once by every screen.
  mAssetsMgr->loadSound("audio_button", nullptr);
  platform::runtime::trace("game: ready");
}

void Game::showPrologue() {
  platform::runtime::trace("game: server list done; hand-over to the login flow");
  mControllerManager->loginController()->showPrologueView();
}

void Game::stopMusicForSuspend() {
  if (mSoundManager) mSoundManager->stopBackgroundMusic();
}

void Game::resumeMusicAfterSuspend() {
  if (mSoundManager) mSoundManager->playBackroundMusic();
}

}  // namespace quorvel
