#include "client/scenes/MainMapScene.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::scenes {

MainMapScene::MainMapScene(int id, SceneManager* manager) : Scene(id, manager) {
  mAudoDispose = false;
}

MainMapScene::~MainMapScene() = default;

int MainMapScene::id() const { return Constants::SceneID_Base; }

void MainMapScene::createScene(Callback done) {
  if (mTileMap) {
    if (done) done();
    return;
  }
  mTileMap = std::make_shared<utils::tmx::TMXTileMap>();
  layer(1)->addChild(mTileMap);
  // The map decodes on a later frame; it is drawn for the view port of then.
  mScope += mTileMap->addEventListener(platform::display::EVENT_COMPLETE,
                                       mScope.guard([this](platform::display::Event&) {
                                         if (!disposed()) mTileMap->updateLayers(mViewPort);
                                       }));
  const auto& assets = Game::assets();
  const pugi::xml_document* map = assets ? assets->getTMX("mainmap") : nullptr;
  if (map)
    mTileMap->loadFromAssets(*assets, map);
  else
    platform::runtime::trace("city: no tile map \"mainmap\"; the city is drawn without it");

  mSceneWidth = Width;
  mSceneHeight = Height;
  moveTo((Constants::GameWidth - Width) / 2, (Constants::GameHeight - Height) / 2);
  if (auto* game = Game::instance(); game && game->soundManager())
    game->soundManager()->playNormalBackgroundMusic();

  auto* display = platform::display::DisplayFramework::current();
  if (!display) {
    if (done) done();
    return;
  }
  mScope += display->scheduler().delayCall(0.5, mScope.guard([done] {
    if (done) done();
  }));
}

void MainMapScene::updateViewPort(const platform::display::Rect& viewPort) {
  if (mTileMap) mTileMap->updateLayers(viewPort);
}

}  // namespace quorvel::scenes
